#include "platform/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstddef>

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

// The longest property one request can set, in 32-bit items: the server's greatest request less
// the request's own header (six items, and one more for the length of a big request). A longer
// request is refused with an error that, by Xlib's default, ends the program.
size_t MostPropertyItems(Display* d) {
  long most = XExtendedMaxRequestSize(d);
  if (most == 0) most = XMaxRequestSize(d);
  return most > 7 ? static_cast<size_t>(most - 7) : 0;
}

// The icons that can be sent in one request, in their own order: the smaller ones first, as many
// as fit. Icons whose pixels do not match their size are left out.
std::vector<const WindowIcon*> IconsThatFit(const std::vector<WindowIcon>& icons, size_t most_items) {
  std::vector<const WindowIcon*> smallest_first;
  for (const WindowIcon& icon : icons)
    if (icon.width > 0 && icon.height > 0 && icon.argb.size() == static_cast<size_t>(icon.width) * icon.height)
      smallest_first.push_back(&icon);
  std::stable_sort(smallest_first.begin(), smallest_first.end(),
                   [](const WindowIcon* a, const WindowIcon* b) { return a->argb.size() < b->argb.size(); });
  std::vector<const WindowIcon*> kept;
  size_t items = 0;
  for (const WindowIcon* icon : smallest_first) {
    if (2 + icon->argb.size() > most_items - items) break;
    items += 2 + icon->argb.size();
    kept.push_back(icon);
  }
  std::sort(kept.begin(), kept.end());  // back in their own order: they lie in one vector
  return kept;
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
  for (const WindowIcon* icon : IconsThatFit(identity.icons, MostPropertyItems(d))) {
    cardinals.push_back(static_cast<unsigned long>(icon->width));
    cardinals.push_back(static_cast<unsigned long>(icon->height));
    cardinals.insert(cardinals.end(), icon->argb.begin(), icon->argb.end());
  }
  if (!cardinals.empty())
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(cardinals.data()), static_cast<int>(cardinals.size()));
  XFlush(d);
}

}  // namespace platform
