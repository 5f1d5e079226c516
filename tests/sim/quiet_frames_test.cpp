// Quiet frames run at once leave the machine exactly as the same frames run one by one: at every
// event of the machine the clock, the generator and the whole state are the same, over games with
// bonuses, at settings whose frames and steps differ, and with presses queued at odd times.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "sim/headless_host.h"

namespace {

// Writes down the clock, the generator and the state at every event, and closes the machine at
// its game limit.
class StateLog final : public MachineObserver {
 public:
  StateLog(const sim::VirtualClock& clock, int games) : clock_(clock), games_left_(games) {}
  void Attach(sim::HeadlessHost& host) { host_ = &host; }
  std::string Text() const { return log_.str(); }

  void OnRun(const MachineSnapshot&, uint32_t) override { Write("run"); }
  void OnLever(const MachineSnapshot&, const LeverEvent&) override {
    Write("lever");
    if (--games_left_ == 0) host_->CloseMachine();
  }
  void OnPlan(const MachineSnapshot&, const PlanEvent&) override { Write("plan"); }
  void OnResult(const MachineSnapshot&, int payout) override { Write("result " + std::to_string(payout)); }
  void OnBonus(const MachineSnapshot&, BonusTransition) override { Write("bonus"); }
  void OnEnd(const MachineSnapshot&, RunEnd) override { Write("end"); }

 private:
  void Write(const std::string& event) {
    const MachineState& m = host_->State();
    log_ << event << " t=" << clock_.Elapsed() << " rng=" << m.Random.State() << " lottery=" << m.LotteryValue
         << " credits=" << m.Credits << " ticks=" << m.StepFrames << '/' << m.SymbolTicks << '/' << m.FlashTicks << '/'
         << m.PanelTicks << '/' << m.LampTicks << " step=" << m.ReelStep << " panel=" << m.PanelBlinkPhase
         << " lamp=" << m.BigLampPhase << " big=" << m.Bonus.big_active << " reg=" << m.Bonus.reg_active;
    for (const ReelState& reel : m.Reels)
      log_ << " reel=" << reel.Position << ',' << reel.Stopped << reel.StopRequested << reel.StopPlanned << ','
           << reel.SlideLeft;
    for (int r = 0; r < 3; ++r) {
      log_ << " window=" << m.ReelWindowTop[r] << ':';
      for (const int symbol : m.ReelWindow[r]) log_ << symbol;
    }
    log_ << '\n';
  }

  const sim::VirtualClock& clock_;
  sim::HeadlessHost* host_ = nullptr;
  int games_left_;
  std::ostringstream log_;
};

struct Case {
  uint32_t seed;
  int speed, skip, games;
  bool random_presses;
  bool scripted = false;  // played from a key script, outside auto mode, with presses far apart
};

// Plays auto mode; a host that looks at the machine after every frame runs every frame one by one.
std::string Play(const Case& c, bool every_frame) {
  sim::VirtualClock clock;
  StateLog log(clock, c.games);
  sim::HeadlessHost host(clock, {c.seed, c.speed, c.skip}, &log);
  log.Attach(host);
  host.Start();
  // A key script's games: each lever long after the last game, its stops soon after it.
  sim::InputScript script;
  for (uint32_t game = 0; c.scripted && game < static_cast<uint32_t>(c.games); ++game) {
    const uint32_t lever = 1000 + game * (game % 7 == 0 ? 3'600'000 : 9000);
    script.push_back({lever, sim::kLeverKey});
    for (int reel = 0; reel < 3; ++reel)
      script.push_back({lever + 1500 + 300 * static_cast<uint32_t>(reel), sim::kStopKeys[reel]});
  }
  // Esc closes the machine should a lever have been refused: it rests for ever else.
  if (c.scripted) script.push_back({script.back().time_ms + 60'000, sim::kEscapeKey});
  if (c.scripted)
    host.QueueScript(script, clock.Now());
  else
    host.Press(sim::kAutoModeKey);
  if (c.random_presses) {
    // Presses the machine may take or refuse, at odd moments: the quiet frames must end by each.
    std::mt19937 pick(c.seed);
    const sim::Key keys[] = {sim::kLeverKey,    sim::kStopKeys[0],  sim::kStopKeys[1],
                             sim::kStopKeys[2], sim::kDataPanelKey, sim::kBigFlagKey};
    uint32_t time = 0;
    for (int i = 0; i < 400; ++i) {
      time += 1 + pick() % 1500;
      host.QueuePress(keys[pick() % std::size(keys)], time);
    }
  }
  if (every_frame) host.AfterFrame = [] {};
  host.Run();
  return log.Text();
}

TEST(QuietFrames, RunAtOnceLeaveTheMachineAsFrameByFrame) {
  const Case cases[] = {
      {1, 2, 7, 1200, false},                                  // the defaults, with bonuses
      {20261217, 0, 10, 1200, false}, {42, 2, 1, 300, false},  // one pixel a frame
      {7, 5, 3, 400, false},                                   // a step of 3: 16 frames a symbol
      {99, 99, 0, 200, false},                                 // the slowest frames and smallest step
      {5, 2, 7, 600, true},           {6, 0, 10, 600, true},
      {8, 2, 7, 60, false, true},     {9, 40, 2, 40, false, true},  // a key script, presses far apart
  };
  for (const Case& c : cases) {
    const std::string at_once = Play(c, false);
    const std::string one_by_one = Play(c, true);
    ASSERT_GT(at_once.size(), 0u);
    EXPECT_EQ(at_once, one_by_one) << "seed " << c.seed << ", speed " << c.speed << ", skip " << c.skip;
  }
}

}  // namespace
