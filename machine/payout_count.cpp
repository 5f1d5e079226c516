// The payout count: medal by medal, each with its picture, its sound and the counters, letting
// input through between medals.
#include "machine/machine.h"
#include "machine/medals.h"

namespace {

constexpr int kPumpsPerMedal = 14;

}  // namespace

void SlotMachine::PayoutCount() {
  MachineState& m = state_;
  RedrawBigLamps();
  if (m.LastPayout > medals::kMaxPayout) m.LastPayout = medals::kMaxPayout;
  host_.ShowControl(Control::TopPanel, true);

  const int medals = m.LastPayout;
  m.LastPayout = 0;
  int previous_picture = 0;
  for (int i = 1; i <= medals; ++i) {
    // Never the same picture twice in a row; so the first is never picture 0.
    int picture;
    do picture = m.RandomInt(4);
    while (picture == previous_picture);
    previous_picture = picture;
    host_.ShowPayoutMedal(picture);
    host_.Play(Cue::PayoutMedal);

    m.Credits += 1;
    if (m.Credits > medals::kMaxCredits) m.Credits = medals::kMaxCredits;
    m.BonusNet += 1;
    // The game that lines a bonus up still holds its flag: its medals stay off the history row.
    if (m.Bonus.big_active && !m.Flags.big) UpdateHistory(kHistoryNet, 0, 0, m.BonusNet);
    if (m.Bonus.reg_active && !m.Flags.reg) UpdateHistory(kHistoryNet, 0, 0, m.BonusNet);
    m.LastPayout = i;
    host_.ShowReadout(Readout::Payout);
    host_.ShowReadout(Readout::Credits);

    host_.LetThroughAndPause(kPumpsPerMedal, 1);
  }

  m.LineFlashOn = true;
  m.FlashTicks = 0;
  if (!host_.ShowsPictures()) return;

  // The top panel at rest, and the medal's place cleared.
  host_.ShowControl(Control::TopPanel, false);
  host_.ShowPayoutMedal(kNoPayoutMedal);
}
