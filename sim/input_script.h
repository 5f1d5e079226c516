#pragma once
// A key script: the presses a player makes, each at a virtual time since the run began.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/keys.h"

namespace sim {

struct ScriptedKey {
  uint32_t time_ms;  // virtual milliseconds since the run began
  toolkit::WORD key;  // virtual key code
};

using InputScript = std::vector<ScriptedKey>;

// The key of a script name (space b n m q w a v esc, any case); nullopt for other names.
std::optional<toolkit::WORD> KeyOfName(const std::string& name);

// One press a line, "T KEY"; blank lines and lines starting with # are skipped. Throws
// std::runtime_error naming the line on a malformed one.
InputScript ParseInputScript(std::istream& in, const std::string& source_name);
InputScript LoadInputScript(const std::string& path);

}  // namespace sim
