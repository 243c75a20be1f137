#pragma once
// Every refusal is one JSON answer: {"error": {"code": "...", "message": "..."}}, the code stable
// for clients to act on, the message for people (docs/service-api.md lists them).

#include <stdexcept>
#include <string>

namespace httplib {
struct Response;
}

namespace server {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(std::move(code)) {}
  /// The HTTP status of the answer.
  int status() const { return status_; }
  /// The stable code.
  const std::string& code() const { return code_; }

 private:
  int status_;
  std::string code_;
};

/// Makes `res` the error answer.
void WriteError(httplib::Response& res, int status, const std::string& code, const std::string& message);

}  // namespace server
