#pragma once
// --replay SUMMARY.json: a simulation played again from its --json summary alone, with the
// settings it echoes and the key script it keeps.
#include <optional>
#include <string>

#include "sim/options.h"
#include "sim/report/summary.h"

namespace sim {

struct Replay {
  SettingsEcho settings;              // as the summary holds them
  std::optional<std::string> script;  // the key script's text, when the runs were played from one
};

// Reads the summary at `path`; `given_script` is the text of a key script given with --input.
// Throws std::runtime_error naming the file and the reason when it cannot be played again: not a
// summary of one simulation, a summary of an older build that keeps no key script, a script
// given whose SHA-256 is not the one recorded (or given where none was played), or a script too
// large to have been kept and not given.
Replay ReadReplay(const std::string& path, const std::optional<std::string>& given_script);

// The options with the settings of the summary in their place.
void ApplyReplay(const SettingsEcho& settings, Options& options);

}  // namespace sim
