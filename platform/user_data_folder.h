#pragma once
// The folder in which the game keeps what it remembers of its player: $XDG_DATA_HOME/luminario,
// or ~/.local/share/luminario when XDG_DATA_HOME is not set.
#include <filesystem>

namespace platform {

// Empty when neither XDG_DATA_HOME nor HOME names an absolute folder: nothing is kept then. A
// relative XDG_DATA_HOME is ignored, as the base directory rules ask.
std::filesystem::path UserDataFolder();

}  // namespace platform
