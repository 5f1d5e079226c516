#pragma once
// The simulator's messages show outside text escaped, as both programs do.
#include "command_line/terminal_text.h"

namespace sim {

using command_line::EscapedForTerminal;

}  // namespace sim
