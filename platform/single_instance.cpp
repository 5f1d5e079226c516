// Placeholder until the single-instance lock lands.
#include "platform/single_instance.h"

namespace platform {

SingleInstance::SingleInstance(const std::string&) {}
SingleInstance::~SingleInstance() = default;
bool RaiseWindowByCaption(const std::string&) { return false; }

}  // namespace platform
