#pragma once
// Where an installed copy keeps its pictures and sounds: PREFIX/share/luminario beside the
// program's PREFIX/bin, found from the program's own place so that a staged install (DESTDIR)
// works the same as the final one.
#include <filesystem>

inline std::filesystem::path InstalledDataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "share" / "luminario";
}
