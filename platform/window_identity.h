#pragma once
// How the desktop knows the game's window: its title in a form every reader of it can decode, the
// short name the task bar shows, and the icon at several sizes.
#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace platform {

struct WindowIcon {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, not premultiplied, rows top to bottom
};

struct WindowIdentity {
  std::string title;      // UTF-8
  std::string icon_name;  // UTF-8, the task bar's name for the window
  std::vector<WindowIcon> icons;
};

// Sets the X11 properties of a top-level window: WM_NAME and WM_ICON_NAME as the ICCCM's typed
// text (a Latin-1 STRING when the text has nothing else, otherwise COMPOUND_TEXT, so that no reader
// takes UTF-8 bytes for Latin-1), _NET_WM_NAME and _NET_WM_ICON_NAME as UTF-8, and _NET_WM_ICON
// with every icon. Leaves what it has nothing for (no icons: no _NET_WM_ICON).
void SetX11WindowIdentity(_XDisplay* display, unsigned long window, const WindowIdentity& identity);

}  // namespace platform
