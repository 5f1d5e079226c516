// Quiet frames run at once leave the machine exactly as the same frames run one by one: at every
// event of the machine the clock, the generator and the whole state are the same, over games with
// bonuses, at settings whose frames and steps differ, and with presses queued at odd times.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "sim/play/headless_host.h"
#include "sim/play/players.h"
#include "sim/run.h"

namespace {

// Writes down the clock, the generator and the state at every event, and closes the machine at
// its game limit.
class StateLog final : public MachineObserver {
 public:
  StateLog(const platform::VirtualClock& clock, int games) : clock_(clock), games_left_(games) {}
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
         << " lamp=" << m.BigLampPhase << " big=" << m.Bonus.big_active << " reg=" << m.Bonus.reg_active << " lit=";
    for (const bool drawn : m.WinCellsDrawn) log_ << drawn;
    for (const ReelState& reel : m.Reels)
      log_ << " reel=" << reel.Position << ',' << reel.Stopped << reel.StopRequested << reel.StopPlanned << ','
           << reel.SlideLeft;
    for (int r = 0; r < 3; ++r) {
      log_ << " window=" << m.ReelWindowTop[r] << ':';
      for (const int symbol : m.ReelWindow[r]) log_ << symbol;
    }
    log_ << '\n';
  }

  const platform::VirtualClock& clock_;
  sim::HeadlessHost* host_ = nullptr;
  int games_left_;
  std::ostringstream log_;
};

struct Case {
  uint32_t seed;
  int speed, skip, games;
  bool random_presses;
  bool scripted = false;  // played from a key script, outside auto mode, with presses far apart
  // Played by a player instead of auto mode, or from a script of presses at odd moments.
  std::optional<sim::PlayerKind> player = std::nullopt;
  bool odd_script = false;
};

// Presses at odd moments, as a person hammering the keys would make them: levers and stops too
// early or while a reel slides, flags held and dropped by hand, the data panel, auto mode now and
// then, a press far in the future, and Esc at the end.
sim::InputScript OddScript(uint32_t seed, int presses) {
  std::mt19937 pick(seed);
  const sim::Key keys[] = {sim::kLeverKey,    sim::kLeverKey,   sim::kStopKeys[0], sim::kStopKeys[1],
                           sim::kStopKeys[2], sim::kBigFlagKey, sim::kRegFlagKey,  sim::kDataPanelKey,
                           sim::kAutoModeKey, sim::kAutoModeKey};
  sim::InputScript script;
  uint32_t time = 500;
  for (int i = 0; i < presses; ++i) {
    time += 1 + pick() % 1300;
    // Now and then a press long after the one before (an hour of resting or of auto mode).
    if (i % 97 == 50) time += 3'600'007;
    script.push_back({time, keys[pick() % std::size(keys)]});
  }
  script.push_back({time + 2000, sim::kEscapeKey});
  return script;
}

// Plays auto mode; a host that looks at the machine after every frame runs every frame one by one.
std::string Play(const Case& c, bool every_frame) {
  platform::VirtualClock clock;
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
  if (c.odd_script) script = OddScript(c.seed, 600);
  std::optional<sim::Player> player;
  if (c.player) player.emplace(*c.player, c.seed);
  if (c.scripted || c.odd_script)
    host.QueueScript(script, clock.Now());
  else if (!player)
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
  // A player looks after every frame, or says when it next gives an input; a script's presses
  // are queued, and the machine runs up to each.
  const auto now = [&] { return sim::FrameClock{clock.Now(), host.Timer().LastTick()}; };
  if (player && every_frame) {
    host.AfterFrame = [&] {
      if (const auto input = player->OnFrame(host.State(), now())) host.QueueInput(*input, clock.Now());
    };
  } else if (player) {
    host.LookAhead = [&]() -> sim::HeadlessHost::LookPlan {
      const sim::Player::NextInput next = player->Look(host.State(), now());
      return {next.frames, next.input, true, next.then_frames};
    };
  } else if (every_frame) {
    host.AfterFrame = [] {};
  } else if (c.scripted || c.odd_script) {
    host.LookAhead = [] { return sim::HeadlessHost::LookPlan{1 << 30, std::nullopt, false}; };
  }
  host.Run();
  return log.Text();
}

