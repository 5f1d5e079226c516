#pragma once
// A machine on a host that shows and sounds nothing, for tests of the machine's own procedures:
// its clock starts at 1000 and moves only by the machine's pauses and waits; no timer ticks and no
// input arrive on their own (a test calls the machine for them).
#include <cstdint>
#include <string>

#include "machine/machine.h"
#include "machine/silent_host.h"
#include "tests/support/machine_access.h"

namespace testing_support {

class QuietHost final : public SilentHost {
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

 private:
  QuietHost host_;
  SlotMachine machine_;
};

}  // namespace testing_support
