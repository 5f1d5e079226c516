#pragma once
// The door to a machine's state for tests that set up a situation by writing it: the machine
// itself exposes its state read-only.
#include "machine/machine.h"

namespace testing_support {

MachineState& StateOf(SlotMachine& machine);

}  // namespace testing_support

using testing_support::StateOf;
