// The SDL window on a real display: what it shows, the input it hands over, its wait and its
// message box.
#include <gtest/gtest.h>
#include <time.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "layout/window_layout.h"
#include "platform/clock.h"
#include "tests/support/shown_form.h"
#include "tests/support/x11_windows.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/paint_box.h"
#include "toolkit/message_box.h"
#include "toolkit/sdl_backend.h"
#include "toolkit/window_scale.h"

using namespace toolkit;
using namespace std::chrono_literals;

namespace {

constexpr const char* kCaption = "ぱちすろ \"テスト\"  Ver.0";

class SdlWindow : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX");
    ASSERT_TRUE(x_.Ok());
    backend_.CreateWindow(kCaption, 320, 441);
    backend_.ShowWindow();
    Drain();
  }
  // Lets the display catch up, dropping what it sends.
  void Drain() {
    for (int i = 0; i < 20; ++i) {
      InputEvent e;
      while (backend_.PollEvent(e)) {
      }
      std::this_thread::sleep_for(10ms);
    }
  }
  static void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // The test's window, for events pushed as if from it.
  static Uint32 WindowId() {
    return SDL_GetWindowID(SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : SDL_GetWindowFromID(1));
  }
  // What two rounds of pumping hand over (events pushed after SDL's end-of-poll mark wait for the next).
  std::vector<InputEvent> Events() {
    std::vector<InputEvent> events;
    InputEvent e;
    for (int round = 0; round < 2; ++round)
      while (backend_.PollEvent(e))
        if (e.IsInput()) events.push_back(e);
    return events;
  }

  // The window at 1x, its pixels the picture's own (by default the test display's 768 rows would
  // give it 1.5).
  static SdlWindowOptions OneToOne() {
    SdlWindowOptions options;
    options.scale = "1";
    return options;
  }

  testing_support::XConnection x_;
  SdlBackend backend_{OneToOne()};
};

TEST_F(SdlWindow, ShowsTheClientAreaWhenItChanged) {
  const auto windows = x_.WindowsWithCaption(kCaption);
  ASSERT_EQ(windows.size(), 1u);
  const testing_support::XWindow w = windows[0];
  EXPECT_TRUE(x_.Viewable(w));
  Surface surface(493, 441, PixelStorage::On);
  TCanvas canvas(&surface, 0, 0, surface.Bounds());
  canvas.Brush.Color = 0x204080;
  canvas.FillRect({0, 0, 320, 441});
  canvas.Brush.Color = clLime;
  canvas.FillRect({310, 430, 320, 441});
  backend_.Present(surface, 320, 441);
  EXPECT_FALSE(surface.dirty);
  EXPECT_EQ(x_.PixelOf(w, 5, 5), 0x204080u);
  EXPECT_EQ(x_.PixelOf(w, 319, 440), clLime);
  // Unchanged pictures are not sent again.
  surface.Row(5)[5] = clWhite;
  backend_.Present(surface, 320, 441);
  EXPECT_EQ(x_.PixelOf(w, 5, 5), 0x204080u);
  surface.dirty = true;
  backend_.Present(surface, 320, 441);
  EXPECT_EQ(x_.PixelOf(w, 5, 5), clWhite);
}

// The window system exposes what a wider window uncovers; the form repaints that strip itself,
// so the exposure must not ask for the whole window. Another window moving off it still does.
TEST_F(SdlWindow, AResizeIsNoUncoveringOfTheWindow) {
  const auto exposures = [this] {
    int count = 0;
    for (int i = 0; i < 20; ++i) {
      InputEvent e;
      while (backend_.PollEvent(e)) count += e.type == InputEvent::Type::Expose;
      std::this_thread::sleep_for(10ms);
    }
    return count;
  };
  backend_.SetClientSize(483, 441);
  EXPECT_EQ(exposures(), 0) << "widening";
  backend_.SetClientSize(320, 441);
  EXPECT_EQ(exposures(), 0) << "narrowing";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = WindowId();
  SDL_PushEvent(&exposed);
  EXPECT_EQ(exposures(), 1) << "uncovered by another window";
}

