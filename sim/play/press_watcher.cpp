#include "sim/play/press_watcher.h"

#include "machine/input.h"

namespace sim {
namespace {

constexpr const char* kSwallowed = "typed while the window was disabled (the run was ending)";

}  // namespace

const char* RefusalReason(const MachineState& machine, Key key) {
  // The inputs of the window's key table; Esc, which closes the machine, is never refused.
  const keys::Binding* binding = keys::OfCode(key);
  if (!binding || !binding->input) return nullptr;
  if (const std::optional<Refusal> refusal = RefusalOf(machine, *binding->input)) return RefusalText(*refusal);
  return nullptr;
}

void PressWatcher::Delivered(const MachineState& machine, Key key) {
  // Presses reach the handler in the script's order; one passed over never reached it.
  size_t at = next_;
  while (at < script_.size() && script_[at].key != key) ++at;
  if (at == script_.size()) return;  // not a scripted press
  for (; next_ < at; ++next_) Refuse(script_[next_], kSwallowed);
  if (const char* why = RefusalReason(machine, key)) Refuse(script_[at], why);
  next_ = at + 1;
}

void PressWatcher::Finish(size_t still_queued) {
  const size_t undelivered = script_.size() - next_;
  const size_t swallowed = undelivered > still_queued ? undelivered - still_queued : 0;
  for (size_t i = 0; i < swallowed; ++i) Refuse(script_[next_ + i], kSwallowed);
  next_ = script_.size();
}

void PressWatcher::Refuse(const ScriptedKey& press, const char* reason) {
  ++refused_count_;
  if (list_) refused_.push_back({press, reason});
}

}  // namespace sim
