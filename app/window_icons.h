#pragma once
// The game's icon files (machine/icon_files.h), read from the assets folder for the window.
#include <string>
#include <vector>

#include "platform/window_identity.h"

// Every icon file of the folder that can be read, smallest first; none when there are none.
std::vector<platform::WindowIcon> LoadWindowIcons(const std::string& dir);
