// The notice flash: its three patterns, step by step with their waits, and which pattern may play.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/machine/played_games.h"

using namespace played_games;
using testing_support::HostCall;
using testing_support::RecordingMachine;

namespace {

// The pattern the flash chooses from the generator's next draws.
int ChosenPattern(uint64_t state, bool bonus_held) {
  // Repeats the flash's draws on a generator of its own, so the number, order and ranges of the
  // draws must match those of the flash. With a bonus, 8 and 9 of the first ten give pattern 0
  // without a second draw; otherwise nine in ten give pattern 1. Without a bonus, one in fifteen
  // gives pattern 1 and the rest pattern 2.
  RandomGenerator g;
  g.SetState(state);
  if (bonus_held) {
    if (g.RandomInt(10) > 7) return 0;
    return g.RandomInt(10) > 0 ? 1 : 2;
  }
  return g.RandomInt(15) == 0 ? 1 : 2;
}

// Tries states from 1 upward until one fits. Asking for pattern 0 without a bonus would never
// return, as no draw leads to it.
uint64_t StateChoosing(int pattern, bool bonus_held) {
  for (uint64_t state = 1;; ++state)
    if (ChosenPattern(state, bonus_held) == pattern) return state;
}

struct Step {
  std::string looks;  // the nine cells while the step waits
  uint32_t wait_ms;
  friend bool operator==(const Step&, const Step&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Step.
void PrintTo(const Step& s, std::ostream* os) { *os << s.looks << " " << s.wait_ms << "ms"; }

// The closing dark step of 200 ms belongs to all three patterns and is added once, after the
// repeats.
std::vector<Step> Repeated(int times, const std::vector<Step>& steps) {
  std::vector<Step> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), steps.begin(), steps.end());
  all.push_back({"DDDDDDDDD", 200});
  return all;
}

// Plays the flash on dimmed reels; returns its steps as shown at each pause.
std::vector<Step> Flash(RecordingMachine& m) {
  // Done before the hook is set, so that the preparation is not recorded and the first step starts
  // from nine dark cells.
  for (int r = 0; r < 3; ++r) m.host().ShowReel(r, kWholeReel, false);
  std::vector<Step> steps;
  m.host().OnCall = [&](const HostCall& call) {
    for (uint32_t ms : testing_support::PausesIn(call)) steps.push_back({m.host().Cells(), ms});
  };
  m.procedures().NoticeFlash();
  m.host().OnCall = nullptr;
  return steps;
}

struct PatternCase {
  int pattern;
  std::vector<Step> steps;
};

TEST(NoticeFlash, PlaysEachPatternWithItsWaitsThenLightsTheReels) {
  const PatternCase cases[] = {
      {0, Repeated(2, {{"DDDDLDDDD", 300}, {"DLDLDLDLD", 300}, {"LLLLDLLLL", 300}, {"DDDDDDDDD", 300}})},
      {1, Repeated(12, {{"LLDDDLLLD", 50}, {"DDDDDDDDD", 50}})},
      {2, Repeated(5, {{"LDLDLDLDL", 100}, {"DDDDDDDDD", 100}})},
  };
  for (const PatternCase& c : cases) {
    RecordingMachine m;
    // A bonus must be held for pattern 0 to be possible, and it must agree with the flag given to
    // StateChoosing.
    m.state().Flags.big = true;
    m.state().Random.SetState(StateChoosing(c.pattern, true));
    EXPECT_EQ(Flash(m), c.steps) << "pattern " << c.pattern;
    EXPECT_EQ(m.host().Cells(), "LLLLLLLLL") << "pattern " << c.pattern;
  }
}

TEST(NoticeFlash, TheLongPatternNeedsABonusHeld) {
  RecordingMachine m;
  // 2.6 s for pattern 0, 1.4 s for pattern 1, 1.2 s for pattern 2.
  const auto duration = [&] {
    // The length alone identifies the pattern: 2 x 4 x 300 + 200 = 2600, 12 x 100 + 200 = 1400 and
    // 5 x 200 + 200 = 1200.
    const uint32_t start = m.Now();
    m.procedures().NoticeFlash();
    return m.Now() - start;
  };
  std::map<uint32_t, int> without, with;
  for (int i = 0; i < 300; ++i) ++without[duration()];
  m.state().Flags.reg = true;
  for (int i = 0; i < 300; ++i) ++with[duration()];
  EXPECT_EQ(without.count(2600), 0u);
  EXPECT_GT(without[1400], 0);
  EXPECT_GT(without[1200], without[1400]);
  // The sum leaves no room for a flash of any other length.
  EXPECT_EQ(without[1400] + without[1200], 300);
  EXPECT_GT(with[2600], 0);
  EXPECT_GT(with[1400], with[2600]);
  EXPECT_GT(with[1200], 0);
  EXPECT_EQ(with[2600] + with[1400] + with[1200], 300);
}

TEST(NoticeFlash, PlaysBeforeTheCountInAGameWithNoticeThree) {
  RecordingMachine m;
  MachineState& s = m.state();
  s.Flags.reg = true;
  s.Random.SetState(StateChoosing(2, true));
  RestOn(s, Picture("XEB", "XEB", "EEE"));
  s.NoticeLevel = 3;
  const uint32_t start = m.Now();
  m.procedures().EvaluateResult();
  // The bottom row pays 8 medals, counted at 14 ms each: 1200 + 112 = 1312 ms, so the flash and
  // the count run one after the other.
  EXPECT_EQ(m.Now() - start, 1200u + 8u * 14u);
  EXPECT_EQ(s.Credits, 360 + 8);
}

}  // namespace
