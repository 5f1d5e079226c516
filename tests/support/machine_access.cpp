/*
 * Hands out a reference into the machine itself, so writes change its live state.
 */
#include "tests/support/machine_access.h"

namespace testing_support {

MachineState& StateOf(SlotMachine& machine) { return MachineTestAccess(machine).State(); }

}  // namespace testing_support
