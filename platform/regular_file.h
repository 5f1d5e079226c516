#pragma once
// A file the game reads (its pictures, its sounds, its icons), which must be a plain file on disk.
// It is opened without waiting, so that a pipe or a device under the name of one of the game's
// files cannot stall the start-up, and then checked on the opened descriptor, so that what was
// checked is what is read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class RegularFile {
 public:
  enum class Fault { None, Missing, CannotOpen, CannotRead, Folder, NotRegular };

  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // None when the file is open and regular; otherwise nothing can be read from it.
  Fault GetFault() const { return fault_; }
  // Why the file cannot be used, in words for the player; `kind` names what it should have been
  // ("a picture file"). Empty when it can be used.
  std::string Problem(const std::string& kind) const;
  uint64_t Size() const { return size_; }
  // Reads exactly `size` bytes at `offset`; false when the file ends first or cannot be read.
  bool ReadAt(uint64_t offset, void* into, size_t size) const;

 private:
  int fd_ = -1;
  Fault fault_ = Fault::None;
  int error_ = 0;  // errno of a failed open
  uint64_t size_ = 0;
};

}  // namespace platform
