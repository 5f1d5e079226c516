#include "tests/support/machine_access.h"

class MachineTestAccess {
 public:
  static MachineState& State(SlotMachine& machine) { return machine.state_; }
};

namespace testing_support {

MachineState& StateOf(SlotMachine& machine) { return MachineTestAccess::State(machine); }

}  // namespace testing_support