TEST(QuietFrames, RunAtOnceLeaveTheMachineAsFrameByFrame) {
  const Case cases[] = {
      {1, 2, 7, 1200, false},                                  // the defaults, with bonuses
      {20261217, 0, 10, 1200, false}, {42, 2, 1, 300, false},  // one pixel a frame
      {7, 5, 3, 400, false},                                   // a step of 3: 16 frames a symbol
      {99, 99, 0, 200, false},                                 // the slowest frames and smallest step
      {11, 1, 5, 300, false},  // a step of 6: auto mode's pressed reel turns up to 7 frames on to its plan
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

TEST(QuietFrames, EveryPlayerPlanningAheadPlaysAsLookingAtEveryFrame) {
  for (const sim::PlayerKind player : sim::kEveryPlayer) {
    if (player == sim::PlayerKind::Auto) continue;
    const int games = player == sim::PlayerKind::Perfect ? 150 : 600;
    for (const Case& c : {Case{3, 2, 7, games, false, false, player}, Case{4, 0, 10, games, false, false, player},
                          Case{10, 7, 3, games / 3, false, false, player}}) {
      const std::string at_once = Play(c, false);
      ASSERT_GT(at_once.size(), 0u);
      EXPECT_EQ(at_once, Play(c, true)) << sim::PlayerName(player) << ", seed " << c.seed << ", skip " << c.skip;
    }
  }
}

TEST(QuietFrames, PlannedInputsLandAsLookingAtEveryFrameThroughBonusesAndLongSlides) {
  // Enough games for bonuses and JAC games, slides of every length and lamps blinking through the
  // waits, at steps where a pressed reel reaches its boundary in the press's frame, the next, or
  // several frames on: each planned press or lever then lands after frames that acted, at a
  // boundary, or in the frame that plans the reel pressed before.
  const struct {
    uint32_t seed;
    int speed, skip, games;
  } settings[] = {{1, 2, 7, 2500}, {1, 1, 5, 1500}, {1, 3, 8, 1500}, {2, 0, 1, 400}};
  // The perfect player's stops often slide on past the buttons' count: fewer of its slower games.
  for (const sim::PlayerKind player :
       {sim::PlayerKind::Casual, sim::PlayerKind::Random, sim::PlayerKind::Expert, sim::PlayerKind::Perfect}) {
    for (const auto& s : settings) {
      const int games = player == sim::PlayerKind::Perfect ? std::min(s.games, 400) : s.games;
      const Case c{s.seed, s.speed, s.skip, games, false, false, player};
      const std::string at_once = Play(c, false);
      EXPECT_NE(at_once.find("\nbonus"), std::string::npos)
          << "no bonus, seed " << s.seed << " " << sim::PlayerName(player);
      EXPECT_EQ(at_once, Play(c, true)) << sim::PlayerName(player) << ", seed " << s.seed << ", skip " << s.skip;
    }
  }
}

TEST(QuietFrames, AKeyScriptAtOddMomentsPlaysAsFrameByFrame) {
  // Auto mode switched on by a key in the wait of a stretch's last frame pulls the lever at that
  // frame's end, as the frame would.
  // The machine closes at Esc, far below the game limit of these cases.
  for (const Case& c : {Case{11, 2, 7, 1 << 30, false, false, std::nullopt, true},
                        Case{12, 0, 10, 1 << 30, false, false, std::nullopt, true},
                        Case{13, 5, 3, 1 << 30, false, false, std::nullopt, true}}) {
    const std::string at_once = Play(c, false);
    ASSERT_GT(at_once.size(), 0u);
    EXPECT_EQ(at_once, Play(c, true)) << "seed " << c.seed << ", skip " << c.skip;
  }
}

TEST(QuietFrames, AFarFuturePressIsReachedThroughQuietFrames) {
  // 596 hours of a machine at rest before the press: the run reaches it and plays its game.
  std::istringstream text("1000 space\n2500 b\n2800 n\n3100 m\n2147483000 space\n");
  const sim::InputScript script = sim::ParseInputScript(text, "far");
  sim::RunSettings settings;
  settings.machine.seed = 3;
  settings.input = &script;
  const sim::RunResult result = sim::PlayRun(settings);
  // The first game and the one of the far press, whose reels then turn until the run closes.
  EXPECT_EQ(result.games, 2);
  EXPECT_GE(result.virtual_ms, 2147483000u);
}

}  // namespace
