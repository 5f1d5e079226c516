#pragma once
// A key script: the presses a player makes, each at a virtual time since the run began.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "sim/play/keys.h"

namespace sim {

struct ScriptedKey {
  uint32_t time_ms;  // virtual milliseconds since the run began
  Key key;
  int line = 0;  // its line in the script, from 1; 0 when not read from a file
};

using InputScript = std::vector<ScriptedKey>;

// The key of a script name in the machine's key table (space, b ..., any case); nullopt for other names.
std::optional<Key> KeyOfName(const std::string& name);

// The name of a key as a script writes it (space, esc, b ...).
std::string NameOfKey(Key key);

// The longest time a script may give: the machine's clock counts in signed 32 bits.
inline constexpr uint32_t kLatestScriptTime = 0x7FFFFFFF;
// A bound far above any script written by hand or generated for a run (about ten million lines).
// The text is read whole, once, and let go once its presses are read.
inline constexpr size_t kLargestInputScript = 256u << 20;
// The presses are what stays in memory, once for all runs and threads: at most 256 MiB of them
// (some 22 million).
inline constexpr size_t kMostScriptPresses = (256u << 20) / sizeof(ScriptedKey);

// One press a line, "T KEY"; blank lines and lines starting with # are skipped, and so is a UTF-8
// byte order mark at the start. Throws std::runtime_error naming the line (quoted cut to a
// readable length, its control characters escaped) on a malformed one.
InputScript ParseInputScript(std::istream& in, const std::string& source_name);
// As ParseInputScript, from a script's whole text; a script without any press is an error too.
InputScript ParseInputScriptText(const std::string& text, const std::string& source_name);

}  // namespace sim
