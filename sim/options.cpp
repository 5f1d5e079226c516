#include "sim/options.h"

#include <getopt.h>
#include <sched.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "sim/players.h"
#include "sim/shard.h"

namespace sim {
namespace {

// Options without a one-letter form.
enum LongOnly : int { kSpeed = 1000, kSkip, kSlump, kAssets, kNoProgress, kIntervals, kRunsCsv, kGamesCsv, kPlayer,
                      kShard, kVersion, kSkillPlot };

struct OptionInfo {
  option getopt;
  const char* argument;
  const char* help;
};

const std::vector<OptionInfo>& OptionTable() {
  static const std::vector<OptionInfo> table = {
      {{"games", required_argument, nullptr, 'g'}, "N",
       "stop when N levers have been accepted over all runs (default 10000)"},
      {{"runs", required_argument, nullptr, 'r'}, "R",
       "stop after R runs instead (with --games too: whichever comes first)"},
      {{"seed", required_argument, nullptr, 's'}, "S",
       "seed run k with S + k - 1 (default 1); runs of experiments whose seeds lie closer than their "
       "--runs are the same runs"},
      {{"speed", required_argument, nullptr, kSpeed}, "0..99", "the data panel's Speed setting (default 2)"},
      {{"skip", required_argument, nullptr, kSkip}, "0..10", "the data panel's Skip setting (default 7)"},
      {{"input", required_argument, nullptr, 'i'}, "FILE",
       "play every run from a key script (lines \"T KEY\": T virtual ms since the run began, KEY one of "
       "space b n m q w a v esc) instead of auto mode"},
      {{"trace", required_argument, nullptr, 't'}, "FILE",
       "write the machine's trace as JSON Lines to FILE (- for standard output; the summary then goes "
       "to standard error)"},
      {{"json", no_argument, nullptr, 'j'}, nullptr, "print the summary as one JSON object"},
      {{"slump", required_argument, nullptr, kSlump}, "FILE.svg",
       "draw the slump graph of the first runs (up to ten) as SVG"},
      {{"intervals", required_argument, nullptr, kIntervals}, "FILE.svg",
       "draw the histogram of the ordinary games between bonuses, with the curve the lottery table "
       "predicts, as SVG"},
      {{"runs-csv", required_argument, nullptr, kRunsCsv}, "FILE",
       "write one CSV line per run (games, bonuses, medals, peak and lowest credit, how it ended; - for "
       "standard output, the summary then going to standard error)"},
      {{"games-csv", required_argument, nullptr, kGamesCsv}, "FILE",
       "write one CSV line per game (run, game, kind, bet, paid, credits, roles drawn, bonus started; - for "
       "standard output, the summary then going to standard error)"},
      {{"player", required_argument, nullptr, kPlayer}, "NAME", 
       "who plays: auto (the machine's auto mode, default), casual (stops at random moments, left reel "
       "first mostly), expert (aims with the strips in mind: cherry, BIG 7 after a notice, REPLAY in JAC "
       "games), perfect (knows the flags drawn and the machine's rules, and presses every stop where the "
       "game is worth the most: no player does better), or all: each of them on the same seeds, in one "
       "table"},
      {{"skill-plot", required_argument, nullptr, kSkillPlot}, "FILE.svg",
       "with --player all: draw the table of the players as SVG"},
      {{"shard", required_argument, nullptr, kShard}, "K/N",
       "with --runs R: play only runs K, K+N, K+2N ... of the R runs; combine the --json summaries of the N "
       "shards with '" "merge A.json B.json ...'"},
      {{"threads", required_argument, nullptr, 'T'}, "T",
       "play runs on T threads (default: one per core this process may use, as taskset or a batch system "
       "allows)"},
      {{"assets", required_argument, nullptr, kAssets}, "DIR",
       "accepted for older command lines and ignored: the simulator needs no pictures or sounds"},
      {{"no-progress", no_argument, nullptr, kNoProgress}, nullptr,
       "no progress bar (it is shown only when standard error is a terminal)"},
      {{"verbose", no_argument, nullptr, 'v'}, nullptr,
       "list on standard error every scripted press the machine refused, with its line and why"},
      {{"help", no_argument, nullptr, 'h'}, nullptr, "show this help and exit"},
      {{"version", no_argument, nullptr, kVersion}, nullptr, "show the version and exit"},
  };
  return table;
}

bool ParseInteger(const char* text, long long min, long long max, long long& value) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  value = v;
  return true;
}

constexpr size_t kHelpIndent = 26, kHelpWidth = 80;

// The cores this process may run on: those of its affinity mask (taskset, a batch system's
// allocation), else all the machine has.
int UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

bool EndsWithSvg(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

constexpr const char* kPlayerNames = "auto, casual, expert, perfect, all";
bool IsPlayerName(const std::string& name) { return name == kAllPlayers || PlayerOfName(name).has_value(); }

// A help text broken into lines that fit beside the option names.
std::string Wrapped(const std::string& help) {
  std::string text, line;
  size_t start = 0;
  while (start < help.size()) {
    size_t end = help.find(' ', start);
    if (end == std::string::npos) end = help.size();
    const std::string word = help.substr(start, end - start);
    if (!line.empty() && kHelpIndent + line.size() + 1 + word.size() > kHelpWidth) {
      text += line + "\n" + std::string(kHelpIndent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return text + line;
}

// The option getopt_long has just refused: a letter (perhaps one of several in one word, as the
// x of -jx) or a long option as written.
std::string Spelled(char* const argv[], int next, bool missing_argument) {
  const std::string word = argv[next - 1];
  const bool long_option = word.rfind("--", 0) == 0;
  if (missing_argument ? !long_option : optopt > 0 && optopt < 256) return std::string("-") + static_cast<char>(optopt);
  return word.substr(0, word.find('='));
}

}  // namespace

std::optional<long long> Options::GameLimit() const {
  if (games) return games;
  if (runs) return std::nullopt;
  return 10000;
}

std::string HelpText(const std::string& program) {
  std::string text = "Usage: " + program +
                     " [OPTION]...\n"
                     "   or: " + program + " merge [--json] [--partial] SUMMARY.json...\n"
                     "Plays the Luminario machine headless at full speed and prints a summary.\n"
                     "The trace's events and fields are explained in docs/trace-format.md.\n\n";
  for (const OptionInfo& o : OptionTable()) {
    std::string left = "  ";
    if (o.getopt.val < 256) left += std::string("-") + static_cast<char>(o.getopt.val) + ", ";
    else left += "    ";
    left += std::string("--") + o.getopt.name;
    if (o.argument) left += std::string(" ") + o.argument;
    if (left.size() < kHelpIndent) left.resize(kHelpIndent, ' ');
    else left += "\n" + std::string(kHelpIndent, ' ');
    text += left + Wrapped(o.help) + "\n";
  }
  return text;
}

ParsedOptions ParseOptions(int argc, char* const argv[]) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  o.threads = UsableCores();
  // Named by its file name alone, as the game names itself, wherever it was started from.
  const std::string program =
      argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("luminario-sim");

  std::vector<option> longs;
  std::string shorts = ":";
  for (const OptionInfo& info : OptionTable()) {
    longs.push_back(info.getopt);
    if (info.getopt.val < 256) {
      shorts += static_cast<char>(info.getopt.val);
      if (info.getopt.has_arg == required_argument) shorts += ':';
    }
  }
  longs.push_back({nullptr, 0, nullptr, 0});

  const auto fail = [&](const std::string& why) {
    parsed.exit_status = 2;
    parsed.message = program + ": " + why + "\nTry '" + program + " --help' for more information.\n";
    return parsed;
  };

  bool player_given = false;
  optind = 0;  // a fresh scan, so the parser can be used more than once
  opterr = 0;
  int c;
  int index = 0;
  while ((c = getopt_long(argc, argv, shorts.c_str(), longs.data(), &index)) != -1) {
    long long v = 0;
    const auto number = [&](const char* name, long long min, long long max) {
      if (ParseInteger(optarg, min, max, v)) return true;
      fail(std::string("--") + name + " needs a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", not '" + (optarg ? optarg : "") + "'");
      return false;
    };
    const auto path = [&](const char* name) {
      if (optarg && *optarg) return true;
      fail(std::string("--") + name + " needs a file name, not an empty one");
      return false;
    };
    switch (c) {
      case 'g':
        if (!number("games", 1, 1'000'000'000'000LL)) return parsed;
        o.games = v;
        break;
      case 'r':
        if (!number("runs", 1, 1'000'000'000LL)) return parsed;
        o.runs = v;
        break;
      case 's':
        if (!number("seed", 0, 0xFFFFFFFFLL)) return parsed;
        o.seed = static_cast<uint32_t>(v);
        break;
      case kSpeed:
        if (!number("speed", 0, settings::kMaxSpeed)) return parsed;
        o.speed = static_cast<int>(v);
        break;
      case kSkip:
        if (!number("skip", 0, settings::kMaxSkip)) return parsed;
        o.skip = static_cast<int>(v);
        break;
      case 'T':
        if (!number("threads", 1, 1024)) return parsed;
        o.threads = static_cast<int>(v);
        break;
      case 'i':
        if (!path("input")) return parsed;
        o.input_path = optarg;
        break;
      case 't':
        if (!path("trace")) return parsed;
        o.trace_path = optarg;
        break;
      case kSlump:
        if (!path("slump")) return parsed;
        if (!EndsWithSvg(optarg)) return fail(std::string("--slump needs a file name ending in .svg, not '") + optarg + "'");
        o.slump_path = optarg;
        break;
      case kIntervals:
        if (!path("intervals")) return parsed;
        if (!EndsWithSvg(optarg))
          return fail(std::string("--intervals needs a file name ending in .svg, not '") + optarg + "'");
        o.intervals_path = optarg;
        break;
      case kRunsCsv:
        if (!path("runs-csv")) return parsed;
        o.runs_csv_path = optarg;
        break;
      case kGamesCsv:
        if (!path("games-csv")) return parsed;
        o.games_csv_path = optarg;
        break;
      case kPlayer:
        player_given = true;
        if (!IsPlayerName(optarg)) return fail(std::string("--player needs one of ") + kPlayerNames + ", not '" + optarg + "'");
        o.player = optarg;
        break;
      case kSkillPlot:
        if (!path("skill-plot")) return parsed;
        if (!EndsWithSvg(optarg))
          return fail(std::string("--skill-plot needs a file name ending in .svg, not '") + optarg + "'");
        o.skill_plot_path = optarg;
        break;
      case kShard:
      {
        const std::optional<Shard> shard = ParseShard(optarg);
        if (!shard) return fail(std::string("--shard needs K/N with 1 <= K <= N, not '") + optarg + "'");
        o.shard_index = shard->index;
        o.shard_count = shard->count;
        break;
      }
      case kAssets:
        if (!path("assets")) return parsed;
        o.assets_dir = optarg;
        break;
      case 'j': o.json = true; break;
      case 'v': o.verbose = true; break;
      case kNoProgress: o.progress = false; break;
      case 'h':
        parsed.exit_status = 0;
        parsed.message = HelpText(program);
        return parsed;
      case kVersion:
        parsed.exit_status = 0;
        parsed.message = "luminario-sim " LUMINARIO_VERSION "\n";
        return parsed;
      case ':': return fail("option '" + Spelled(argv, optind, true) + "' needs an argument");
      default: return fail("unknown option '" + Spelled(argv, optind, false) + "'");
    }
  }
  if (optind < argc) return fail(std::string("unexpected argument '") + argv[optind] + "'");
  if (player_given && !o.input_path.empty())
    return fail("--player and --input cannot go together: a key script plays every run itself");
  if (o.player == kAllPlayers) {
    for (const auto& [option, value] : {std::pair{"--trace", &o.trace_path}, {"--slump", &o.slump_path},
                                        {"--intervals", &o.intervals_path}, {"--runs-csv", &o.runs_csv_path},
                                        {"--games-csv", &o.games_csv_path}})
      if (!value->empty())
        return fail(std::string("--player all prints one table of every player; ") + option +
                    " goes with a single player");
    if (o.shard_count > 1) return fail("--player all plays every run itself: --shard goes with a single player");
  } else if (!o.skill_plot_path.empty()) {
    return fail("--skill-plot draws the table of --player all");
  }
  if (o.shard_count > 1 && (!o.runs || o.games))
    return fail("--shard needs --runs R (and no --games), so that every shard knows its runs");
  // Run k is seeded with seed + k - 1: a range past the last seed would wrap to 0 and play again
  // runs other experiments have played. A run plays at least one game, so a game limit bounds them.
  const std::optional<long long> limit = o.GameLimit();
  const long long most_runs = o.runs ? *o.runs : *limit;
  const long long last_seed = static_cast<long long>(o.seed) + most_runs - 1;
  if (last_seed > 0xFFFFFFFFLL)
    return fail("--seed " + std::to_string(o.seed) + " with " + (o.runs ? "--runs " : "up to --games ") +
                std::to_string(most_runs) + " runs would seed runs up to " + std::to_string(last_seed) +
                ", past the last seed 4294967295, and the seeds would wrap to 0; choose a seed of at most " +
                std::to_string(0xFFFFFFFFLL - most_runs + 1));
  return parsed;
}

}  // namespace sim
