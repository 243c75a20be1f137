#include "Host/Core/Log.h"

#include <algorithm>
#include <cstdio>

#include "Host/Core/Quoted.h"

namespace host {

void Log::Keep(const std::string& line) {
  lines_.push_back(line);
  if (lines_.size() > 256) lines_.pop_front();
}

void Log::Info(const std::string& line) {
  Keep(line);
  if (echo_) std::fprintf(stderr, "%s\n", Printable(line).c_str());
}

void Log::Warning(const std::string& line) {
  Keep(line);
  if (echo_) std::fprintf(stderr, "warning: %s\n", Printable(line).c_str());
}

// Compares whole lines; warnings are kept without their printed prefix.
bool Log::Contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace host
