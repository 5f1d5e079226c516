// The bonus history: one row per bonus, the last nine shown, newest lowest. The machine keeps the
// row; its host draws each change.
#include "machine/machine.h"

namespace {

constexpr int kLastRow = 8;

}  // namespace

void SlotMachine::UpdateHistory(int Mode, int Games, int Kind, int Net) {
  HistoryChange change{HistoryChange::Kind::Redraw};
  switch (Mode) {
    case kHistoryStartRow: change = {HistoryChange::Kind::StartRow, state_.HistoryRow, Games, Kind, 0, false}; break;
    case kHistoryNet: change = {HistoryChange::Kind::Net, state_.HistoryRow, 0, 0, Net, false}; break;
    case kHistoryAdvance: {
      // The first bonus of a run takes row 0 itself.
      bool scrolled = false;
      if (state_.HistoryStarted) {
        state_.HistoryRow += 1;
        if (state_.HistoryRow > kLastRow) {
          state_.HistoryRow = kLastRow;
          scrolled = true;
        }
      }
      change = {HistoryChange::Kind::Advance, state_.HistoryRow, 0, 0, 0, scrolled};
      break;
    }
    default: change.row = state_.HistoryRow; break;
  }
  state_.HistoryStarted = true;
  host_.ShowHistory(change);
}
