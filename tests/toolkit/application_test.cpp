// The message loop: timers, the idle handler, disabled windows and dropped key input.
#include <gtest/gtest.h>

#include "tests/toolkit/headless_window.h"
#include "toolkit/paint_box.h"
#include "toolkit/timer.h"

#include <string>
#include <vector>

using namespace toolkit;

namespace {

TEST(Timer, TicksOnlyFromPumpingAndMissedTicksComeAsOne) {
  testing_support::HeadlessWindow w;
  TTimer timer(w.form());
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&ticks](TObject*) { ++ticks; };
  // A blocking pause of 100 ms: the clock moves, nothing pumps.
  w.app().Sleep(100);
  EXPECT_EQ(ticks, 0);
  w.app().ProcessMessages();
  EXPECT_EQ(ticks, 1);
  w.app().ProcessMessages();
  EXPECT_EQ(ticks, 1) << "not due again yet";
  // A wait for messages wakes when the timer is due.
  const uint32_t before = w.clock().Now();
  w.app().WaitForMessages(before + 1000);
  EXPECT_EQ(w.clock().Now(), before + 10);
  w.app().ProcessMessages();
  EXPECT_EQ(ticks, 2);
}

// The wait wakes at the tick the timer has now, whatever was changed since its last tick; a timer
// that does not tick (disabled, or with no interval) never ends a wait early nor keeps it spinning.
TEST(Timer, WaitsFollowChangesOfTheTimer) {
  testing_support::HeadlessWindow w;
  TTimer timer(w.form());
  int ticks = 0;
  timer.OnTimer = [&ticks](TObject*) { ++ticks; };
  const uint32_t t0 = w.clock().Now();
  timer.SetInterval(25);
  w.app().PumpUntil(t0 + 30);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(w.clock().Now(), t0 + 30);

  timer.SetEnabled(false);
  w.app().WaitForMessages(t0 + 100);
  EXPECT_EQ(w.clock().Now(), t0 + 100) << "a disabled timer woke the wait";

  timer.SetEnabled(true);  // its last tick was at t0 + 25: due at once
  w.app().ProcessMessages();
  EXPECT_EQ(ticks, 2);

  timer.SetInterval(0);
  w.app().PumpUntil(t0 + 200);
  EXPECT_EQ(w.clock().Now(), t0 + 200);
  EXPECT_EQ(ticks, 2) << "a timer without an interval ticked";
}

// A count of pumps and pauses, as the payout makes it, recorded with the clock's time of each
// timer tick, key and repeat of a held control: leaving out the pumps with nothing due must not
// move any of them.
struct PumpCountCase {
  uint32_t interval;  // the timer's
  uint32_t phase;     // ms from the timer's last tick to the start of the count
  int times;          // pumps, each followed by a pause
  uint32_t pause_ms;
  std::vector<uint32_t> keys;  // ms from the start of the count
  bool held;                   // a control held down during the count
};

class HoldableBox : public TControl {
 public:
  HoldableBox(TForm& parent, std::vector<std::string>& log, platform::VirtualClock& clock)
      : TControl(parent, 0, 0, 50, 50), log_(log), clock_(clock) {}
  void Tick() override { log_.push_back("repeat " + std::to_string(clock_.Now())); }

 private:
  std::vector<std::string>& log_;
  platform::VirtualClock& clock_;
};

std::vector<std::string> PlayPumpCount(const PumpCountCase& c, bool as_one_call) {
  testing_support::HeadlessWindow w(320, 441, PixelStorage::Off);
  std::vector<std::string> log;
  TTimer timer(w.form());
  timer.SetInterval(c.interval);
  timer.OnTimer = [&](TObject*) { log.push_back("tick " + std::to_string(w.clock().Now())); };
  w.form().KeyPreview = true;
  w.form().OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    log.push_back("key " + std::to_string(key) + " " + std::to_string(w.clock().Now()));
  };
  auto* box = w.form().Add<HoldableBox>(log, w.clock());
  w.clock().Advance(c.phase);
  const uint32_t start = w.clock().Now();
  if (c.held) w.Press(box->Left + 1, box->Top + 1);
  WORD key = 'A';
  for (uint32_t at : c.keys) w.backend().PostKey(key++, start + at);
  if (as_one_call) {
    w.app().PumpAndPause(c.times, c.pause_ms);
  } else {
    for (int i = 0; i < c.times; ++i) {
      w.app().ProcessMessages();
      w.app().Sleep(c.pause_ms);
    }
  }
  log.push_back("end " + std::to_string(w.clock().Now()));
  return log;
}

TEST(Application, PumpingAndPausingLeavesOutOnlyThePumpsWithNothingDue) {
  const std::vector<PumpCountCase> cases = {
      {10, 0, 14, 1, {}, false},          // the payout's count of one medal
      {10, 7, 14, 1, {}, false},          // a tick three pumps in
      {10, 10, 14, 1, {}, false},         // a tick due at the first pump
      {3, 1, 9, 2, {}, false},            // ticks that fall between two pumps
      {10, 0, 14, 1, {5, 13}, false},     // keys at pump times
      {100, 3, 6, 4, {0, 7, 30}, false},  // keys between pumps and after the count
      {10, 0, 5, 1, {}, true},            // a held control repeats at every pump
      {10, 0, 6, 0, {0}, false},          // pauses of no time
  };
  for (const PumpCountCase& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval) + ", phase " + std::to_string(c.phase) + ", " +
                 std::to_string(c.times) + " x " + std::to_string(c.pause_ms) + " ms");
    const std::vector<std::string> pumped = PlayPumpCount(c, false);
    EXPECT_EQ(PlayPumpCount(c, true), pumped);
    EXPECT_GT(pumped.size(), 1u) << "nothing happened: the case shows nothing";
  }
}

