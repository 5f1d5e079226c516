/*
 * Turns the command line into Options, or into a message and exit status when the program should
 * stop instead. ParseOptions fills in the thread default, then builds an OptionTable, which ties
 * the options to fields of Options or to its own holding fields, and lets the parser write through
 * those bindings. Values that need more than a plain binding are copied over afterwards. Single
 * values are checked by validators during the parse, and combinations only after it, when all the
 * values are known.
 */
#include "sim/options.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "command_line/command_line.h"
#include "machine/key_table.h"
#include "sim/play/players.h"
#include "sim/play/shard.h"

namespace sim {
namespace {

// The cores this process may run on: those of its affinity mask (taskset, a batch system's
// allocation), else all the machine has.
int UsableCores() {
  // A failed call or an empty mask falls through to the count for the machine. The call can fail
  // on a machine with more processors than cpu_set_t has room for.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
  const unsigned cores = std::thread::hardware_concurrency();
  // The standard lets hardware_concurrency return 0 when the number is unknown; one thread is then
  // the least that can do the work.
  return cores == 0 ? 1 : static_cast<int>(cores);
}

// For CLI11 an empty result accepts the value and other text is the error shown. The validators
// below follow the same convention; their last argument, left empty, is the description for the
// help.
CLI::Validator SvgFileCheck() {
  return CLI::Validator([](std::string& path) { return SvgFileProblem(path); }, "");
}

CLI::Validator PlayerCheck() {
  return CLI::Validator(
      [](std::string& name) -> std::string {
        if (name == kAllPlayers || PlayerOfName(name)) return "";
        return "needs one of auto, casual, random, expert, perfect, all, not '" + name + "'";
      },
      "");
}

// Unlike PlayerCheck this refuses 'all', since the differences are taken from one player.
CLI::Validator VersusCheck() {
  return CLI::Validator(
      [](std::string& name) -> std::string {
        if (PlayerOfName(name)) return "";
        return "needs one of auto, casual, random, expert, perfect, not '" + name + "'";
      },
      "");
}

// Only checks the label, which stays text; ParseOptions parses it again to get the index and
// count.
CLI::Validator ShardCheck() {
  return CLI::Validator(
      [](std::string& label) -> std::string {
        return ParseShard(label) ? "" : "needs K/N with 1 <= K <= N, not '" + label + "'";
      },
      "");
}

// The simulator's options, bound to where their values go.
struct OptionTable {
  CLI::App app;
  // Plain numbers for the parser to write to. Their zeros do not mean "not given": ParseOptions
  // asks the option's count and only then fills the optional fields of Options.
  long long games = 0, runs = 0;
  std::string shard;
  // The app owns the options, so these pointers and those in replayed hold only as long as this
  // table lives.
  CLI::Option* games_option;
  CLI::Option* runs_option;
  CLI::Option* player_option;
  // The options a replay takes from its summary.
  std::vector<CLI::Option*> replayed;

