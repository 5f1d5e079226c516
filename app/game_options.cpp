#include "app/game_options.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

enum Option : int { kAssets = 1000, kScale, kMute, kHelp, kVersion };

std::string HelpText(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Plays the pachislot machine Luminario in a window.\n\n"
         "  --assets DIR   the folder holding g01.bmp and w01.wav ... w13.wav\n"
         "                 (default: the current folder)\n"
         "  --scale N      show the machine N times its size (1, 2, 3 ...; default: the\n"
         "                 largest that fits the screen comfortably, or the one chosen last\n"
         "                 time; also LUMINARIO_SCALE)\n"
         "  --mute         start with the sound off\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n\n"
         "Keys: Space lever, B N M stop buttons, V data panel, A auto mode, Esc quit;\n"
         "F1 every key and the records, F11 full screen, S sound off and on.\n";
}

// Why `path` cannot be the assets folder, or "" when it can. A path that cannot even be looked at
// (a loop of links, a name too long, a folder on the way that cannot be entered) is named with
// the system's reason.
std::string AssetFolderProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "there is no folder '" + path + "'";
    return "the folder '" + path + "' cannot be used (" + std::strerror(errno) + ")";
  }
  if (!S_ISDIR(info.st_mode)) return "there is no folder '" + path + "'";
  if (::access(path.c_str(), R_OK | X_OK) != 0)
    return "the folder '" + path + "' cannot be read (" + std::strerror(errno) + ")";
  return "";
}

}  // namespace

ParsedGameOptions ParseGameOptions(int argc, char* const argv[], const char* scale_env) {
  ParsedGameOptions parsed;
  GameOptions& o = parsed.options;
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "luminario";
  if (scale_env != nullptr && *scale_env != '\0') {
    o.scale = scale_env;
    o.scale_source = "LUMINARIO_SCALE";
  }
  const auto fail = [&](const std::string& why) {
    parsed.exit_status = 2;
    parsed.message = program + ": " + why + "\nTry '" + program + " --help' for more information.\n";
    return parsed;
  };

  const option longs[] = {{"assets", required_argument, nullptr, kAssets},
                          {"scale", required_argument, nullptr, kScale},
                          {"mute", no_argument, nullptr, kMute},
                          {"help", no_argument, nullptr, kHelp},
                          {"version", no_argument, nullptr, kVersion},
                          {nullptr, 0, nullptr, 0}};
  optind = 0;  // a fresh scan, so the parser can be used more than once
  opterr = 0;
  int c;
  while ((c = getopt_long(argc, argv, ":", longs, nullptr)) != -1) {
    switch (c) {
      case kAssets:
        if (*optarg == '\0') return fail("option '--assets' needs a folder, not an empty name");
        o.assets_dir = optarg;
        break;
      case kScale:
        o.scale = optarg;
        o.scale_source = "--scale";
        break;
      case kMute:
        o.mute = true;
        break;
      case kHelp:
        parsed.exit_status = 0;
        parsed.message = HelpText(program);
        return parsed;
      case kVersion:
        parsed.exit_status = 0;
        parsed.message = "luminario " LUMINARIO_VERSION "\n";
        return parsed;
      case ':': return fail(std::string("option '") + argv[optind - 1] + "' needs an argument");
      default: return fail(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  if (optind < argc) return fail(std::string("unexpected argument '") + argv[optind] + "'");
  if (!o.assets_dir.empty())
    if (const std::string problem = AssetFolderProblem(o.assets_dir); !problem.empty())
      return fail("--assets: " + problem);
  return parsed;
}