TEST(Application, IdleHandlerThatIsNotDoneRunsAgainAtOnce) {
  testing_support::HeadlessWindow w;
  int calls = 0;
  const uint32_t start = w.clock().Now();
  w.app().OnIdle = [&](TObject*, bool& done) {
    ++calls;
    done = false;
    if (calls == 50) w.form().Close();
  };
  w.app().Run();
  EXPECT_EQ(calls, 50);
  EXPECT_EQ(w.clock().Now(), start) << "no waiting between idle calls";
}

TEST(Application, IdleHandlerThatIsDoneWaitsForTheNextMessage) {
  testing_support::HeadlessWindow w;
  int calls = 0;
  const uint32_t start = w.clock().Now();
  w.backend().PostKey(VK_ESCAPE, start + 300);
  w.form().KeyPreview = true;
  w.form().OnKeyDown = [&w](TObject*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) w.form().Close();
  };
  w.app().OnIdle = [&calls](TObject*, bool& done) {
    ++calls;
    done = true;
  };
  w.app().Run();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.clock().Now(), start + 300);
}

// Each application pauses, times and pumps on its own backend's clock: two windows alive at once
// (as two simulated machines are) never move each other's time or fire each other's timers.
TEST(Application, TwoWindowsKeepTheirOwnClocks) {
  testing_support::HeadlessWindow a, b;
  b.clock().Advance(5000);
  TTimer timer_a(a.form()), timer_b(b.form());
  timer_a.SetInterval(10);
  timer_b.SetInterval(10);
  int ticks_a = 0, ticks_b = 0;
  timer_a.OnTimer = [&ticks_a](TObject*) { ++ticks_a; };
  timer_b.OnTimer = [&ticks_b](TObject*) { ++ticks_b; };
  const uint32_t a0 = a.clock().Now(), b0 = b.clock().Now();

  a.app().Sleep(100);
  EXPECT_EQ(a.app().TimeGetTime(), a0 + 100);
  EXPECT_EQ(b.app().TimeGetTime(), b0) << "a pause of one window moved the other's clock";
  a.app().ProcessMessages();
  b.app().ProcessMessages();
  EXPECT_EQ(ticks_a, 1);
  EXPECT_EQ(ticks_b, 0) << "a timer fired on another window's time";

  b.app().WaitForMessages(b0 + 1000);
  EXPECT_EQ(b.clock().Now(), b0 + 10);
  EXPECT_EQ(a.clock().Now(), a0 + 100);
}

// A pause shows the window first, then lets an observer look at it.
TEST(Application, APauseShowsTheWindowBeforeWaiting) {
  testing_support::HeadlessWindow w;
  w.app().OnIdle = [&w](TObject*, bool&) { w.form().Close(); };
  w.app().Run();  // shows the window
  int seen_presents = -1;
  w.app().OnBeforeSleep = [&] { seen_presents = w.backend().Presents(); };
  const int before = w.backend().Presents();
  w.app().Sleep(30);
  EXPECT_EQ(seen_presents, before + 1);
}

TEST(Form, ADisabledWindowDropsTheInputMadeMeanwhile) {
  testing_support::HeadlessWindow w;
  std::vector<WORD> keys;
  int clicks = 0;
  w.form().KeyPreview = true;
  w.form().OnKeyDown = [&keys](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
  TPaintBox* box = w.form().Add<TPaintBox>(10, 10, 20, 20);
  box->OnMouseDown = [&clicks](TObject*, TMouseButton, TShiftState, int, int) { ++clicks; };
  const uint32_t t0 = w.clock().Now();
  w.form().SetEnabled(false);
  w.backend().PostKey('B', t0 + 10);
  w.backend().PostClick(15, 15, t0 + 20);
  w.app().Sleep(50);  // the pause during which the window is disabled
  w.form().SetEnabled(true);
  w.backend().PostKey('N', t0 + 60);
  w.app().Sleep(20);
  w.app().ProcessMessages();
  EXPECT_EQ(keys, (std::vector<WORD>{'N'}));
  EXPECT_EQ(clicks, 0);
}

TEST(Form, DiscardKeyMessagesDropsPendingKeysOnly) {
  testing_support::HeadlessWindow w;
  std::vector<WORD> keys;
  int clicks = 0;
  w.form().KeyPreview = true;
  w.form().OnKeyDown = [&keys](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
  TPaintBox* box = w.form().Add<TPaintBox>(10, 10, 20, 20);
  box->OnMouseDown = [&clicks](TObject*, TMouseButton, TShiftState, int, int) { ++clicks; };
  const uint32_t t0 = w.clock().Now();
  w.backend().PostKey(VK_SPACE, t0);
  w.backend().PostClick(15, 15, t0);
  w.backend().PostKey('M', t0 + 100);  // not yet made when the keys are thrown away
  w.form().DiscardKeyMessages();
  w.app().Sleep(100);
  w.app().ProcessMessages();
  EXPECT_EQ(keys, (std::vector<WORD>{'M'}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
