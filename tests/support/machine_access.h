#pragma once
// The door to a machine's insides for tests that set up a situation by writing its state or that
// call one of its procedures directly: the machine itself exposes its state read-only and only
// the calls its hosts make.
#include "machine/machine.h"

class MachineTestAccess {
 public:
  explicit MachineTestAccess(SlotMachine& machine) : machine_(machine) {}
  MachineState& State() { return machine_.state_; }
  // The host the machine calls, for tests of what each call shows or sounds there.
  MachineHost& Host() { return machine_.host_; }

  // The procedures tests call by the game's names.
  void RunRoleLottery() { machine_.RunRoleLottery(); }
  void ChooseNoticeLevel() { machine_.ChooseNoticeLevel(); }
  void RefreshReelWindow() { machine_.RefreshReelWindow(); }
  void PlanOrdinaryStop(int r) { machine_.PlanOrdinaryStop(r); }
  void PlanJacStop(int r) { machine_.PlanJacStop(r); }
  void EvaluateResult() { machine_.EvaluateResult(); }
  void StartReg() { machine_.StartReg(); }
  void NoticeFlash() { machine_.NoticeFlash(); }
  void UpdateHistory(int Mode, int Games, int Kind, int Net) { machine_.UpdateHistory(Mode, Games, Kind, Net); }

 private:
  SlotMachine& machine_;
};

namespace testing_support {

MachineState& StateOf(SlotMachine& machine);
inline MachineTestAccess ProceduresOf(SlotMachine& machine) { return MachineTestAccess(machine); }

}  // namespace testing_support

using testing_support::ProceduresOf;
using testing_support::StateOf;
