// The one door to a form's machine state for tests and benchmarks that set up a situation by
// writing it: the form itself exposes its machine read-only.
#include "form/unit1.h"

namespace testing_support {

MachineState& StateOf(TForm1& form) { return form.machine_; }

}  // namespace testing_support