TEST_F(SdlWindow, KeysArriveAsVirtualKeyCodes) {
  PushKey(SDL_KEYDOWN, SDLK_b);
  PushKey(SDL_KEYDOWN, SDLK_b, true);
  PushKey(SDL_KEYUP, SDLK_b);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushKey(SDL_KEYDOWN, SDLK_UP);
  PushKey(SDL_KEYDOWN, SDLK_PAGEDOWN);
  PushKey(SDL_KEYDOWN, SDLK_KP_ENTER);
  PushKey(SDL_KEYDOWN, SDLK_7);
  const std::vector<InputEvent> events = Events();
  std::vector<WORD> keys;
  for (const InputEvent& e : events) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<WORD>{'B', 'B', 'B', VK_ESCAPE, VK_SPACE, VK_UP, VK_NEXT, VK_RETURN, '7'}));
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[1].type, InputEvent::Type::KeyDown) << "a held key repeats as presses";
  EXPECT_FALSE(events[0].repeat);
  EXPECT_TRUE(events[1].repeat) << "and says that it repeats";
  EXPECT_EQ(events[2].type, InputEvent::Type::KeyUp);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  InputEvent e;
  ASSERT_TRUE(backend_.PollEvent(e));
  EXPECT_EQ(e.type, InputEvent::Type::Close);
}

TEST_F(SdlWindow, InputMadeWhileDisabledIsDropped) {
  backend_.SetEnabled(false);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  std::this_thread::sleep_for(20ms);
  backend_.SetEnabled(true);
  std::this_thread::sleep_for(5ms);
  PushKey(SDL_KEYDOWN, SDLK_n);
  const std::vector<InputEvent> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, 'N');
}

TEST_F(SdlWindow, DiscardKeyEventsDropsKeysOnly) {
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushKey(SDL_KEYUP, SDLK_SPACE);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.windowID = WindowId();
  click.button.x = 20;
  click.button.y = 280;
  SDL_PushEvent(&click);
  backend_.DiscardKeyEvents();
  const std::vector<InputEvent> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::Type::MouseDown);
  EXPECT_EQ(events[0].x, 20);
  EXPECT_EQ(events[0].y, 280);
}

double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

TEST_F(SdlWindow, WaitingBlocksWithoutSpinningAndWakesOnInput) {
  const double cpu_before = ThreadCpuMilliseconds();
  const auto wall_before = std::chrono::steady_clock::now();
  backend_.WaitEvent(backend_.Clock().Now() + 300);
  const auto waited = std::chrono::steady_clock::now() - wall_before;
  EXPECT_GE(waited, 250ms);
  EXPECT_LT(ThreadCpuMilliseconds() - cpu_before, 100.0) << "the wait spun";

  // A key pressed meanwhile ends the wait long before its deadline.
  auto presser = std::async(std::launch::async, [] {
    std::this_thread::sleep_for(100ms);
    PushKey(SDL_KEYDOWN, SDLK_m);
  });
  const auto start = std::chrono::steady_clock::now();
  backend_.WaitEvent(backend_.Clock().Now() + 10000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  presser.get();
  const std::vector<InputEvent> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, 'M');
}

// Answers the message box from outside, as a player would, once it is on the screen.
std::future<void> AnswerBox(const std::string& caption, const std::string& how) {
  return std::async(std::launch::async, [caption, how] {
    testing_support::XConnection x;
    for (int i = 0; i < 250; ++i) {
      for (testing_support::XWindow w : x.WindowsWithCaption(caption)) {
        if (!x.Viewable(w)) continue;
        std::this_thread::sleep_for(100ms);
        if (how == "click") {
          int left = 0, top = 0;
          x.ScreenPosition(w, left, top);
          const TRect button = MessageBoxView("GAME OVER").Button();
          const std::string at = std::to_string(left + (button.Left + button.Right) / 2) + " " +
                                 std::to_string(top + (button.Top + button.Bottom) / 2);
          std::system(("xdotool mousemove " + at + " click 1").c_str());
        } else {
          std::system(("xdotool key --window " + std::to_string(w) + " " + how).c_str());
        }
        return;
      }
      std::this_thread::sleep_for(20ms);
    }
  });
}

