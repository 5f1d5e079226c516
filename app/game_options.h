#pragma once
// The game's command line: where its pictures and sounds are, how large to show the machine, and
// whether it starts muted.
#include <optional>
#include <string>

struct GameOptions {
  // The folder holding g01.bmp and the sound files, one that can be read; empty: not given, so
  // the current folder or else the installed data folder.
  std::string assets_dir;
  // The scale asked for (--scale, else LUMINARIO_SCALE) as written; empty: chosen to fit the screen.
  std::string scale;
  std::string scale_source;  // "--scale" or "LUMINARIO_SCALE", for messages
  // Start with the sound off (S turns it on).
  bool mute = false;
};

struct ParsedGameOptions {
  GameOptions options;
  // Set when the program should stop at once (--help, --version, or an error) with this status.
  std::optional<int> exit_status;
  std::string message;  // the text to print: on standard output for status 0, else standard error
};

// GNU-style options (--assets DIR or --assets=DIR). scale_env is LUMINARIO_SCALE's value or null.
ParsedGameOptions ParseGameOptions(int argc, const char* const argv[], const char* scale_env);
