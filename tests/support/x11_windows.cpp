/*
 * Asks the X server about windows over a connection of its own, and makes or changes windows for
 * tests to look at. The searches read the root's children afresh on each call, so they follow
 * windows that come, go or are restacked. Calls that change a window end with XSync, so the server
 * has handled the request before the test goes on. Ok() must hold before the other queries are
 * used, since they pass the display straight to Xlib.
 */
#include "tests/support/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace testing_support {
namespace {

// XQueryTree lists the children bottom to top, an order TopmostWindow relies on. The list is
// copied so that Xlib's own can be freed here.
std::vector<Window> RootChildren(Display* d) {
  Window root = 0, parent = 0;
  Window* kids = nullptr;
  unsigned int n = 0;
  std::vector<Window> list;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n) && kids) {
    list.assign(kids, kids + n);
    XFree(kids);
  }
  return list;
}

std::string Caption(Display* d, Window w) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string caption;
  // The length counts 32-bit units, so up to 4096 bytes are read. A window without this property,
  // or with one of another type, gets an empty caption.
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
      data) {
    caption.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return caption;
}

}  // namespace

XConnection::XConnection() : display_(XOpenDisplay(nullptr)) {
  // A server that restarts when its last client leaves refuses connections for a moment.
  for (int i = 0; i < 50 && !display_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display_ = XOpenDisplay(nullptr);
  }
}

XConnection::~XConnection() {
  if (display_) XCloseDisplay(display_);
}

std::vector<XWindow> XConnection::WindowsWithCaption(const std::string& caption) {
  std::vector<XWindow> found;
  for (Window w : RootChildren(display_))
    if (Caption(display_, w) == caption) found.push_back(w);
  return found;
}

bool XConnection::Viewable(XWindow w) {
  XSync(display_, False);
  XWindowAttributes a{};
  // IsViewable needs the window's ancestors to be mapped too, not just the window itself.
  return XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable;
}

bool XConnection::WaitForViewableWindow(const std::string& caption) {
  for (int i = 0; i < 500; ++i) {
    // The windows are looked up again in each round, so one created during the wait is found.
    for (XWindow w : WindowsWithCaption(caption))
      if (Viewable(w)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

XWindow XConnection::TopmostWindow() {
  const std::vector<Window> kids = RootChildren(display_);
  // Goes from the top of the stack down; unmapped windows keep their place in it and have to be
  // skipped.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Viewable(*it)) return *it;
  return 0;
}

XWindow XConnection::MakeWindow(const std::string& caption, int width, int height) {
  Display* d = display_;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, width, height, 0, 0, 0);
  // Sets the same property and type that Caption reads, so WindowsWithCaption can find this
  // window.
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
  XMapRaised(d, w);
  XSync(d, False);
  return w;
}

void XConnection::Unmap(XWindow w) {
  XUnmapWindow(display_, w);
  XSync(display_, False);
}

void XConnection::Destroy(XWindow w) {
  XDestroyWindow(display_, w);
  XSync(display_, False);
}

void XConnection::ScreenPosition(XWindow w, int& x, int& y) {
  Window child = 0;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

unsigned long XConnection::PixelOf(XWindow w, int x, int y) {
  XImage* image = XGetImage(display_, w, x, y, 1, 1, AllPlanes, ZPixmap);
  // No colour can equal this value, as real pixels are masked to 24 bits.
  if (!image) return 0xFFFFFFFF;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

std::vector<std::pair<int, int>> XConnection::IconSizes(XWindow w) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<std::pair<int, int>> sizes;
  if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_ICON", False), 0, 1L << 24, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) != Success ||
      !data)
    return sizes;
  // 32-bit items come as longs: width, height, then width x height pixels, icon after icon.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  // `at` steps over whole icons: a 16 x 16 icon at 0 puts the next at 258, and a 32 x 32 one there
  // ends at 1284. The condition makes sure that both size items are present before they are read.
  for (unsigned long at = 0; at + 2 <= count;) {
    const unsigned long width = items[at], height = items[at + 1];
    sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
    at += 2 + width * height;
  }
  XFree(data);
  return sizes;
}

}  // namespace testing_support
