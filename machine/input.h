#pragma once
// The player's inputs as values, and the one rule per input that says whether the machine takes it
// now and, if not, why. The window, the simulator's report of refused presses and its players all
// ask these same functions.
#include <optional>

#include "machine/machine_state.h"
#include "machine/medals.h"
#include "machine/timed_rules.h"

enum class Input { Lever, Stop1, Stop2, Stop3, BigFlagKey, RegFlagKey, AutoMode, DataPanel, Speed, Skip };

enum class Refusal {
  LeverWhileReelTurns,
  LeverTooSoon,
  LeverWithoutMedals,
  LeverWhileResultPaid,
  StopOfReelAtRest,
  StopWhileReelSlides,
  StopTooSoon,
  BonusKeyDuringBonus,
};

// The stop button of reel 0, 1 or 2.
constexpr Input StopInput(int reel) { return reel == 0 ? Input::Stop1 : reel == 1 ? Input::Stop2 : Input::Stop3; }

// The lever and the stop buttons are asked in every frame of auto mode and of the players: their
// rules are kept where the compiler can see them.
inline std::optional<Refusal> LeverRefusal(const MachineState& m) {
  if (!m.AllReelsStopped()) return Refusal::LeverWhileReelTurns;
  if (!timed_rules::LeverReady(m)) return Refusal::LeverTooSoon;
  if (!medals::CanBet(m.Credits, m.ReplayWon)) return Refusal::LeverWithoutMedals;
  // The last game's result must be settled too: the payout count lets input through, and a lever
  // taken then would start a game inside the evaluation of the one before.
  if (!m.ResultDone) return Refusal::LeverWhileResultPaid;
  return std::nullopt;
}

// A stop press only marks its reel; the reel stops at its next symbol boundary.
inline std::optional<Refusal> StopRefusal(const MachineState& m, int reel) {
  if (m.Reels[reel].Stopped) return Refusal::StopOfReelAtRest;
  if (m.AnyReelSliding()) return Refusal::StopWhileReelSlides;
  if (!timed_rules::StopButtonsCounted(m)) return Refusal::StopTooSoon;
  return std::nullopt;
}

// Q and W hand out or take back a held bonus, but never during one.
inline std::optional<Refusal> BonusKeyRefusal(const MachineState& m) {
  if (m.InBonus()) return Refusal::BonusKeyDuringBonus;
  return std::nullopt;
}

// Why the input would be refused now; nothing when the machine takes it. Auto mode, the data panel
// and the two settings are always taken.
std::optional<Refusal> RefusalOf(const MachineState& machine, Input input);
// The reason in words, for the simulator's report.
const char* RefusalText(Refusal refusal);
