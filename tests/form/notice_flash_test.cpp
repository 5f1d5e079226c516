// The notice flash: its three patterns, step by step with their waits, and which pattern may play.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/form/result_fixture.h"

using namespace result_fixture;
using testing_support::Machine;

namespace {

// The pattern the flash chooses from the generator's next draws.
int ChosenPattern(uint64_t state, bool bonus_held) {
  RandomGenerator g;
  g.SetState(state);
  if (bonus_held) {
    // With a bonus held, 8 or 9 out of 0 to 9 gives pattern 0, about 20%. The rest draw again: 1
    // to 9 gives pattern 1, about 72%, and 0 gives pattern 2, about 8%.
    if (g.RandomInt(10) > 7) return 0;
    return g.RandomInt(10) > 0 ? 1 : 2;
  }
  return g.RandomInt(15) == 0 ? 1 : 2;
}

// Tries states upward from 1 and returns the first that fits. It never returns for a pattern that
// cannot come up, such as 0 without a bonus.
uint64_t StateChoosing(int pattern, bool bonus_held) {
  for (uint64_t state = 1;; ++state)
    if (ChosenPattern(state, bonus_held) == pattern) return state;
}

struct Step {
  std::string looks;  // the nine cells while the step waits
  uint32_t wait_ms;
  friend bool operator==(const Step&, const Step&) = default;
};

void PrintTo(const Step& s, std::ostream* os) { *os << s.looks << " " << s.wait_ms << "ms"; }

// Ends with one dark step of 200 ms after the repeats: two rounds of four 300 ms steps make nine
// steps and 2600 ms.
std::vector<Step> Repeated(int times, const std::vector<Step>& steps) {
  std::vector<Step> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), steps.begin(), steps.end());
  all.push_back({"DDDDDDDDD", 200});
  return all;
}

// Plays the flash on dimmed reels; returns its steps as seen at each wait.
std::vector<Step> Flash(Machine& m) {
  TForm1& f = m.form();
  for (int r = 0; r < 3; ++r) f.DrawReelDim(r);
  std::vector<Step> steps;
  uint64_t last = 0;
  m.app().OnBeforeSleep = [&] {
    const uint64_t now = m.clock().Elapsed();
    // A step's wait is known only when the next sleep begins, so it is filled in one call late,
    // from the clock's advance.
    if (!steps.empty()) steps.back().wait_ms = static_cast<uint32_t>(now - last);
    steps.push_back({CellLooks(m), 0});
    last = now;
  };
  ProceduresOf(MachineOf(f)).NoticeFlash();
  // The callback holds references to this function's locals, so it must be gone before they are.
  m.app().OnBeforeSleep = nullptr;
  // No later sleep closes the last step; its wait is measured once the flash has returned.
  if (!steps.empty()) steps.back().wait_ms = static_cast<uint32_t>(m.clock().Elapsed() - last);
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
    Machine m;
    TForm1& f = m.form();
    // Must agree with the true given to StateChoosing, or the state found would lead to another
    // pattern.
    StateOf(f).Flags.big = true;
    StateOf(f).Random.SetState(StateChoosing(c.pattern, true));
    EXPECT_EQ(Flash(m), c.steps) << "pattern " << c.pattern;
    EXPECT_EQ(CellLooks(m), "LLLLLLLLL") << "pattern " << c.pattern;
  }
}

TEST(NoticeFlash, TheLongPatternNeedsABonusHeld) {
  Machine m;
  TForm1& f = m.form();
  // 2.6 s for pattern 0, 1.4 s for pattern 1, 1.2 s for pattern 2.
  const auto duration = [&] {
    const uint64_t start = m.clock().Elapsed();
    ProceduresOf(MachineOf(f)).NoticeFlash();
    return m.clock().Elapsed() - start;
  };
  std::map<uint64_t, int> without, with;
  for (int i = 0; i < 300; ++i) ++without[duration()];
  StateOf(f).Flags.reg = true;
  for (int i = 0; i < 300; ++i) ++with[duration()];
  // Asked with count, because operator[] would add the missing key.
  EXPECT_EQ(without.count(2600), 0u);
  EXPECT_GT(without[1400], 0);
  EXPECT_GT(without[1200], without[1400]);
  // The two durations account for all 300 runs, so no other length occurred.
  EXPECT_EQ(without[1400] + without[1200], 300);
  EXPECT_GT(with[2600], 0);
  // By the odds in ChosenPattern, about 216 runs against 60.
  EXPECT_GT(with[1400], with[2600]);
  EXPECT_GT(with[1200], 0);
  EXPECT_EQ(with[2600] + with[1400] + with[1200], 300);
}

TEST(NoticeFlash, PlaysBeforeTheCountInAGameWithNoticeThree) {
  Machine m;
  TForm1& f = m.form();
  StateOf(f).Flags.reg = true;
  StateOf(f).Random.SetState(StateChoosing(2, true));
  RestOn(f, Picture("XEB", "XEB", "EEE"));
  StateOf(f).NoticeLevel = 3;
  const uint64_t start = m.clock().Elapsed();
  ProceduresOf(MachineOf(f)).EvaluateResult();
  // Pattern 2 lasts 5 * 200 + 200 = 1200 ms, then the 8 credits take 14 ms each: 1312 ms in all.
  EXPECT_EQ(m.clock().Elapsed() - start, 1200u + 8u * 14u);
  EXPECT_EQ(StateOf(f).Credits, 360 + 8);
}

}  // namespace
