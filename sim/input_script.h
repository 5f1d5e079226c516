#pragma once
// A key script: the presses a player makes, each at a virtual time since the run began.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "sim/keys.h"

namespace sim {

struct ScriptedKey {
  uint32_t time_ms;  // virtual milliseconds since the run began
  Key key;
  int line = 0;       // its line in the script, from 1; 0 when not read from a file
};

using InputScript = std::vector<ScriptedKey>;

// The key of a script name (space b n m q w a v esc, any case); nullopt for other names.
std::optional<Key> KeyOfName(const std::string& name);

// The name of a key as a script writes it (space, esc, b ...).
std::string NameOfKey(Key key);

// One press a line, "T KEY"; blank lines and lines starting with # are skipped. Throws
// std::runtime_error naming the line (quoted cut to a readable length) on a malformed one.
InputScript ParseInputScript(std::istream& in, const std::string& source_name);
// As ParseInputScript; a file that cannot be read, is not a regular file, or holds no press at
// all is an error too.
InputScript LoadInputScript(const std::string& path);

}  // namespace sim
