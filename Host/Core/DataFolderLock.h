#pragma once
// One game at a time saves into a data folder: a second game started on the same folder plays
// without saving, rather than interleave its saves with the first one's.

#include <string>

namespace host {

class DataFolderLock {
 public:
  /// Tries to take the lock of `folder`; the lock is released when this object goes.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// True when this game holds the folder.
  bool held() const { return fd_ >= 0; }
  /// True when another game holds the folder (rather than the folder failing this one).
  bool heldElsewhere() const { return heldElsewhere_; }
  /// Why the lock is not held (empty when it is).
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
  std::string reason_;
};

}  // namespace host
