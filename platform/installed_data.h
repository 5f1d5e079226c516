#pragma once
// Where an installed copy keeps its pictures and sounds, found from the program's own place so
// that a staged install (DESTDIR) or an unpacked package works the same as the final one:
// PREFIX/share/luminario beside PREFIX/bin (make install), or PREFIX/share/games/luminario beside
// PREFIX/games (the Debian package: /usr/games and /usr/share/games/luminario).
#include <filesystem>

inline std::filesystem::path InstalledDataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path bin = program.parent_path();
  const std::filesystem::path share = bin.parent_path() / "share";
  return bin.filename() == "games" ? share / "games" / "luminario" : share / "luminario";
}
