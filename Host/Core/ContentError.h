#pragma once
// The one error type of content loading: a message naming the file, the place and the fault.

#include <stdexcept>
#include <string>

#include "Host/Core/Quoted.h"

namespace host {

/// Thrown by loaders; caught once at the top, where its text is printed as it stands: its
/// control bytes are escaped here (Printable), whatever outside text it carries.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(Printable(what)) {}
};

}  // namespace host
