// Finding a running copy's window by its exact caption and bringing it forward.
#include <gtest/gtest.h>

#include "platform/single_instance.h"
#include "tests/support/x11_windows.h"

namespace {

const std::string kCaption = "ぱちすろ \"ルミナリオ\"  Ver.1.06";

TEST(RaiseWindowByCaption, FindsOnlyTheExactCaptionAndRaisesIt) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok());
  // The application's title alone, and captions that differ by a blank, are not the window.
  const auto title_only = x.MakeWindow("ルミナリオ", 100, 100);
  const auto one_blank = x.MakeWindow("ぱちすろ \"ルミナリオ\" Ver.1.06", 100, 100);
  EXPECT_FALSE(platform::RaiseWindowByCaption(kCaption));

  const auto game = x.MakeWindow(kCaption, 320, 441);
  const auto cover = x.MakeWindow("cover", 400, 500);
  x.Unmap(game);
  ASSERT_EQ(x.TopmostWindow(), cover);
  EXPECT_TRUE(platform::RaiseWindowByCaption(kCaption));
  EXPECT_TRUE(x.Viewable(game)) << "restored";
  EXPECT_EQ(x.TopmostWindow(), game) << "raised";
  for (auto w : {title_only, one_blank, game, cover}) x.Destroy(w);
}

}  // namespace
