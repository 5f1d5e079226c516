#include "platform/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {
namespace {

// A text property in the ICCCM's standard style: STRING for Latin-1 text, COMPOUND_TEXT otherwise.
void SetTypedText(Display* d, Window w, Atom property, const std::string& utf8) {
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty text{};
  if (Xutf8TextListToTextProperty(d, list, 1, XStdICCTextStyle, &text) < Success) return;
  XSetTextProperty(d, w, &text, property);
  XFree(text.value);
}

void SetUtf8(Display* d, Window w, const char* property, const std::string& utf8) {
  XChangeProperty(d, w, XInternAtom(d, property, False), XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

}  // namespace

void SetX11WindowIdentity(Display* d, unsigned long window, const WindowIdentity& identity) {
  if (d == nullptr || window == 0) return;
  if (!identity.title.empty()) {
    SetTypedText(d, window, XA_WM_NAME, identity.title);
    SetUtf8(d, window, "_NET_WM_NAME", identity.title);
  }
  if (!identity.icon_name.empty()) {
    SetTypedText(d, window, XA_WM_ICON_NAME, identity.icon_name);
    SetUtf8(d, window, "_NET_WM_ICON_NAME", identity.icon_name);
  }
  // _NET_WM_ICON: width, height and the pixels of each icon in turn. Xlib takes 32-bit items of a
  // property as longs, whatever a long's size.
  std::vector<unsigned long> cardinals;
  for (const WindowIcon& icon : identity.icons) {
    if (icon.width <= 0 || icon.height <= 0 || icon.argb.size() != static_cast<size_t>(icon.width) * icon.height)
      continue;
    cardinals.push_back(static_cast<unsigned long>(icon.width));
    cardinals.push_back(static_cast<unsigned long>(icon.height));
    cardinals.insert(cardinals.end(), icon.argb.begin(), icon.argb.end());
  }
  if (!cardinals.empty())
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(cardinals.data()), static_cast<int>(cardinals.size()));
  XFlush(d);
}

}  // namespace platform
