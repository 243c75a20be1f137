#include "App/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Host/Core/Quoted.h"

std::string ResolveDataDir(const std::string& override, std::string& error) {
  std::filesystem::path dir;
  if (!override.empty()) {
    dir = override;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    dir = std::filesystem::path(xdg) / "bogie-drift";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "bogie-drift";
  } else {
    error = "neither XDG_DATA_HOME nor HOME is set; give a folder with --data-dir";
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot use " + host::ShownPath(dir.string()) + " for the saved progress: " + (ec ? ec.message() : "not a folder");
    return {};
  }
  return dir.string();
}