TEST_F(SdlWindow, TheMessageBoxAnswersOkToItsButtonAndKeys) {
  for (const char* how : {"click", "Return", "space", "Escape"}) {
    auto answer = AnswerBox("終わり", how);
    EXPECT_EQ(backend_.MessageBox("GAME OVER", "終わり"), 1) << how;
    answer.get();
    EXPECT_TRUE(x_.WindowsWithCaption("終わり").empty()) << how << ": the box is gone";
    for (const InputEvent& e : Events())
      EXPECT_EQ(e.type, InputEvent::Type::MouseMove)
          << how << ": only the pointer's moves reach the game's window, not " << static_cast<int>(e.type) << " key "
          << e.key;
  }
}

TEST_F(SdlWindow, TheMessageBoxCanAnswerItselfForTests) {
  setenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX", "1", 1);
  EXPECT_EQ(backend_.MessageBox("メモリーが足りません", "ルミナリオ"), 1);
  unsetenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX");
}

TEST(MessageBoxView, WrapsLongTextAndKeepsTheButtonBelowIt) {
  const MessageBoxView one_line("メモリーが足りません");
  EXPECT_EQ(one_line.Lines().size(), 1u);
  std::string long_text;
  for (int i = 0; i < 12; ++i) long_text += "クレジットがなくなりました。";
  const MessageBoxView wrapped(long_text);
  EXPECT_GT(wrapped.Lines().size(), 2u);
  EXPECT_LE(wrapped.Width(), 460);
  EXPECT_GT(wrapped.Button().Top, one_line.Button().Top);
  EXPECT_LE(wrapped.Button().Bottom, wrapped.Height());
}

// The window at 2x: each pixel of the picture a 2 x 2 square on the screen, a click at screen
// coordinates on the lever reaches the lever in the picture's own pixels, and the desktop finds
// the window's icon and its names.
TEST(SdlWindowAtTwice, ShowsThePictureDoubledAndMapsTheMouseBack) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok());
  constexpr const char* kTwiceCaption = "ぱちすろ \"二倍\"  Ver.0";
  SdlWindowOptions options;
  options.scale = "2";
  options.icon_name = "ルミナリオ";
  options.icons = {{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF}}};
  auto backend = std::make_unique<SdlBackend>(options);
  SdlBackend& sdl = *backend;
  TApplication app(std::move(backend));
  // The caption is the form's before its window is made.
  struct Titled : TForm {
    // Short enough to fit the test display's 768 rows twice over; the lever is well inside.
    explicit Titled(TApplication& a) : TForm(a, 320, 360) { Caption = kTwiceCaption; }
  };
  TForm* form = app.CreateForm<Titled>();
  ASSERT_EQ(sdl.Scale(), 2) << sdl.ScaleMessage();
  const sheet::Box lever = layout::kLever;
  TPaintBox* box = form->Add<TPaintBox>(lever.left, lever.top, lever.Width(), lever.Height());
  int pulls = 0;
  box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++pulls; };
  form->OnPaint = [&](TObject*) {
    form->Canvas().Brush.Color = 0x204080;
    form->Canvas().FillRect(form->ClientRect());
    form->Canvas().Brush.Color = clLime;
    form->Canvas().FillRect({10, 10, 11, 11});
  };
  testing_support::ShowAndPresent(sdl, app, *form);
  const auto windows = x.WindowsWithCaption(kTwiceCaption);
  ASSERT_EQ(windows.size(), 1u);
  const testing_support::XWindow w = windows[0];
  for (const auto& [sx, sy] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}})
    EXPECT_EQ(x.PixelOf(w, sx, sy), clLime) << sx << "," << sy;
  EXPECT_EQ(x.PixelOf(w, 22, 20), 0x204080u);
  EXPECT_EQ(x.PixelOf(w, 639, 719), 0x204080u);

  // A click on the lever's middle, in screen pixels of the doubled window.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* found = SDL_GetWindowFromID(id); found && SDL_GetWindowTitle(found) == std::string(kTwiceCaption))
      click.button.windowID = id;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  click.button.x = 2 * (lever.left + lever.right) / 2;
  click.button.y = 2 * (lever.top + lever.bottom) / 2;
  SDL_PushEvent(&click);
  // Where the lever would be at 1x is outside it at 2x: nothing there.
  SDL_Event miss = click;
  miss.button.x = (lever.left + lever.right) / 2;
  miss.button.y = (lever.top + lever.bottom) / 2;
  SDL_PushEvent(&miss);
  for (int i = 0; i < 3; ++i) app.ProcessMessages();
  EXPECT_EQ(pulls, 1);

  // What the desktop reads: the icon, the task bar's name, and titles every reader can decode.
  const std::string command =
      "xprop -id " + std::to_string(w) + " WM_NAME WM_ICON_NAME _NET_WM_ICON_NAME WM_CLASS _NET_WM_ICON 2>&1";
  std::string props;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) props.append(chunk, got);
    pclose(pipe);
  }
  for (const char* expected :
       {"WM_NAME(COMPOUND_TEXT)", "WM_ICON_NAME(COMPOUND_TEXT)", "_NET_WM_ICON_NAME(UTF8_STRING) = \"ルミナリオ\"",
        "_NET_WM_ICON(CARDINAL)", "Icon (2 x 2)", "WM_CLASS(STRING) = \""})
    EXPECT_NE(props.find(expected), std::string::npos) << expected << " in:\n" << props;
}

