#pragma once
// One copy of the game per user and display.
#include <string>
#include <vector>

namespace platform {

// The folders in which the lock is kept, each in a folder of the user's own made inside it. They
// follow from the user's identity alone, never from the environment, so that every copy the user
// starts on a display looks in the same places, however it was started. A place whose folder is
// not private to the user (another user's, one open to others, a link) is passed over.
struct LockPlaces {
  std::string shared_dir;  // a folder of all users
  std::string cache_dir;   // the user's cache folder; empty: none
  // /tmp, and .cache in the home folder the user database gives.
  static LockPlaces ForThisUser();
};

// The display server that a DISPLAY value names, the same for every spelling of it: ":97",
// ":97.0", "unix:97", "localhost:97" and this host's own name with ":97" are all the local
// server 97. Usable in a file name.
std::string DisplayServerKey(const std::string& display);

// Holds a lock named after `name`, private to the user and the display server, for the life of
// the process; it goes away when the process ends, however it ends, and child processes do not
// inherit it. The lock is taken in every place that can be had, so that a place spoiled for one
// copy and not for the next still leaves the two meeting in the other.
class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name, const LockPlaces& places = LockPlaces::ForThisUser());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  // True when no other copy held the lock.
  bool IsFirst() const { return first_; }
  // The first lock file held, or the one found held; empty when no place could be had.
  const std::string& LockPath() const { return path_; }
  // Why no lock is held when LockPath is empty: for the user, who runs without one.
  const std::string& Problem() const { return problem_; }

 private:
  // Takes the lock in `folder`, or finds it held by another copy (this copy is then not the
  // first); false when the place cannot be used.
  bool TryPlace(const std::string& folder, const std::string& file_name);

  std::vector<int> fds_;
  bool first_ = true;
  std::string path_;
  std::string problem_;
};

// Finds a top-level window whose caption is exactly `caption`, brings it to the top, restores
// it when minimised and activates it. False when there is no such window (or no display).
bool RaiseWindowByCaption(const std::string& caption);

}  // namespace platform
