#pragma once
// What the fuzz targets share: the input as text, and a scratch folder of this process for the
// readers that take a file rather than text.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

/// The fuzzer's bytes as a string.
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// An empty folder of this process (emptied on every call).
inline std::filesystem::path Scratch() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bogie-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Writes `text` to `path`, creating its folder.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace fuzz