  // Binds the options to o by reference, so o must stay in place until the parse is over. Nothing
  // is read from the command line here; the values arrive when command_line::Parse runs.
  OptionTable(const std::string& program, Options& o) : app(kDescription, program) {
    command_line::SetUp(
        app,
        "[OPTION]...\n   or: " + program +
            " merge [--json] [--partial] [--versus NAME] [--skill-plot FILE.svg] SUMMARY.json...\n   or: " + program +
            " exact [--json]",
        "luminario-sim " LUMINARIO_VERSION);
    // An option taking a whole number from least to most, and one naming a file.
    const auto number = [this](const char* names, auto& value, const char* shown, long long least, long long most,
                               const std::string& help) {
      // With transform the parser keeps what the validator writes back into the text; check would
      // discard it.
      return app.add_option(names, value, help)
          ->option_text(shown)
          ->transform(command_line::WholeNumberCheck(least, most));
    };
    const auto file = [this](const char* names, std::string& path, const char* shown, const std::string& help) {
      // Returns the option, so a caller can chain a further check, as the SVG options do; a value
      // must then pass both.
      return app.add_option(names, path, help)->option_text(shown)->check(command_line::NotEmptyCheck("a file name"));
    };
    // Hands the option back so that it can wrap a definition. An option that sets what a replay
    // takes from its summary has to be registered here, or ParseOptions would let it through
    // beside --replay.
    const auto replayed_option = [this](CLI::Option* option) {
      replayed.push_back(option);
      return option;
    };
    games_option = number("-g,--games", games, "N", 1, 1'000'000'000'000LL,
                          "stop when N levers have been accepted over all runs (default 10000)");
    runs_option = number("-r,--runs", runs, "R", 1, 1'000'000'000LL,
                         "stop after R runs instead (with --games too: whichever comes first)");
    // These two are also kept by name, because ParseOptions needs their counts, so they join the
    // list separately; --player does the same below.
    replayed.insert(replayed.end(), {games_option, runs_option});
    // The upper limit is the largest 32-bit value. Whether the seeds of the later runs fit too
    // depends on the number of runs, which CombinationProblem checks.
    replayed_option(number(
        "-s,--seed", o.seed, "S", 0, 0xFFFFFFFFLL,
        "seed run k with S + k - 1 (default 1); runs of experiments whose seeds lie closer than their --runs are "
        "the same runs"));
    replayed_option(number("--speed", o.machine.speed, "0..99", 0, settings::kMaxSpeed,
                           "the data panel's Speed setting (default " + std::to_string(settings::kDefaultSpeed) + ")"));
    replayed_option(number("--skip", o.machine.skip, "0..10", 0, settings::kMaxSkip,
                           "the data panel's Skip setting (default " + std::to_string(settings::kDefaultSkip) + ")"));
    file("-i,--input", o.input_path, "FILE",
         "play every run from a key script (lines \"T KEY\": T virtual ms since the run began, KEY one of " +
             keys::ScriptNames() + "; - for standard input) instead of auto mode");
    file("-t,--trace", o.trace_path, "FILE",
         "write the machine's trace as JSON Lines to FILE (- for standard output; the summary then goes to standard "
         "error; compressed with zstd or gzip when FILE ends in .zst or .gz)");
    app.add_flag("-j,--json", o.json, "print the summary as one JSON object");
    file("--slump", o.slump_path, "FILE.svg", "draw the slump graph of the first runs (up to ten) as SVG")
        ->check(SvgFileCheck());
    file("--intervals", o.intervals_path, "FILE.svg",
         "draw the histogram of the ordinary games between bonuses, with the curve the lottery table predicts, as SVG")
        ->check(SvgFileCheck());
    file("--runs-csv", o.runs_csv_path, "FILE",
         "write one CSV line per run (games, bonuses, medals, peak and lowest credit, how it ended; - for standard "
         "output, the summary then going to standard error; compressed when FILE ends in .zst or .gz)");
    file("--games-csv", o.games_csv_path, "FILE",
         "write one CSV line per game (run, game, kind, bet, paid, credits, roles drawn, bonus started; - for "
         "standard output, the summary then going to standard error; compressed when FILE ends in .zst or .gz)");
    player_option = app.add_option("--player", o.player,
                                   "who plays: auto (the machine's auto mode, default), casual (stops at random "
                                   "moments, left reel first mostly), random (stops the reels left to right, each "
                                   "at a symbol boundary drawn evenly from the 21 of its strip: play without "
                                   "aiming, the model whose exact rate, 1.0472, its summary shows beside its own; "
                                   "over ten million games it lay 0.34 standard errors from it), expert (aims with the "
                                   "strips in mind: cherry, BIG 7 after a notice, "
                                   "REPLAY in JAC games), perfect (knows the flags drawn, the machine's rules and "
                                   "its generator: tries every order of the reels and every press moment on copies "
                                   "of the generator and plays the one that makes the game worth the most, a bonus "
                                   "flag still held counted at its exact worth later; it is the best of the players "
                                   "who look one game ahead and see the generator, not a bound of a player at a "
                                   "real machine: the exact bound of those, 1.875 (luminario-sim exact), it passes "
                                   "by about 1.36, what seeing the generator is worth, mostly stopping the left reel "
                                   "last, which may slide it nine symbols onto roles never drawn: see README), or "
                                   "all: each of them on the same seeds, in one table")
                        ->option_text("NAME")
                        ->check(PlayerCheck());
    replayed.push_back(player_option);
    file("--skill-plot", o.skill_plot_path, "FILE.svg", "with --player all: draw the table of the players as SVG")
        ->check(SvgFileCheck());
    app.add_option("--versus", o.versus,
                   "with --player all: under the table, each player's payout rate less this player's (default auto, "
                   "the first), with a 95% interval from the differences of the runs both played on the same seed")
        ->option_text("NAME")
        ->check(VersusCheck());
    replayed_option(
        app.add_option("--shard", shard,
                       "with --runs R: play only runs K, K+N, K+2N ... of the R runs (with --player all, every player "
                       "plays them); combine the --json summaries of the N shards with 'merge A.json B.json ...'")
            ->option_text("K/N")
            ->check(ShardCheck()));
    replayed_option(number("--medal-price", o.medal_price, "P", 0, 1'000'000,
                           "reckon the balance of medals won or lost in money at P a medal (default 20; the currency "
                           "is yours)"));
    file("--replay", o.replay_path, "SUMMARY.json",
         "play the runs of a --json summary again, with its settings and the key script it keeps (one too large "
         "to keep is given with --input, and must have the SHA-256 recorded); the summary printed is the same "
         "apart from the timing");
    // Not in the replayed list, so a replay may use another number of threads. The default is
    // already in o.threads when the table is built.
    number("-T,--threads", o.threads, "T", 1, 1024,
           "play runs on T threads (default: one per core this process may use, as taskset or a batch system "
           "allows)");
    file("--assets", o.assets_dir, "DIR",
         "accepted for older command lines and ignored: the simulator needs no pictures or sounds");
    // The callback runs only when the flag is given; otherwise progress keeps the value it has in
    // Options.
    app.add_flag_callback(
        "--no-progress", [&o] { o.progress = false; },
        "no progress bar (it is shown only when standard error is a terminal)");
    app.add_flag("-v,--verbose", o.verbose,
                 "list on standard error every scripted press the machine refused, with its line and why");
  }

