// The window's icons as the X server takes them: a request has a greatest length, and a property
// longer than that is refused with an error that ends the program. Icons that do not fit are left
// out, the smaller ones kept.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/window_identity.h"
#include "tests/support/x11_windows.h"

namespace {

platform::WindowIcon Square(int side) {
  platform::WindowIcon icon;
  icon.width = icon.height = side;
  icon.argb.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0xFF336699);
  return icon;
}

TEST(WindowIdentity, IconsBeyondTheServersRequestLengthAreLeftOut) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  const testing_support::XWindow w = x.MakeWindow("icons", 100, 100);
  platform::WindowIdentity identity;
  identity.title = "icons";
  // 2048 x 2048 is four million items and more: longer than any request the server takes.
  identity.icons = {Square(16), Square(2048), Square(32)};
  platform::SetX11WindowIdentity(x.Handle(), w, identity);
  const std::vector<std::pair<int, int>> kept{{16, 16}, {32, 32}};
  EXPECT_EQ(x.IconSizes(w), kept);
  x.Destroy(w);
}

}  // namespace
