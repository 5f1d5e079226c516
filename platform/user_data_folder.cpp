/*
 * Picks the folder from the environment, XDG_DATA_HOME before HOME, without creating it.
 */
#include "platform/user_data_folder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path UserDataFolder() {
  // An empty value fails too: its first character is the terminator.
  const auto absolute = [](const char* value) { return value != nullptr && value[0] == '/'; };
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); absolute(data_home))
    return std::filesystem::path(data_home) / "luminario";
  if (const char* home = std::getenv("HOME"); absolute(home))
    return std::filesystem::path(home) / ".local" / "share" / "luminario";
  return {};
}

}  // namespace platform
