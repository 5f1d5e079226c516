#pragma once
// The door to a form's machine, its state and its procedures, for tests and benchmarks that set up
// a situation by writing the state or calling a procedure directly: the form exposes its machine
// read-only.
#include "form/unit1.h"
#include "tests/support/machine_access.h"

namespace testing_support {

MachineState& StateOf(TForm1& form);
// SlotMachine& MachineOf(TForm1& form) is declared with the form.

}  // namespace testing_support

using testing_support::MachineOf;
using testing_support::StateOf;  // both overloads
