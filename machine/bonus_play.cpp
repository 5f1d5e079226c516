// The bonuses at play: the bonus state machine decides the counters and the transitions; each
// one's fanfare, music, lamps, counters and history row are played here, in their order.
#include "machine/machine.h"
#include "machine/pay_lines.h"

namespace {

// How long a fanfare plays before its music starts, and the gap between a JAC series' music and
// the BIG's.
constexpr int kBigFanfareMs = 1300;
constexpr int kBonusFanfareMs = 700;
constexpr int kMusicGapMs = 60;

}  // namespace

void SlotMachine::StartHistoryRow(HistoryKind kind) {
  UpdateHistory(kHistoryAdvance, 0, 0, 0);
  UpdateHistory(kHistoryStartRow, state_.PlayGames, static_cast<int>(kind), 0);
  state_.BonusNet = kHistoryNetBlank;
  UpdateHistory(kHistoryNet, 0, 0, kHistoryNetBlank);
  state_.BonusNet = 0;
}

void SlotMachine::CountDownBigGames() {
  if (!bonus::CountDownBigGames(state_.Bonus)) return;
  host_.ShowReadout(Readout::BonusCounter);
}

void SlotMachine::StartBig() {
  host_.ShowControl(Control::TopPanel, true);
  host_.Play(Cue::BigFanfare);
  host_.Pause(kBigFanfareMs);
  host_.Play(Cue::BigMusic);
  host_.ShowControl(Control::TopPanel, false);

  host_.ShowLamps(LampRow::Big, 0, bonus::kJacIns, true);

  bonus::StartBig(state_.Bonus);
  host_.ShowReadout(Readout::BonusCounter);

  StartHistoryRow(HistoryKind::Big);

  state_.PlayGames = 0;
  host_.ShowReadout(Readout::PlayGames);
  state_.BigCount += 1;
  host_.ShowReadout(Readout::BigCount);

  state_.Flags.big = false;
  state_.PanelTicks = 0;
  state_.LampTicks = 0;
  state_.BigLampPhase = 0;
  if (observer_) observer_->OnBonus(Snapshot(), BonusTransition::BigStart);
}

void SlotMachine::StartReg() {
  host_.ShowControl(Control::TopPanel, true);
  host_.Play(Cue::BonusFanfare);
  host_.Pause(kBonusFanfareMs);
  host_.Play(Cue::JacMusic);
  host_.ShowControl(Control::TopPanel, false);

  host_.ShowLamps(LampRow::Jac, 0, bonus::kJacWins, true);

  bonus::StartReg(state_.Bonus);
  host_.ShowReadout(Readout::BonusCounter);

  StartHistoryRow(HistoryKind::Reg);

  state_.PlayGames = 0;
  host_.ShowReadout(Readout::PlayGames);
  state_.RegCount += 1;
  host_.ShowReadout(Readout::RegCount);

  state_.Flags.reg = false;
  state_.PanelTicks = 0;
  ShowCenterRow();
  if (observer_) observer_->OnBonus(Snapshot(), BonusTransition::RegStart);
}

void SlotMachine::EnterJac() {
  host_.Stop(Cue::BigMusic);
  host_.Play(Cue::BonusFanfare);
  host_.Pause(kBonusFanfareMs);
  host_.Play(Cue::JacMusic);

  bonus::EnterJac(state_.Bonus);
  host_.ShowReadout(Readout::BonusCounter);

  // The lamp just used and those after it show spent.
  host_.ShowLamps(LampRow::Big, state_.Bonus.jac_ins_left, bonus::kJacIns, false);
  host_.ShowLamps(LampRow::Jac, 0, bonus::kJacWins, true);
  if (observer_) observer_->OnBonus(Snapshot(), BonusTransition::JacIn);
}

void SlotMachine::EvaluateJacGame() {
  MachineState& m = state_;
  m.WinCells = {};
  m.WinCells[1] = m.WinCells[4] = m.WinCells[7] = true;
  m.WinCellsDrawn = {};
  m.LastPayout = 0;
  m.ReplayWon = false;

  const bonus::JacGame game = bonus::PlayJacGame(m.Bonus, rules::IsJacWin(rules::VisibleCells(m.ReelWindow)));
  if (game.won) {
    m.LastPayout = bonus::kJacWinPayout;
    host_.ShowLamps(LampRow::Jac, game.wins_left_after_win, bonus::kJacWins, false);
    m.WinCellsDrawn[1] = m.WinCellsDrawn[4] = m.WinCellsDrawn[7] = true;
  }
  // Through this game's payout count the counter shows the games left of the series, even when the
  // series ends with it.
  host_.ShowReadout(Readout::BonusCounter);
  if (bonus::CloseSpentSeries(m.Bonus)) host_.ShowLamps(LampRow::Jac, 0, bonus::kJacWins, false);
}

void SlotMachine::CheckBonusEnd() {
  // Every end belongs to a running bonus: most frames have none to check.
  if (!state_.InBonus()) return;
    // Each end is checked once, after the ones before it took effect. Unrolled, each end's test is a
    // few comparisons: it runs in every frame of a bonus.
#pragma GCC unroll 4
  for (const bonus::End end : bonus::kEndsInOrder)
    if (bonus::IsDue(end, state_.Bonus)) EndBonus(end);
}

void SlotMachine::EndBonus(bonus::End end) {
  // The end changes no counter that is shown before it below.
  const BonusTransition what = bonus::Apply(end, state_.Bonus);
  switch (end) {
    case bonus::End::RegSeriesOver:
      host_.ShowControl(Control::TopPanel, false);
      ShowReelsLit();
      ShowLampRowsSpent();
      host_.ShowReadout(Readout::BonusCounter);
      host_.Stop(Cue::JacMusic);
      state_.PanelTicks = 0;
      break;
    case bonus::End::JacSeriesOver:
      // The BIG goes on with its ordinary games and their music.
      host_.ShowReadout(Readout::BonusCounter);
      host_.Stop(Cue::JacMusic);
      host_.Pause(kMusicGapMs);
      host_.Play(Cue::BigMusic);
      ShowReelsLit();
      break;
    case bonus::End::LastJacSeriesOver:
    case bonus::End::BigGamesOver:
      ShowLampRowsSpent();
      host_.ShowReadout(Readout::BonusCounter);
      host_.Stop(Cue::JacMusic);
      // By its game count the BIG ends in an ordinary game, whose JAC-in has just started the JAC
      // music: the BIG music stops with it.
      if (end == bonus::End::BigGamesOver) host_.Stop(Cue::BigMusic);
      state_.PanelTicks = 0;
      state_.Flags.big = false;
      break;
  }
  if (observer_) observer_->OnBonus(Snapshot(), what);
}

// Both lamp rows spent, the BIG's row first.
void SlotMachine::ShowLampRowsSpent() {
  host_.ShowLamps(LampRow::Big, 0, bonus::kJacIns, false);
  host_.ShowLamps(LampRow::Jac, 0, bonus::kJacWins, false);
}
