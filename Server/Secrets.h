#pragma once
// Session tokens and device keys: made from the system's random source, kept only as hashes, so
// a copy of the database signs no one in.

#include <string>

namespace server {

/// A new session token: 256 random bits as 64 lower-case hex digits.
std::string NewSessionToken();
/// The SHA-256 of `secret` as 64 lower-case hex digits: what the database keeps of a token or key.
std::string HashSecret(const std::string& secret);

}  // namespace server
