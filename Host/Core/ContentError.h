#pragma once
// The one error type of content loading: a message naming the file, the place and the fault.

#include <stdexcept>
#include <string>

namespace host {

/// Thrown by loaders; caught once at the top, where its text is printed as it stands.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace host
