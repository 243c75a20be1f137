#pragma once
// A database that cannot be opened or answer: the request fails with "storage_failed".

#include <stdexcept>
#include <string>

namespace server {

class StorageError : public std::runtime_error {
 public:
  explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace server
