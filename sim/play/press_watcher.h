#pragma once
// The scripted presses a machine refused, and why. The machine is only looked at: a press is
// judged from the machine's state just before its key handler takes it.
#include <optional>
#include <string>
#include <vector>

#include "sim/play/input_script.h"
#include "sim/play/keys.h"

struct MachineState;

namespace sim {

struct RefusedPress {
  ScriptedKey press;
  const char* reason;  // the machine's own words, which outlive every run
  long long run = 0;
};

// Why the machine in its present state ignores a press of `key`; nullptr when it takes it. The
// machine's own acceptance rules, the ones its key handlers ask.
const char* RefusalReason(const MachineState& machine, Key key);

// Follows one run's scripted presses into the machine's key handler. It counts the refused ones,
// and lists them only when asked to (a long script may have millions).
class PressWatcher {
 public:
  PressWatcher(const InputScript& script, bool list) : script_(script), list_(list) {}

  // When the run is over: the presses that never reached the key handler, other than the
  // `still_queued` last ones the run ended before, were swallowed by a disabled window.
  void Finish(size_t still_queued);

  // Judges a key just before the machine takes it.
  void Delivered(const MachineState& machine, Key key);

  long long RefusedCount() const { return refused_count_; }
  // The refused presses, in the order the machine met them (empty unless listed), handed over.
  std::vector<RefusedPress> TakeRefused() { return std::move(refused_); }

 private:
  void Refuse(const ScriptedKey& press, const char* reason);

  const InputScript& script_;
  bool list_;
  size_t next_ = 0;  // the first press not yet delivered
  long long refused_count_ = 0;
  std::vector<RefusedPress> refused_;
};

}  // namespace sim
