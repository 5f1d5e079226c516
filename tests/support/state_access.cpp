#include "tests/support/state_access.h"

class MachineTestAccess {
 public:
  static MachineState& State(SlotMachine& machine) { return machine.state_; }
};

namespace testing_support {

SlotMachine& MachineOf(TForm1& form) { return form.machine_; }
MachineState& StateOf(SlotMachine& machine) { return MachineTestAccess::State(machine); }
MachineState& StateOf(TForm1& form) { return StateOf(MachineOf(form)); }

}  // namespace testing_support
