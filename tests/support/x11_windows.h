#pragma once
// Looking at the X display from a test: the top-level windows, their captions and stacking.
// Xlib's own header stays out (its macros clash with GoogleTest's).
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace testing_support {

using XWindow = unsigned long;

class XConnection {
 public:
  // Opens $DISPLAY; Ok() is false when there is none.
  XConnection();
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  bool Ok() const { return display_ != nullptr; }
  _XDisplay* Handle() const { return display_; }

  // Top-level windows (children of the root, bottom to top) whose caption is exactly caption.
  std::vector<XWindow> WindowsWithCaption(const std::string& caption);
  bool Viewable(XWindow window);
  // Waits up to ten seconds for a viewable top-level window of that caption.
  bool WaitForViewableWindow(const std::string& caption);
  // The highest mapped child of the root.
  XWindow TopmostWindow();
  // A mapped top-level window with the given UTF-8 caption, raised to the top.
  XWindow MakeWindow(const std::string& caption, int width, int height);
  // What a window manager does to a window it minimises.
  void Unmap(XWindow window);
  void Destroy(XWindow window);
  // Where the window's top-left corner is on the screen.
  void ScreenPosition(XWindow window, int& x, int& y);
  // The colour (0xRRGGBB) of a pixel of a window as the screen shows it.
  unsigned long PixelOf(XWindow window, int x, int y);
  // The width and height of each icon in the window's _NET_WM_ICON, in order.
  std::vector<std::pair<int, int>> IconSizes(XWindow window);

 private:
  _XDisplay* display_;
};

}  // namespace testing_support
