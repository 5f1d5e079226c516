/*
 * Answers whether an input would be taken now and puts a refusal into words. RefusalOf only routes
 * each input to its inline rule in the header and changes nothing, so asking is free of side
 * effects; RefusalText turns the reason it returns into a string literal that callers need not
 * free.
 */
#include "machine/input.h"

std::optional<Refusal> RefusalOf(const MachineState& machine, Input input) {
  switch (input) {
    case Input::Lever: return LeverRefusal(machine);
    case Input::Stop1: return StopRefusal(machine, 0);
    case Input::Stop2: return StopRefusal(machine, 1);
    case Input::Stop3: return StopRefusal(machine, 2);
    case Input::BigFlagKey:
    case Input::RegFlagKey: return BonusKeyRefusal(machine);
    // Named one by one without a default, so a compiler that checks enum switches can point out a
    // newly added input.
    case Input::AutoMode:
    case Input::DataPanel:
    case Input::Speed:
    case Input::Skip: return std::nullopt;
  }
  return std::nullopt;
}

const char* RefusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::LeverWhileReelTurns: return "lever while a reel turns";
    case Refusal::LeverTooSoon: return "lever too soon after the last reel stopped";
    case Refusal::LeverWithoutMedals: return "lever without medals to bet";
    case Refusal::LeverWhileResultPaid: return "lever while the last result is paid";
    case Refusal::StopOfReelAtRest: return "stop button of a reel at rest";
    case Refusal::StopWhileReelSlides: return "stop button while a reel slides to its stop";
    case Refusal::StopTooSoon: return "stop button too soon after the lever or the last stop";
    case Refusal::BonusKeyDuringBonus: return "bonus flag key during a bonus";
  }
  // Reached only by a value outside the enum.
  return "";
}
