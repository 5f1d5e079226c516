// The player's inputs: the lever, the stop buttons, the bonus keys, auto mode, the data panel and
// the two settings.
#include "machine/machine.h"
#include "machine/symbol_ticks.h"
#include "machine/timed_rules.h"

void SlotMachine::Press(Input input) {
  switch (input) {
    case Input::Lever:
      // Auto mode pulls the lever in every frame while the reels rest, most often before the
      // lever is ready: the refusal is a few tests, and the game's start is apart from it.
      if (!LeverRefusal(state_)) StartGame();
      return;
    case Input::Stop1: PressStopButton(0); return;
    case Input::Stop2: PressStopButton(1); return;
    case Input::Stop3: PressStopButton(2); return;
    case Input::BigFlagKey:
    case Input::RegFlagKey:
      // Hands out or takes back a held bonus.
      if (BonusKeyRefusal(state_)) return;
      if (input == Input::BigFlagKey)
        state_.Flags.big = !state_.Flags.big;
      else
        state_.Flags.reg = !state_.Flags.reg;
      host_.Play(Cue::Toggle);
      return;
    case Input::AutoMode:
      state_.AutoMode = !state_.AutoMode;
      host_.Play(Cue::Toggle);
      host_.ShowReadout(Readout::AutoMode);
      return;
    case Input::DataPanel:
      host_.ShowControl(Control::DataButton, true);
      host_.Play(Cue::DataButton);
      state_.DataPanelShown = !state_.DataPanelShown;
      host_.ShowReadout(Readout::DataPanel);
      return;
    case Input::Speed:
    case Input::Skip:
      // The settings come with their value: SetSpeed and SetSkip.
      return;
  }
}

void SlotMachine::ReleaseDataButton() { host_.ShowControl(Control::DataButton, false); }

void SlotMachine::SetSpeed(int speed) {
  state_.SpeedLevel = speed;
  host_.ShowReadout(Readout::Speed);
}

void SlotMachine::SetSkip(int skip) {
  state_.SkipLevel = skip;
  host_.ShowReadout(Readout::Skip);
}

// The press only marks the reel; the frame loop plans its stop at the reel's next symbol boundary.
void SlotMachine::PressStopButton(int r) {
  if (StopRefusal(state_, r)) return;

  state_.Reels[r].StopRequested = true;
  state_.SymbolTicks = symbol_ticks::kAfterStopPress;
  if (host_.ShowsPictures())
    for (int reel = 0; reel < 3; ++reel) host_.ShowControl(StopButtonOf(reel), false);

  // NoticeCount still counts the reels that rested before this one.
  if (timed_rules::NoticeDue(state_)) host_.Play(Cue::NoticeStop);
  if (state_.InJacGame()) host_.Play(Cue::NoticeStop);
  if (state_.NoticeCount == state_.NoticeLevel && !state_.InJacGame()) host_.Play(Cue::ReelStop);
}
