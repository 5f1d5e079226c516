#pragma once
// The game's icon files (layout/icon_files.h), read from the assets folder for the window.
#include <string>
#include <vector>

#include "platform/window_identity.h"

struct WindowIcons {
  std::vector<platform::WindowIcon> icons;  // smallest first
  // One line for each icon file there is but cannot be used (naming the file and why), for the
  // player: the window goes without that icon. A missing file is no problem.
  std::vector<std::string> problems;
};

// Every icon file of the folder that is a PNG picture no larger than the icon its name gives. The
// picture's size is read from its header before any pixel is decoded.
WindowIcons LoadWindowIcons(const std::string& dir);
