// The fuzzer runs the WAV reader without a window: there is no application to show a message.
#include "toolkit/application.h"

namespace toolkit {

TApplication* CurrentApplication() { return nullptr; }
int TApplication::MessageBox(const std::string&, const std::string&) { return 1; }

}  // namespace toolkit