  static constexpr const char* kDescription =
      "Plays the Luminario machine headless at full speed and prints a summary.\n"
      "'exact' computes the machine's figures instead, from its own rules, with no sampling (see exact --help).\n"
      "The trace's events and fields are explained in docs/trace-format.md.";
};

// Why options that each parse cannot go together, or "" when they can.
std::string CombinationProblem(const Options& o) {
  // The first clash found is the one reported. For all players the per-run outputs are refused in
  // the order listed; for a single player it is the two options that need the table of all of
  // them.
  if (o.player == kAllPlayers) {
    for (const auto& [option, value] : {std::pair{"--trace", &o.trace_path},
                                        {"--slump", &o.slump_path},
                                        {"--intervals", &o.intervals_path},
                                        {"--runs-csv", &o.runs_csv_path},
                                        {"--games-csv", &o.games_csv_path}})
      if (!value->empty())
        return std::string("--player all prints one table of every player; ") + option + " goes with a single player";
  } else if (!o.skill_plot_path.empty()) {
    return "--skill-plot draws the table of --player all";
  } else if (!o.versus.empty()) {
    return "--versus sets the players of --player all against one of them";
  }
  // Run k is seeded with seed + k - 1: a range past the last seed would wrap to 0 and play again
  // runs other experiments have played. A run plays at least one game, so a game limit bounds them.
  const std::optional<long long> limit = o.GameLimit();
  // Without --runs the limit has a value, either --games or 10000, so it can be dereferenced. With
  // --runs the whole R counts, even for a shard that plays only part of it.
  const long long most_runs = o.runs ? *o.runs : *limit;
  // Widened before adding, so that the sum itself cannot wrap at 32 bits. Seed 4294967290 with 10
  // runs reaches 4294967299 and is refused; the message then offers 4294967286, whose tenth run
  // has exactly the last seed.
  const long long last_seed = static_cast<long long>(o.seed) + most_runs - 1;
  if (last_seed > 0xFFFFFFFFLL)
    return "--seed " + std::to_string(o.seed) + " with " + (o.runs ? "--runs " : "up to --games ") +
           std::to_string(most_runs) + " runs would seed runs up to " + std::to_string(last_seed) +
           ", past the last seed 4294967295, and the seeds would wrap to 0; choose a seed of at most " +
           std::to_string(0xFFFFFFFFLL - most_runs + 1);
  return "";
}

}  // namespace

std::string SvgFileProblem(const std::string& path) {
  // The length test refuses a bare ".svg" with no name before it. The comparison is
  // case-sensitive, so "plot.SVG" is refused too.
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) return "";
  return "needs a file name ending in .svg, not '" + path + "'";
}

