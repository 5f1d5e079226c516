// Program entry: the command line, one copy per desktop, then the machine's window until it closes.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_options.h"
#include "app/player_file.h"
#include "app/player_records.h"
#include "app/shortcut_keys.h"
#include "app/window_icons.h"
#include "command_line/terminal_text.h"
#include "form/unit1.h"
#include "machine/settings.h"
#include "layout/window_layout.h"
#include "platform/hang_up.h"
#include "platform/installed_data.h"
#include "platform/single_instance.h"
#include "sound/sound_device.h"
#include "sound/direct_sound.h"
#include "toolkit/form.h"
#include "toolkit/sdl_backend.h"
#include "toolkit/window_scale.h"

namespace {

// The caption carries the version the build gives the program.
static_assert(std::string_view(kMainCaption).ends_with("Ver." LUMINARIO_VERSION));

// Where the pictures and sounds are read from: the folder named on the command line, else the
// current folder, else (an installed game started from elsewhere) the installed data folder found
// from the program's own place; with the folders that were looked in for the sheet.
struct AssetSearch {
  std::filesystem::path folder;
  std::vector<std::filesystem::path> looked_in;
};

AssetSearch FindAssetFolder(const GameOptions& options) {
  std::error_code error;
  if (!options.assets_dir.empty()) {
    const std::filesystem::path named = std::filesystem::absolute(options.assets_dir, error);
    return {named, {named}};
  }
  AssetSearch search;
  search.folder = std::filesystem::current_path(error);
  search.looked_in.push_back(search.folder);
  if (std::filesystem::exists(search.folder / "g01.bmp", error)) return search;
  const std::filesystem::path installed = InstalledDataFolder();
  if (installed.empty() || installed == search.folder) return search;
  search.looked_in.push_back(installed);
  if (std::filesystem::exists(installed / "g01.bmp", error)) search.folder = installed;
  return search;
}

// Where the sheet was looked for, when it was looked for in more than one folder.
std::string LookedIn(const AssetSearch& search) {
  if (search.looked_in.size() < 2) return "";
  std::string text = "The game looked for g01.bmp in ";
  for (size_t i = 0; i < search.looked_in.size(); ++i)
    text += (i == 0 ? "" : " and in ") + search.looked_in[i].string();
  return text + ".";
}

constexpr const char* kHowToStart =
    "Start the game from the folder that holds g01.bmp (in the source tree: make run), or name that "
    "folder: luminario --assets DIR";

int Play(const GameOptions& options) {
  // A second copy raises the running one's window and leaves.
  platform::SingleInstance instance("HogeHoge");
  if (!instance.Problem().empty()) std::fprintf(stderr, "luminario: %s\n", instance.Problem().c_str());
  if (!instance.IsFirst()) {
    if (platform::RaiseWindowByCaption(kMainCaption))
      std::fputs("luminario: already running; its window was brought to the front\n", stderr);
    else
      std::fputs("luminario: already running (its window could not be found to bring it to the front)\n", stderr);
    return 1;
  }

  platform::EndOnHangUpAsOnTermination();

  // What the player chose last time, and the records so far; the command line comes first.
  const std::filesystem::path player_path = PlayerFilePath();
  LoadedPlayerFile player = player_path.empty() ? LoadedPlayerFile{} : LoadPlayerFile(player_path);
  if (!player.problem.empty()) std::fprintf(stderr, "luminario: %s\n", player.problem.c_str());
  const PlayerFile loaded = player.file;
  RecordKeeper records(player.file.records);

  MachineConfig config;
  config.settings.speed = player.file.speed.value_or(settings::kDefaultSpeed);
  config.settings.skip = player.file.skip.value_or(settings::kDefaultSkip);
  config.observer = &records;
  const AssetSearch assets = FindAssetFolder(options);
  config.asset_dir = assets.folder.string();
  toolkit::SdlWindowOptions window;
  window.scale = options.scale;
  window.scale_source = options.scale_source;
  if (options.scale.empty() && player.file.scale) {
    window.scale = toolkit::ScaleText(*player.file.scale);
    window.scale_source = "remembered scale";
  }
  window.widest_client_width = layout::kOuterWidthWide - toolkit::TForm::kBorderWidth;
  window.icon_name = kApplicationTitle;
  WindowIcons icons = LoadWindowIcons(config.asset_dir);
  for (const std::string& problem : icons.problems)
    std::fprintf(stderr, "luminario: %s\n", command_line::EscapedLines(problem).c_str());
  window.icons = std::move(icons.icons);

  std::unique_ptr<toolkit::SdlBackend> backend;
  try {
    backend = std::make_unique<toolkit::SdlBackend>(std::move(window));
  } catch (const toolkit::Exception& e) {
    std::fprintf(stderr, "luminario: %s\n", command_line::EscapedLines(e.Message()).c_str());
    return 2;
  }
  // The machine's sound components share one device on SDL audio; it outlives the form.
  sound::SoundSystem& sound_system = sound::SdlSoundSystem();
  sound_system.SetMuted(options.mute);
  sound::TDirectSound direct_sound(sound_system);
  const toolkit::SdlBackend& window_backend = *backend;
  toolkit::TApplication application(std::move(backend));
  application.Initialize();
  application.Title = kApplicationTitle;
  try {
    const TForm1* form = application.CreateForm<TForm1>(direct_sound, config);
    if (!window_backend.ScaleMessage().empty())
      std::fprintf(stderr, "luminario: %s\n", command_line::EscapedLines(window_backend.ScaleMessage()).c_str());
    ShortcutKeys shortcut_keys(application, sound_system, records, config.asset_dir);
    application.Run();
    // A scale the player asked for and got is remembered; one that did not fit is not.
    if (!options.scale.empty() && window_backend.ScaleMessage().empty()) player.file.scale = window_backend.Scale();
    player.file.speed = form->Machine().SpeedLevel;
    player.file.skip = form->Machine().SkipLevel;
    player.file.records = records.Records();
    if (!player_path.empty())
      if (const std::string problem = SavePlayerFile(player_path, loaded, player.file); !problem.empty()) {
        std::fprintf(stderr, "luminario: the settings and records were not kept: %s\n", problem.c_str());
        return 2;
      }
  } catch (const toolkit::Exception& e) {
    std::string message = e.Message();
    std::error_code error;
    if (!std::filesystem::exists(config.asset_dir + "/g01.bmp", error)) {
      if (const std::string looked_in = LookedIn(assets); !looked_in.empty()) message += "\n\n" + looked_in;
      message += "\n\n" + std::string(kHowToStart);
    }
    // The paths in it are outside text: shown escaped on the terminal (the box shows them as they are).
    std::fprintf(stderr, "luminario: %s\n", command_line::EscapedLines(message).c_str());
    application.ShowException(toolkit::Exception(message));
    // A machine that could not start must not report success.
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedGameOptions parsed = ParseGameOptions(argc, argv, std::getenv("LUMINARIO_SCALE"));
  if (parsed.exit_status) {
    std::fputs(parsed.message.c_str(), *parsed.exit_status == 0 ? stdout : stderr);
    // The help and the version succeed only when they were written (not into a full disk).
    if (*parsed.exit_status == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
      std::fprintf(stderr, "luminario: writing to standard output failed (%s)\n", std::strerror(errno));
      return 2;
    }
    return *parsed.exit_status;
  }
  // Nothing may end the start-up in an abort, not even memory running out.
  try {
    return Play(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "luminario: %s\n", command_line::EscapedLines(e.what()).c_str());
    return 2;
  }
}
