#pragma once
// Reading a file that comes from outside the program (content, a replay, an input script, saved
// data, pad mappings) whole, but never more of it than its kind can hold: a huge or endless file
// (a sparse file, a device, a pipe, a file that grows while it is read) is refused before it can
// fill the memory, and a file that cannot be read says why in the system's words.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "Host/Core/ContentError.h"

namespace host {

/// What becomes of a file longer than the cap.
enum class PastCap {
  Refuse,   ///< nothing of it is kept, and a file known to be longer is not read at all
  KeepHead  ///< its first cap bytes are kept (saved data, where the start may be the player's)
};

/// What reading a file found.
struct CappedRead {
  std::string bytes;      ///< the whole file (or its head, see PastCap); empty when it failed
  int error = 0;          ///< the errno of the failed open or read (ENOENT: missing); 0 otherwise
  bool tooLarge = false;  ///< the file holds more than the cap
  bool sizeKnown = true;  ///< false when the size came from reading past the cap (a device, a pipe)
  uint64_t size = 0;      ///< the file's size; without `sizeKnown`, a size past the cap it reached
};

/// Reads the file at `path`, never more than `cap` bytes of it: checks the size before reading
/// (when refusing) and still stops at the cap while reading. A pipe without a writer reads as empty.
CappedRead ReadCapped(const std::string& path, size_t cap, PastCap past = PastCap::Refuse);

/// The bytes of the file at `path`, a file of this `kind` ("a replay"): throws ContentError
/// "PATH: " and CappedReadFault (the path shown by ShownPath), or "PATH: cannot be read (out of
/// memory)".
std::string ReadFileCapped(const std::string& path, size_t cap, std::string_view kind);

/// The error of running out of memory while reading the file at `path`.
ContentError OutOfMemoryReading(const std::string& path);

/// What `parse(bytes)` makes of the file at `path` read by ReadFileCapped; running out of memory
/// while parsing is OutOfMemoryReading as well.
template <class Parse>
auto ParseCappedFile(const std::string& path, size_t cap, std::string_view kind, Parse parse) {
  const std::string bytes = ReadFileCapped(path, cap, kind);
  try {
    return parse(bytes);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryReading(path);
  }
}

/// Why `read` has no bytes to use, in a message's words ("" when it has them): "is a folder, not
/// a file", "cannot be read (REASON)", "is too large for KIND (N bytes, at most CAP)" or, past the
/// cap while reading, "is too large for KIND (more than CAP bytes)".
std::string CappedReadFault(const CappedRead& read, size_t cap, std::string_view kind);

}  // namespace host
