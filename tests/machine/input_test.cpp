// The acceptance of each input: one rule each, which the window, the players and the simulator's
// report of refused presses all ask.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "machine/input.h"

namespace {

// A machine at rest after a settled game, ready for the lever.
MachineState Ready() {
  // Reels are left as MachineState sets them, which is at rest. SymbolTicks is 13 because that is
  // the lowest count at which the lever is taken; 12 is still too soon.
  MachineState m;
  m.Credits = 360;
  m.ResultDone = true;
  m.SymbolTicks = 13;
  return m;
}

// A game whose stop buttons have lit: every reel turns.
MachineState Spinning() {
  MachineState m = Ready();
  for (ReelState& reel : m.Reels) reel.Stopped = false;
  m.ResultDone = false;
  // The lowest count at which a stop is taken: at 10 it is still refused.
  m.SymbolTicks = 11;
  return m;
}

// The machine is a function, so each case builds its own state and can change one field of it. An
// empty refusal means that the input is taken.
struct Case {
  const char* name;
  Input input;
  std::function<MachineState()> machine;
  std::optional<Refusal> refusal;
};

// Most cases break a single rule, so the reason is certain. One breaks two, with no ticks and no
// credit, and fixes the order: the wait is named before the medals. A replay lifts the need for
// medals, so the lever is taken even with 0 credits.
TEST(InputAcceptance, EachInputIsTakenOrRefusedWithItsFirstReason) {
  // clang-format off
  const Case cases[] = {
      {"lever at rest", Input::Lever, Ready, std::nullopt},
      {"lever after a replay without medals", Input::Lever, [] { auto m = Ready(); m.Credits = 0; m.ReplayWon = true; return m; }, std::nullopt},
      {"lever while a reel turns", Input::Lever, [] { auto m = Ready(); m.Reels[1].Stopped = false; return m; }, Refusal::LeverWhileReelTurns},
      {"lever one tick early", Input::Lever, [] { auto m = Ready(); m.SymbolTicks = 12; return m; }, Refusal::LeverTooSoon},
      {"lever with two medals", Input::Lever, [] { auto m = Ready(); m.Credits = 2; return m; }, Refusal::LeverWithoutMedals},
      {"lever while the result is paid", Input::Lever, [] { auto m = Ready(); m.ResultDone = false; return m; }, Refusal::LeverWhileResultPaid},
      {"too soon comes before no medals", Input::Lever, [] { auto m = Ready(); m.SymbolTicks = 0; m.Credits = 0; return m; }, Refusal::LeverTooSoon},
      {"stop of a turning reel", Input::Stop2, Spinning, std::nullopt},
      {"stop of a reel at rest", Input::Stop3, [] { auto m = Spinning(); m.Reels[2].Stopped = true; return m; }, Refusal::StopOfReelAtRest},
      {"stop while another slides", Input::Stop1, [] { auto m = Spinning(); m.Reels[2].StopRequested = true; return m; }, Refusal::StopWhileReelSlides},
      {"stop before the buttons light", Input::Stop1, [] { auto m = Spinning(); m.SymbolTicks = 10; return m; }, Refusal::StopTooSoon},
      {"Q outside a bonus", Input::BigFlagKey, Ready, std::nullopt},
      {"W during a REG", Input::RegFlagKey, [] { auto m = Ready(); m.Bonus.reg_active = true; return m; }, Refusal::BonusKeyDuringBonus},
      {"Q during a BIG", Input::BigFlagKey, [] { auto m = Ready(); m.Bonus.big_active = true; return m; }, Refusal::BonusKeyDuringBonus},
      {"auto mode while the reels turn", Input::AutoMode, Spinning, std::nullopt},
      {"data panel while the reels turn", Input::DataPanel, Spinning, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The rule needs only a state and an input, so no running machine is involved.
    const std::optional<Refusal> refusal = RefusalOf(c.machine(), c.input);
    EXPECT_EQ(refusal, c.refusal) << c.name << ": " << (refusal ? RefusalText(*refusal) : "taken");
  }
}

TEST(InputAcceptance, EveryRefusalSaysWhyInWords) {
  // Walks the reasons by their numbers and takes BonusKeyDuringBonus as the last one. A reason
  // added to Refusal has to stand before it to be covered here.
  for (int r = 0; r <= static_cast<int>(Refusal::BonusKeyDuringBonus); ++r)
    EXPECT_GT(std::string(RefusalText(static_cast<Refusal>(r))).size(), 10u) << r;
}

}  // namespace
