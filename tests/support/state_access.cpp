/*
 * Reaches the form's own machine, and through it the machine's state.
 */
#include "tests/support/state_access.h"

namespace testing_support {

SlotMachine& MachineOf(TForm1& form) { return form.machine_; }
MachineState& StateOf(TForm1& form) { return StateOf(MachineOf(form)); }

}  // namespace testing_support
