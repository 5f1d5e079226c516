#pragma once
// The part of a host that shows no pictures and plays no sound: every picture and sound of the
// machine is let go. The simulator's host and the tests' hosts build on it and keep only time.
#include "machine/machine_host.h"

class SilentHost : public MachineHost {
 public:
  void Play(Cue) override {}
  void Stop(Cue) override {}
  bool ShowsPictures() const override { return false; }
  void ShowReel(int, bool) override {}
  void ShowCell(int, int, bool) override {}
  void ShowStopButtonLit(int) override {}
  void ShowStopButtonsDark() override {}
  void ShowLever(bool) override {}
  void ShowTopPanel(bool) override {}
  void ShowBetLamp(bool) override {}
  void ShowCredits() override {}
  void ShowPayout() override {}
  void ShowBonusCounter() override {}
  void ShowPayoutMedal(int) override {}
  void ClearPayoutMedal() override {}
  void ShowBigLampsStart() override {}
  void ShowJacLampsStart() override {}
  void ShowJacLampsSpent() override {}
  void ShowBigLampsSpentFrom(int) override {}
  void ShowJacLampsSpentFrom(int) override {}
  void ShowAllLampsSpent() override {}
  void ShowBigLamp(int, bool) override {}
  void ShowHistory(const HistoryChange&) override {}
  void ShowPlayGames() override {}
  void ShowTotalGames() override {}
  void ShowBigCount() override {}
  void ShowRegCount() override {}
  void ShowAutoMode() override {}
  void ShowDataPanel() override {}
  void ShowDataButton(bool) override {}
  void ShowSpeed() override {}
  void ShowSkip() override {}
};
