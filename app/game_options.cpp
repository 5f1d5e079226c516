#include "app/game_options.h"

#include <getopt.h>

#include <filesystem>

namespace {

enum Option : int { kAssets = 1000, kScale, kHelp, kVersion };

std::string HelpText(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Plays the pachislot machine Luminario in a window.\n\n"
         "  --assets DIR   the folder holding g01.bmp and w01.wav ... w13.wav\n"
         "                 (default: the current folder)\n"
         "  --scale N      show the machine N times its size (1, 2, 3 ...; default: the\n"
         "                 largest that fits the screen comfortably; also LUMINARIO_SCALE)\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n\n"
         "Keys: Space lever, B N M stop buttons, V data panel, A auto mode, Esc quit.\n";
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
                          {"help", no_argument, nullptr, kHelp},
                          {"version", no_argument, nullptr, kVersion},
                          {nullptr, 0, nullptr, 0}};
  optind = 0;  // a fresh scan, so the parser can be used more than once
  opterr = 0;
  int c;
  while ((c = getopt_long(argc, argv, ":", longs, nullptr)) != -1) {
    switch (c) {
      case kAssets: o.assets_dir = optarg; break;
      case kScale:
        o.scale = optarg;
        o.scale_source = "--scale";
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
  if (!o.assets_dir.empty() && !std::filesystem::is_directory(o.assets_dir))
    return fail("--assets: there is no folder '" + o.assets_dir + "'");
  return parsed;
}
