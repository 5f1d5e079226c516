// The F1 box in a real window on the display, at the fractional scale a 768-row screen gets: it is
// drawn over the machine at the window's scale, takes no window of its own, and Return closes it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/shortcut_keys.h"
#include "sound/sound_device.h"
#include "tests/support/test_sheet.h"
#include "tests/support/shown_form.h"
#include "tests/support/x11_windows.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/sdl_backend.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kCaption = "ぱちすろ \"ヘルプ\"  Ver.0";
constexpr toolkit::TColor kBlue = 0x204080;

void PushKey(SDL_Keycode sym) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}

TEST(HelpBoxWindow, ShowsOverTheMachineAtTheWindowsScaleAndReturnClosesIt) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  toolkit::SdlWindowOptions options;  // no scale asked: the largest that fits 768 rows
  options.widest_client_width = 477;
  auto owned = std::make_unique<toolkit::SdlBackend>(options);
  toolkit::SdlBackend& sdl = *owned;
  toolkit::TApplication app(std::move(owned));
  struct Machine : toolkit::TForm {
    explicit Machine(toolkit::TApplication& a) : TForm(a, 320, 441) { Caption = kCaption; }
  };
  toolkit::TForm* form = app.CreateForm<Machine>();
  EXPECT_EQ(sdl.Scale(), 1.5) << "736 rows hold the machine 1.67 times: 1.5";
  form->OnPaint = [&](toolkit::TObject*) {
    form->Canvas().Brush.Color = kBlue;
    form->Canvas().FillRect(form->ClientRect());
  };
  RecordKeeper records({});
  ShortcutKeys keys(app, sound::SilentSoundSystem(), records, testing_support::MakeAssetDir());
  testing_support::ShowAndPresent(sdl, app, *form);
  std::this_thread::sleep_for(50ms);
  const auto windows = x.WindowsWithCaption(kCaption);
  ASSERT_EQ(windows.size(), 1u);
  const testing_support::XWindow w = windows[0];
  EXPECT_EQ(x.PixelOf(w, 16, 300), kBlue);
  EXPECT_EQ(x.PixelOf(w, 479, 661), kBlue) << "the window is 480 x 662";

  int shown = 0;
  size_t windows_meanwhile = 0;
  unsigned long panel = 0, frame = 0;
  keys.Help().OnShown = [&](const toolkit::Surface&) {
    ++shown;
    std::this_thread::sleep_for(50ms);
    windows_meanwhile = x.WindowsWithCaption(kCaption).size() + x.WindowsWithCaption("").size();
    panel = x.PixelOf(w, 16, 300);  // the box's padding, at (10, 200) of the machine's own pixels
    // Its gold frame at x 8: window pixels 12 and 13, softened by the shrinking.
    frame = std::max(x.PixelOf(w, 12, 300) >> 16, x.PixelOf(w, 13, 300) >> 16);
    PushKey(SDLK_RETURN);
  };
  const size_t windows_before = x.WindowsWithCaption(kCaption).size() + x.WindowsWithCaption("").size();
  PushKey(SDLK_F1);
  for (int i = 0; i < 20 && shown == 0; ++i) {
    app.ProcessMessages();
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(windows_meanwhile, windows_before) << "the box takes no window of its own";
  EXPECT_LT(toolkit::RedOf(static_cast<toolkit::TColor>(panel)), 0x30) << std::hex << panel;
  EXPECT_LT(toolkit::BlueOf(static_cast<toolkit::TColor>(panel)), 0x40) << std::hex << panel;
  EXPECT_GT(frame, 0x80u) << "the gold frame's red, " << std::hex << frame;
  for (int i = 0; i < 10; ++i) {
    app.ProcessMessages();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(x.PixelOf(w, 16, 300), kBlue) << "the machine's picture is back";
  EXPECT_FALSE(form->Closed());
}

}  // namespace
