#include "platform/single_instance.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
namespace {

bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// A folder of the user's own inside `parent`, made when missing; nullopt when what is there is
// not private to the user.
std::optional<std::string> OwnFolderIn(const std::string& parent, const std::string& name) {
  if (parent.empty()) return std::nullopt;
  const std::string folder = parent + "/" + name;
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!IsPrivateFolder(folder)) return std::nullopt;
  return folder;
}

// Makes the folder and its missing parents, each private to the user.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
  mkdir(path.c_str(), 0700);
}

std::string FileNameSafe(std::string text) {
  for (char& c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) c = '_';
  return text;
}

bool IsThisHost(const std::string& host) {
  if (host.empty() || host == "unix" || host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "[::1]")
    return true;
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 && host == name;
}

// The display this copy shows its window on.
std::string DisplayOfEnvironment() {
  if (const char* x = std::getenv("DISPLAY"); x && *x) return DisplayServerKey(x);
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
    return "wayland-" + FileNameSafe(wayland);
  return "none";
}

}  // namespace

LockPlaces LockPlaces::ForThisUser() {
  LockPlaces places;
  places.shared_dir = "/tmp";
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir == '/')
    places.cache_dir = std::string(user->pw_dir) + "/.cache";
  return places;
}

std::string DisplayServerKey(const std::string& display) {
  // [protocol/]host:number[.screen]; the screen does not change the server.
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return FileNameSafe(display);
  std::string host = display.substr(0, colon);
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
    return FileNameSafe(display);
  number.erase(0, std::min(number.find_first_not_of('0'), number.size() - 1));
  if (const size_t slash = host.find('/'); slash != std::string::npos) host.erase(0, slash + 1);
  if (IsThisHost(host)) return "local-" + number;
  return FileNameSafe(host) + "-" + number;
}

SingleInstance::SingleInstance(const std::string& name, const LockPlaces& places) {
  const std::string file_name = name + "-" + DisplayOfEnvironment() + ".lock";
  const std::string user = "luminario-" + std::to_string(getuid());
  // A private folder made under the shared one, which every copy of the user on this machine
  // sees; one under the user's cache, which another user cannot have made nor spoiled.
  std::vector<std::string> folders;
  if (const auto shared = OwnFolderIn(places.shared_dir, user)) folders.push_back(*shared);
  if (!places.cache_dir.empty()) {
    MakeFolders(places.cache_dir);
    if (const auto cache = OwnFolderIn(places.cache_dir, "luminario")) folders.push_back(*cache);
  }
  for (const std::string& folder : folders)
    if (TryPlace(folder, file_name) && !first_) return;
  if (!path_.empty()) return;
  // Whatever goes wrong here, this copy counts as the first and starts normally.
  problem_ = "no private folder for the lock that keeps to one copy a display (tried " + places.shared_dir + "/" +
             user + (places.cache_dir.empty() ? std::string() : ", " + places.cache_dir + "/luminario") +
             "); starting without it";
}

bool SingleInstance::TryPlace(const std::string& folder, const std::string& file_name) {
  const std::string path = folder + "/" + file_name;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
    close(fd);
    return false;
  }
  // The lock belongs to the open file: it goes when the process ends, however it ends.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    if (!held) return false;
    first_ = false;
    path_ = path;
    return true;
  }
  fds_.push_back(fd);
  if (path_.empty()) path_ = path;
  return true;
}

SingleInstance::~SingleInstance() {
  for (int fd : fds_) close(fd);
}

namespace {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

// Errors about windows that vanish while we look at them are expected, not fatal.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class XErrorsIgnored {
 public:
  XErrorsIgnored() : previous_(XSetErrorHandler(IgnoreXError)) {}
  ~XErrorsIgnored() { XSetErrorHandler(previous_); }
  XErrorsIgnored(const XErrorsIgnored&) = delete;
  XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

 private:
  int (*previous_)(Display*, XErrorEvent*);
};

// A window property as bytes, or nothing.
std::optional<std::string> Property(Display* d, Window w, Atom property, Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual_type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return std::nullopt;
  std::optional<std::string> value;
  if (actual_type == type && format == 8) value = std::string(reinterpret_cast<char*>(data), count);
  XFree(data);
  return value;
}

bool HasProperty(Display* d, Window w, Atom property) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 1, False, AnyPropertyType, &actual_type, &format, &count, &after, &data) !=
      Success)
    return false;
  if (data) XFree(data);
  return actual_type != None;
}

std::optional<std::string> WindowCaption(Display* d, Window w) {
  if (auto name = Property(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False)))
    return name;
  XTextProperty text{};
  if (!XGetWMName(d, w, &text) || !text.value) return std::nullopt;
  std::optional<std::string> caption;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(d, &text, &list, &count) >= Success && list && count > 0) caption = list[0];
  if (list) XFreeStringList(list);
  XFree(text.value);
  return caption;
}

// The top-level windows: the window manager's list of clients, or else the children of the root
// and, under a reparenting manager, their children.
std::vector<Window> TopLevelWindows(Display* d, Window root) {
  std::vector<Window> windows;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False), 0, 65536, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    if (type == XA_WINDOW && format == 32) {
      const auto* ids = reinterpret_cast<const unsigned long*>(data);
      windows.assign(ids, ids + count);
    }
    XFree(data);
    if (!windows.empty()) return windows;
  }
  const auto children = [d](Window parent) {
    std::vector<Window> list;
    Window root_return = 0, parent_return = 0;
    Window* kids = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, parent, &root_return, &parent_return, &kids, &n) && kids) {
      list.assign(kids, kids + n);
      XFree(kids);
    }
    return list;
  };
  for (Window top : children(root)) {
    windows.push_back(top);
    for (Window inner : children(top)) windows.push_back(inner);
  }
  return windows;
}

void SendToRoot(Display* d, Window root, Window w, Atom message, long l0, long l1, long l2) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = message;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

}  // namespace

bool RaiseWindowByCaption(const std::string& caption) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return false;
  Display* d = display.get();
  XErrorsIgnored errors_ignored;
  const Window root = DefaultRootWindow(d);
  Window found = 0;
  for (Window w : TopLevelWindows(d, root)) {
    if (WindowCaption(d, w) == caption) {
      found = w;
      break;
    }
  }
  if (!found) return false;

  // Restore: mapping an iconic window asks for its normal state; managers that keep a hidden
  // state are asked to drop it.
  XMapRaised(d, found);
  const Atom wm_state = XInternAtom(d, "_NET_WM_STATE", False);
  const Atom hidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
  constexpr long kRemove = 0;
  SendToRoot(d, root, found, wm_state, kRemove, static_cast<long>(hidden), 0);
  // Activate, as a pager would (source 2), so that focus-stealing prevention lets it through.
  SendToRoot(d, root, found, XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 2, CurrentTime, 0);
  XRaiseWindow(d, found);
  XSync(d, False);
  // Without a window manager nobody handles the activation: give the window the focus ourselves.
  const bool managed = HasProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
  XWindowAttributes attributes{};
  if (!managed && XGetWindowAttributes(d, found, &attributes) && attributes.map_state == IsViewable)
    XSetInputFocus(d, found, RevertToParent, CurrentTime);
  XSync(d, False);
  return true;
}

}  // namespace platform
