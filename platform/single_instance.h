#pragma once
// One copy of the game per user and display.
#include <string>

namespace platform {

// Holds a lock named after `name`, private to the user and the display, for the life of the
// process; it goes away when the process ends, however it ends, and child processes do not
// inherit it.
class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  // True when no other copy held the lock.
  bool IsFirst() const { return first_; }

 private:
  int fd_ = -1;
  bool first_ = true;
};

// Finds a top-level window whose caption is exactly `caption`, brings it to the top, restores
// it when minimised and activates it. False when there is no such window (or no display).
bool RaiseWindowByCaption(const std::string& caption);

}  // namespace platform