// Full screen: the window reports the screen's size, and a click at the screen position where the
// enlarged, centred picture shows the lever reaches the lever; a click on the black beside the
// picture reaches nothing. F11 again gives the window back at its own size.
TEST(SdlWindowFullScreen, MapsClicksOnTheScreenBackToThePicture) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok());
  constexpr const char* kFullCaption = "ぱちすろ \"全画面\"  Ver.0";
  SdlWindowOptions options;
  options.scale = "1";
  options.widest_client_width = 483;
  auto backend = std::make_unique<SdlBackend>(options);
  SdlBackend& sdl = *backend;
  TApplication app(std::move(backend));
  struct Titled : TForm {
    explicit Titled(TApplication& a) : TForm(a, 320, 441) { Caption = kFullCaption; }
  };
  TForm* form = app.CreateForm<Titled>();
  const sheet::Box lever = layout::kLever;
  TPaintBox* box = form->Add<TPaintBox>(lever.left, lever.top, lever.Width(), lever.Height());
  int pulls = 0;
  box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++pulls; };
  sdl.ShowWindow();
  sdl.SetFullScreen(true);
  EXPECT_TRUE(sdl.FullScreen());
  for (int i = 0; i < 20; ++i) {
    app.ProcessMessages();
    std::this_thread::sleep_for(10ms);
  }
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  const PicturePlacement placed = FullScreenPlacement(320, 441, 483, screen.w, screen.h);
  Uint32 id = 0;
  for (Uint32 i = 1; i < 16; ++i)
    if (SDL_Window* found = SDL_GetWindowFromID(i); found && SDL_GetWindowTitle(found) == std::string(kFullCaption))
      id = i;
  const auto click = [id](int sx, int sy) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = sx;
    e.button.y = sy;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  };
  const int lever_x = placed.area.Left + (lever.left + lever.right) / 2 * placed.area.Width() / 320;
  const int lever_y = placed.area.Top + (lever.top + lever.bottom) / 2 * placed.area.Height() / 441;
  click(lever_x, lever_y);
  click((lever.left + lever.right) / 2, lever_y);  // where the lever is in the window: black here
  for (int i = 0; i < 3; ++i) app.ProcessMessages();
  EXPECT_EQ(pulls, 1);

  sdl.SetFullScreen(false);
  EXPECT_FALSE(sdl.FullScreen());
  click(lever_x, lever_y);  // the window's own pixels again: far right of the lever
  click((lever.left + lever.right) / 2, (lever.top + lever.bottom) / 2);
  for (int i = 0; i < 3; ++i) app.ProcessMessages();
  EXPECT_EQ(pulls, 2);
}

}  // namespace
