#pragma once
// The small file in which the game keeps its player's settings and records from one session to
// the next: player.txt in the user's data folder, one key=value a line, written whole when the
// window closes. It is outside input: whatever it holds, a broken or hostile file costs at most
// the values it spoils, never the game.
#include <filesystem>
#include <optional>
#include <string>

#include "app/player_records.h"

struct PlayerFile {
  // The window scale the player chose last (--scale or LUMINARIO_SCALE), if any: a decimal number
  // from 1 up, whole (as older versions wrote it) or not.
  std::optional<double> scale;
  // Speed and Skip as they were when the window last closed.
  std::optional<int> speed, skip;
  PlayerRecords records;
};

// What the lines say. Unknown keys, lines that are not key=value with a decimal value, and values
// out of their range are left out, their setting at its default and their record at 0.
PlayerFile ParsePlayerFile(const std::string& text);
std::string PlayerFileText(const PlayerFile& file);

// Where the file lives; empty when the user has no data folder.
std::filesystem::path PlayerFilePath();

struct LoadedPlayerFile {
  PlayerFile file;
  // A file that is there but cannot be read (a folder, a pipe, far too large, not readable) is
  // left as it is: it may hold records this session cannot see.
  bool replaceable = true;
  // Whether there was a file at all.
  bool found = false;
  // Why the file could not be read, in words; "" when it was read or there was none.
  std::string problem;
};

// Never blocks on a pipe, never reads more than a few kilobytes.
LoadedPlayerFile LoadPlayerFile(const std::filesystem::path& path);
// What to save when the file, read again, holds `saved`: another copy of the game (on another
// display, with the same data folder) may have saved since this one read `loaded`. A setting this
// copy changed is this copy's, one it left is the file's; the records are merged (MergedRecords).
PlayerFile MergedPlayerFile(const PlayerFile& loaded, const PlayerFile& saved, const PlayerFile& now);
// Reads the file again, merges, and writes the whole file or leaves the old one; returns why it
// failed, or "". A file that cannot be read now is left alone, as at the start.
std::string SavePlayerFile(const std::filesystem::path& path, const PlayerFile& loaded, const PlayerFile& now);
