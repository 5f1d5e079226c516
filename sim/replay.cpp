/*
 * Rebuilds the settings and key script of an earlier simulation from its summary, then copies the
 * settings into the options. ReadReplay settles where the script comes from, the caller or the
 * summary, and accepts either only if its SHA-256 matches the recorded one. ApplyReplay handles
 * the settings alone; the script stays in the Replay for the caller to pass on.
 */
#include "sim/replay.h"

#include <stdexcept>

#include "sim/report/file_text.h"
#include "sim/report/merge.h"
#include "sim/play/players.h"
#include "sim/report/sha256.h"
#include "sim/play/shard.h"

namespace sim {

Replay ReadReplay(const std::string& path, const std::optional<std::string>& given_script) {
  // Always throws, so the code after each call can rely on the refused condition being false.
  const auto refuse = [&](const std::string& why) {
    throw std::runtime_error(path + ": cannot be played again: " + why);
  };
  Summary summary;
  try {
    summary = ReadSummaryJson(ReadFileText(path, kLargestSummary, "a summary"));
  } catch (const std::exception& e) {
    const std::string what = e.what();
    // ReadFileText already starts its messages with the path; it is cut off here because refuse
    // puts it in front again.
    refuse(what.rfind(path + ": ", 0) == 0 ? what.substr(path.size() + 2) : what);
  }
  Replay replay{*summary.settings, std::nullopt};
  const SettingsEcho& e = replay.settings;
  if (!e.replay)
    refuse("made by an older build (" + e.version +
           "), it keeps neither the key script nor a mark that there was none; play it again with its own command "
           "line");
  // An empty hash marks runs played without a script.
  const bool scripted = !e.script_sha256.empty();
  if (given_script) {
    if (!scripted) refuse("its runs were played without a key script, and --input gives one");
    if (Sha256Hex(*given_script) != e.script_sha256)
      refuse("the key script given with --input is not the one played (its SHA-256 differs from " + e.script_sha256 +
             ")");
    replay.script = given_script;
  } else if (scripted) {
    // A hash with no encoding means the summary records which script was played but not its text,
    // so only --input can supply it.
    if (e.replay->encoding.empty())
      refuse("its key script was too large to keep in the summary; give it with --input (SHA-256 " + e.script_sha256 +
             ")");
    try {
      replay.script = KeptScriptText(*e.replay);
    } catch (const std::exception& fault) {
      refuse(std::string("settings.replay.script_text: ") + fault.what());
    }
    // The kept text is checked as strictly as a given one, since an altered script would play
    // different runs under the old settings.
    if (Sha256Hex(*replay.script) != e.script_sha256)
      refuse("settings.replay.script_text: the key script kept does not match its SHA-256");
  }
  return replay;
}

void ApplyReplay(const SettingsEcho& e, Options& o) {
  o.seed = e.seed;
  o.games = e.games;
  o.runs = e.runs;
  o.machine = e.machine;
  // Runs played from a key script name it as their player; the script plays them again.
  if (e.player != kScriptPlayer) {
    // Checked before the assignment, so an unknown name never reaches the options.
    if (!PlayerOfName(e.player)) throw std::runtime_error("settings.player: no player is called \"" + e.player + "\"");
    o.player = e.player;
  }
  o.medal_price = e.medal_price;
  // No shard recorded means the whole sequence, as the default 1/1. Text such as "3/2" parses to
  // nothing and is refused below.
  const std::optional<Shard> shard = e.shard.empty() ? Shard{} : ParseShard(e.shard);
  if (!shard) throw std::runtime_error("settings.shard: \"" + e.shard + "\" is not K/N with 1 <= K <= N");
  o.shard_index = shard->index;
  o.shard_count = shard->count;
}

}  // namespace sim
