#pragma once
// The scripted presses a machine refused, and why. The machine is only looked at: a press is
// judged from the machine's state just before its key handler takes it.
#include <optional>
#include <string>
#include <vector>

#include "sim/input_script.h"
#include "sim/keys.h"

struct MachineState;

namespace sim {

struct RefusedPress {
  ScriptedKey press;
  std::string reason;
  long long run = 0;
};

// Why the machine in its present state ignores a press of `key`; nullopt when it takes it. The
// machine's own acceptance rules, the ones its key handlers ask.
std::optional<std::string> RefusalReason(const MachineState& machine, Key key);

// Follows one run's scripted presses into the machine's key handler.
class PressWatcher {
 public:
  explicit PressWatcher(const InputScript& script) : script_(script) {}

  // When the run is over: the presses that never reached the key handler, other than the
  // `still_queued` last ones the run ended before, were swallowed by a disabled window.
  void Finish(size_t still_queued);

  // Judges a key just before the machine takes it.
  void Delivered(const MachineState& machine, Key key);

  const std::vector<RefusedPress>& Refused() const { return refused_; }

 private:
  const InputScript& script_;
  size_t next_ = 0;  // the first press not yet delivered
  std::vector<RefusedPress> refused_;
};

}  // namespace sim
