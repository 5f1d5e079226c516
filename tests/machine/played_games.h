#pragma once
// Games ending on a nine-cell picture of the reels at rest, and an observer that records the
// machine's results, bonus transitions and run ends in order: for the tests of results and
// bonuses, on the machine and in the window.
#include <string>
#include <utility>
#include <vector>

#include "machine/machine_observer.h"
#include "machine/machine_state.h"
#include "machine/pay_lines.h"
#include "machine/value_names.h"
#include "tests/machine/cell_pictures.h"
#include "tests/support/recording_machine.h"

namespace played_games {

using cell_pictures::BigLine;
using cell_pictures::Flags;
using cell_pictures::JacWin;
using cell_pictures::NoWin;
using cell_pictures::Picture;
using cell_pictures::RegLine;
using cell_pictures::ReplayLine;
using cell_pictures::SymbolOf;

// The reels rest showing these cells, and the game waits for its evaluation.
inline void RestOn(MachineState& s, const rules::Cells& cells) {
  for (int r = 0; r < 3; ++r) {
    for (int row = 0; row < 3; ++row) s.ReelWindow[r][2 - row] = cells[rules::CellIndex(r, row)];
    s.Reels[r].Stopped = true;
    s.Reels[r].StopRequested = false;
  }
  s.ResultDone = false;
}

// A game ending on these cells, as the lever leaves it, waiting for its evaluation.
inline void EndGameOn(MachineState& s, const rules::Cells& cells) {
  s.LastPayout = 99;
  s.LineFlashOn = false;
  s.WinCells = {};
  s.WinCellsDrawn = {};
  s.NoticeLevel = 0;
  RestOn(s, cells);
}

// One game ending on these cells, evaluated by the frame loop.
inline void Play(testing_support::RecordingMachine& m, const rules::Cells& cells) {
  EndGameOn(m.state(), cells);
  m.machine().RunFrame();
}

// Records "result 15", "big_start", "end game_over" ... in the order the machine reports them.
class Recorder final : public MachineObserver {
 public:
  std::vector<std::string> events;
  bool result_done_at_result = false;

  void OnResult(const MachineSnapshot& f, int payout) override {
    result_done_at_result = f.ResultDone;
    events.push_back("result " + std::to_string(payout));
  }
  void OnBonus(const MachineSnapshot&, BonusTransition what) override {
    events.emplace_back(BonusTransitionName(what));
  }
  void OnEnd(const MachineSnapshot&, RunEnd reason) override {
    events.push_back(reason == RunEnd::GameOver ? "end game_over" : reason == RunEnd::Thanks ? "end thanks" : "end");
  }
  // The events since the last call.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

}  // namespace played_games
