// The end of a run at its limits: the closing sounds with input held, then the message; OK closes
// the machine.
#include "machine/machine.h"

namespace {

constexpr int kClosingFanfares = 5;
constexpr int kClosingFanfareMs = 400;

}  // namespace

void SlotMachine::EndOfRun(const std::string& text, RunEnd reason) {
  host_.HoldInput(true);
  host_.Stop(Cue::JacMusic);
  host_.Stop(Cue::BigMusic);
  for (int i = 0; i < kClosingFanfares; ++i) {
    host_.Play(Cue::BonusFanfare);
    host_.Pause(kClosingFanfareMs);
  }
  host_.Stop(Cue::BonusFanfare);
  // Keys typed during the closing sounds must not reach the game once input is taken again.
  host_.DiscardKeys();
  host_.HoldInput(false);

  if (observer_) observer_->OnEnd(Snapshot(), reason);
  if (host_.ShowClosingMessage(text)) host_.CloseMachine();
}
