#pragma once
// Opening web links in the system browser, safely.

#include <string>

namespace host {

class Log;

/// True for an http or https URL with a host and no characters a browser would choke on.
bool IsWebUrl(const std::string& url);

/// Opens an http or https URL in the system browser (started directly, without a shell).
/// Anything else is refused with a log line. Returns true when the browser was started.
bool OpenUrl(const std::string& url, Log& log);

}  // namespace host
