#pragma once
// A machine on a host that shows and sounds nothing, for tests of the machine's own procedures:
// its clock starts at 1000 and moves only by the machine's pauses and waits; no timer ticks and no
// input arrive on their own (a test calls the machine for them).
#include <cstdint>
#include <string>

#include "machine/machine.h"
#include "tests/support/machine_access.h"

namespace testing_support {

class QuietHost final : public MachineHost {
 public:
  uint32_t Now() override { return now_; }
  void Pause(uint32_t ms) override { now_ += ms; }
  void WaitUntil(uint32_t deadline) override {
    if (static_cast<int32_t>(deadline - now_) > 0) now_ = deadline;
  }
  void LetThroughAndPause(int times, uint32_t ms) override { now_ += static_cast<uint32_t>(times) * ms; }
  bool Terminated() override { return closed_; }
  void HoldInput(bool) override {}
  void DiscardKeys() override {}
  bool ShowClosingMessage(const std::string&) override { return true; }
  void CloseMachine() override { closed_ = true; }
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

 private:
  uint32_t now_ = 1000;
  bool closed_ = false;
};

// A started machine, seed 1 unless the settings say otherwise, on a quiet host.
class QuietMachine {
 public:
  explicit QuietMachine(MachineObserver* observer = nullptr, MachineSettings settings = {.seed = 1})
      : machine_(host_, settings, observer) {
    machine_.Start();
  }
  SlotMachine& machine() { return machine_; }
  MachineState& state() { return StateOf(machine_); }
  QuietHost& host() { return host_; }

 private:
  QuietHost host_;
  SlotMachine machine_;
};

}  // namespace testing_support