// An explicit --games holds with or without --runs. With --runs alone there is no game limit, and
// 10000 applies only when neither is given.
std::optional<long long> Options::GameLimit() const {
  if (games) return games;
  if (runs) return std::nullopt;
  return 10000;
}

ParsedOptions ParseOptions(int argc, const char* const argv[]) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // Must come before the parse, which overwrites it when --threads is given.
  o.threads = UsableCores();
  // The table writes into parsed.options through o and is gone once this function returns, so
  // whatever is still held in its own fields must be copied out below.
  OptionTable table(command_line::ProgramName(argc, argv, "luminario-sim"), o);
  std::optional<command_line::Stop> stop = command_line::Parse(table.app, argc, argv);
  if (!stop) {
    if (table.games_option->count() > 0) o.games = table.games;
    if (table.runs_option->count() > 0) o.runs = table.runs;
    if (const std::optional<Shard> shard = ParseShard(table.shard)) {
      o.shard_index = shard->index;
      o.shard_count = shard->count;
    }
    const auto given = [](const CLI::Option* option) { return option->count() > 0; };
    // Finds the first option in the order of registration, not of the command line: with --seed 5
    // --games 10 the message names the games option.
    const auto replayed = std::find_if(table.replayed.begin(), table.replayed.end(), given);
    // One problem is reported at a time, the earliest in this chain. Counts are tested instead of
    // values where a default exists, so --player auto beside --input is refused although auto is
    // the default anyway. A shard count of 1 needs no --runs, since that shard plays everything.
    // CombinationProblem comes last and looks only at the finished Options.
    if (!o.replay_path.empty() && replayed != table.replayed.end())
      stop = command_line::UsageError(table.app, "--replay takes the settings from its summary: " +
                                                     (*replayed)->get_name() + " goes without it");
    else if (table.player_option->count() > 0 && !o.input_path.empty())
      stop = command_line::UsageError(table.app,
                                      "--player and --input cannot go together: a key script plays every run itself");
    else if (o.shard_count > 1 && (!o.runs || o.games))
      stop = command_line::UsageError(table.app,
                                      "--shard needs --runs R (and no --games), so that every shard knows its runs");
    else if (const std::string why = CombinationProblem(o); !why.empty())
      stop = command_line::UsageError(table.app, why);
  }
  // A stop fills in the status and message; the options may then already hold values from the
  // command line, so callers should look at the stop first. Otherwise both fields keep their
  // defaults.
  if (stop) {
    parsed.exit_status = stop->status;
    parsed.message = std::move(stop->text);
  }
  return parsed;
}

}  // namespace sim
