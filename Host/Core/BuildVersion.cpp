/*
 * Gives the version string fixed at compile time, and fingerprints a content folder with 64-bit
 * FNV-1a over its sorted file names and bytes. Results are kept by folder string, so changes made
 * to the folder after the first call don't show in this process.
 */
#include "Host/Core/BuildVersion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

namespace host {

namespace {

constexpr uint64_t kFnvBasis = 14695981039346656037ull, kFnvPrime = 1099511628211ull;

void Mix(uint64_t& h, const char* data, size_t n) {
  // Without the unsigned cast, a byte such as 0xff could be sign-extended and flip the upper bits
  // too.
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * kFnvPrime;
}

}  // namespace

const char* CodeVersion() { return BOGIE_CODE_VERSION; }

uint64_t ContentHash(const std::string& contentDir) {
  static std::mutex lock;
  static std::map<std::string, uint64_t> known;
  const std::lock_guard<std::mutex> hold(lock);
  if (const auto it = known.find(contentDir); it != known.end()) return it->second;
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Sorted so the hash is the same whatever order the file system lists them in.
  std::sort(files.begin(), files.end());
  uint64_t h = kFnvBasis;
  std::vector<char> buffer(1 << 16);
  for (const fs::path& p : files) {
    const std::string name = p.lexically_relative(contentDir).generic_string();
    // The extra byte is the name's terminating zero: it keeps file "ab" holding "c" apart from
    // file "a" holding "bc".
    Mix(h, name.data(), name.size() + 1);
    std::ifstream in(p, std::ios::binary);
    // The last, short read fails but still delivers bytes: 70000 bytes come as 65536 and then
    // 4464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      Mix(h, buffer.data(), static_cast<size_t>(in.gcount()));
  }
  known[contentDir] = h;
  return h;
}

}  // namespace host
