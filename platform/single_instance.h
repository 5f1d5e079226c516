#pragma once
// One copy of the game per user and display.
#include <string>

namespace platform {

// The places a lock may be kept, in order of preference. Each must be private to the user; one
// that is not (another user's, open to others, a link) is passed over for the next.
struct LockPlaces {
  std::string runtime_dir;  // the session's runtime folder; empty: none
  std::string shared_dir;   // a folder of all users, where a private folder is made for the user
  std::string cache_dir;    // the user's cache folder, where a private folder is made; empty: none
  // $XDG_RUNTIME_DIR, /tmp, and $XDG_CACHE_HOME or else ~/.cache.
  static LockPlaces FromEnvironment();
};

// The display server that a DISPLAY value names, the same for every spelling of it: ":97",
// ":97.0", "unix:97", "localhost:97" and this host's own name with ":97" are all the local
// server 97. Usable in a file name.
std::string DisplayServerKey(const std::string& display);

// Holds a lock named after `name`, private to the user and the display server, for the life of
// the process; it goes away when the process ends, however it ends, and child processes do not
// inherit it.
class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name, const LockPlaces& places = LockPlaces::FromEnvironment());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  // True when no other copy held the lock.
  bool IsFirst() const { return first_; }
  // The lock file held or found held; empty when no place could be had.
  const std::string& LockPath() const { return path_; }
  // Why no lock is held when LockPath is empty: for the user, who runs without one.
  const std::string& Problem() const { return problem_; }

 private:
  bool TryPlace(const std::string& folder, const std::string& file_name);

  int fd_ = -1;
  bool first_ = true;
  std::string path_;
  std::string problem_;
};

// Finds a top-level window whose caption is exactly `caption`, brings it to the top, restores
// it when minimised and activates it. False when there is no such window (or no display).
bool RaiseWindowByCaption(const std::string& caption);

}  // namespace platform
