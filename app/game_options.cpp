#include "app/game_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "command_line/command_line.h"
#include "machine/key_table.h"

namespace {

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

ParsedGameOptions ParseGameOptions(int argc, const char* const argv[], const char* scale_env) {
  ParsedGameOptions parsed;
  GameOptions& o = parsed.options;
  if (scale_env != nullptr && *scale_env != '\0') {
    o.scale = scale_env;
    o.scale_source = "LUMINARIO_SCALE";
  }
  CLI::App app("Plays the pachislot machine Luminario in a window.",
               command_line::ProgramName(argc, argv, "luminario"));
  command_line::SetUp(app, "[OPTION]...", "luminario " LUMINARIO_VERSION);
  app.footer("Keys: " + keys::Label(keys::OfInput(Input::Lever)) + " lever, " +
             keys::Labels({Input::Stop1, Input::Stop2, Input::Stop3}, " ") + " stop buttons, " +
             keys::Label(keys::OfInput(Input::DataPanel)) + " data panel, " +
             keys::Label(keys::OfInput(Input::AutoMode)) + " auto mode, " + keys::Label(keys::OfInput(std::nullopt)) +
             " quit;\n"
             "F1 how to play, every key and the records, F11 full screen, S sound off and on.");
  CLI::Option* assets = app.add_option("--assets", o.assets_dir,
                                       "the folder holding g01.bmp and w01.wav ... w13.wav (default: the current "
                                       "folder, else the installed data folder)")
                            ->option_text("DIR");
  // A scale that cannot be used is no error of the command line: the window says so and uses the
  // one that fits the screen.
  app.add_option_function<std::string>(
         "--scale",
         [&o](const std::string& scale) {
           o.scale = scale;
           o.scale_source = "--scale";
         },
         "show the machine N times its size (1, 1.5, 2 ...; default: the largest that fits the screen's "
         "height with the title bar, or the one chosen last time; also LUMINARIO_SCALE)")
      ->option_text("N");
  app.add_flag("--mute", o.mute, "start with the sound off");
  std::optional<command_line::Stop> stop = command_line::Parse(app, argc, argv);
  if (!stop && assets->count() > 0) {
    if (o.assets_dir.empty())
      stop = command_line::UsageError(app, "option '--assets' needs a folder, not an empty name");
    else if (const std::string problem = AssetFolderProblem(o.assets_dir); !problem.empty())
      stop = command_line::UsageError(app, "--assets: " + problem);
  }
  if (stop) {
    parsed.exit_status = stop->status;
    parsed.message = std::move(stop->text);
  }
  return parsed;
}
