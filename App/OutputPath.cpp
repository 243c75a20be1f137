/*
 * Judges an output path by its folder and by access permissions, without creating or opening the
 * file.
 */
#include "App/OutputPath.h"

#include <unistd.h>

#include <filesystem>

#include "Host/Core/Quoted.h"

bool CanWriteOutput(const std::string& path, std::string& error) {
  if (path == "-") return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(path);
  // A bare name such as report.json has no parent path, so the current folder is checked instead.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (fs::is_directory(file, ec)) {
    error = host::Quoted(path) + " is a folder";
  } else if (!fs::is_directory(folder, ec)) {
    error = "the folder of " + host::Quoted(path) + " does not exist";
  } else if (::access(folder.c_str(), W_OK) != 0 || (fs::exists(file, ec) && ::access(path.c_str(), W_OK) != 0)) {
    error = "cannot write " + host::Quoted(path);
  } else {
    return true;
  }
  return false;
}
