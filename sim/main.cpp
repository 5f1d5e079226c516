// The headless simulator: the machine played at full speed on a virtual clock, with a summary,
// a trace of its operations and a slump graph.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include "command_line/command_line.h"
#include "sim/report/csv_tables.h"
#include "sim/figures/exact_report.h"
#include "sim/report/file_identity.h"
#include "sim/report/file_text.h"
#include "sim/play/input_script.h"
#include "sim/report/intervals_svg.h"
#include "sim/report/merge.h"
#include "sim/options.h"
#include "sim/report/output_file.h"
#include "sim/report/player_comparison.h"
#include "sim/replay.h"
#include "sim/report/sha256.h"
#include "sim/play/shard.h"
#include "sim/simulation.h"
#include "sim/report/slump_svg.h"
#include "sim/report/summary.h"
#include "sim/report/terminal_text.h"
#include "build_identity.h"

namespace {

// How many runs keep their curve when a slump graph is asked for; without one main asks for none.
constexpr size_t kSlumpRuns = 10;

// A bar on standard error, redrawn a few times a second while the runs play.
class ProgressBar {
 public:
  // Starts drawing at once on a thread of its own. The progress and the options are held by
  // reference and must outlive the bar.
  ProgressBar(const sim::SimulationProgress& progress, const sim::Options& options)
      : progress_(progress), options_(options), thread_([this] { Loop(); }) {}
  ~ProgressBar() {
    {
      // Set under the mutex, so that the change cannot fall between the loop's look at done_ and
      // its wait, where the notification would be lost.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    // The loop must have ended before the line is wiped, or a last Draw could put the bar back; it
    // also reads members that are about to be destroyed.
    thread_.join();
    std::fprintf(stderr, "\r%*s\r", 72, "");
  }

 private:
  void Loop() {
    // wait_for returns true as soon as done_ is set and false after 200 ms, which is when the bar
    // is drawn. Runs that finish sooner therefore show no bar. The lock is held while drawing, so
    // the destructor waits for a bar half drawn.
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) Draw();
  }

  void Draw() {
    // With a game limit the bar follows the games, otherwise the runs of this shard.
    const std::optional<long long> limit = options_.GameLimit();
    double fraction;
    char count[64];
    if (limit) {
      // Capped at the limit, so that neither the count nor the percentage passes the whole.
      const long long games = std::min(progress_.games.load(), *limit);
      fraction = static_cast<double>(games) / *limit;
      std::snprintf(count, sizeof count, "%lld / %lld games", games, *limit);
    } else {
      // Without a game limit options_.runs must be set, since ShardRuns reads it unchecked.
      const long long runs = progress_.runs.load();
      const long long wanted = ShardRuns();
      fraction = static_cast<double>(runs) / wanted;
      std::snprintf(count, sizeof count, "%lld / %lld runs", runs, wanted);
    }
    constexpr int kWidth = 30;
    // Rounded down: at a fraction of 0.55 the bar gets 16 of its 30 marks, and resize fills the
    // other 14 places with dashes.
    const int filled = static_cast<int>(fraction * kWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '-');
    // The time left, at the pace so far.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char left[32] = "";
    // No estimate is shown in the first thousandth: at zero it would divide by zero, and just
    // after it the pace says little.
    if (fraction > 0.001) {
      // The time spent times the share left over the share done: 60 seconds for a quarter gives 60
      // * 0.75 / 0.25 = 180 seconds, shown as 3:00.
      const long long seconds = static_cast<long long>(elapsed * (1 - fraction) / fraction);
      std::snprintf(left, sizeof left, ", %lld:%02lld left", seconds / 60, seconds % 60);
    }
    // The carriage return draws over the last bar, and the trailing blanks cover what a slightly
    // longer one left behind.
    std::fprintf(stderr, "\r[%s] %3d%%  %s%s   ", bar.c_str(), static_cast<int>(fraction * 100), count, left);
    std::fflush(stderr);
  }

  long long ShardRuns() const {
    // The bar counts only the runs this process plays, so a shard's bar fills up by its own share
    // and not by that of the whole simulation.
    return sim::ShardRunCount({options_.shard_index, options_.shard_count}, *options_.runs);
  }

  const sim::SimulationProgress& progress_;
  const sim::Options& options_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  // Must stay the last member: members are initialised in the order declared, and the thread reads
  // the others as soon as it starts.
  std::thread thread_;
};

// The help or the version asked for, or a command line refused. Lost help is a failure like any
// other lost output.
int Answer(const command_line::Stop& stop, const std::string& program) {
  // A status other than 0 is a refused command line: its text goes to standard error and the
  // status becomes the program's own. Text asked for goes to standard output.
  if (stop.status != 0) {
    std::fputs(stop.text.c_str(), stderr);
    return stop.status;
  }
  if (sim::WriteAll(stdout, stop.text)) return 0;
  std::fprintf(stderr, "%s: writing the help failed: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

// "<path>: <what> failed (<the system's reason>)".
std::string Failed(const std::string& path, const std::string& what, const sim::OutputFile& output) {
  // The brackets are left out when the output has no reason to give, so the message does not end
  // in an empty pair.
  const std::string reason = output.FailureReason();
  return path + ": " + what + " failed" + (reason.empty() ? "" : " (" + reason + ")");
}

// luminario-sim merge [--json] [--partial] A.json B.json ...: the summary of the shards together,
// or the table of --player all of the shards together. The files are read one at a time, so that
// memory stays the same for any number of shards.
int Merge(int argc, char** argv) {
  const std::string program = command_line::ProgramName(argc, argv, "luminario-sim") + " merge";
  CLI::App app(
      "Adds up the --json summaries of the shards of one simulation (--shard K/N) into its summary, or their tables "
      "of --player all, player by player, into the table.",
      program);
  command_line::SetUp(app, "[--json] [--partial] [--versus NAME] [--skill-plot FILE.svg] SUMMARY.json...",
                      "luminario-sim " LUMINARIO_VERSION);
  bool json = false, partial = false;
  std::string versus, plot_path;
  std::vector<std::string> files;
  app.add_flag("-j,--json", json, "print the merged summary as one JSON object");
  app.add_flag("--partial", partial,
               "merge the shards there are, and say which are missing (for a look at a simulation still running); "
               "without it every shard must be there");
  app.add_option("--versus", versus,
                 "for tables of --player all: each player's payout rate less this player's (default: the first)")
      ->option_text("NAME");
  app.add_option("--skill-plot", plot_path, "for tables of --player all: draw the merged table as SVG")
      ->option_text("FILE.svg");
  app.add_option("summaries", files, "the --json summaries (or tables of --player all) of the shards");
  std::optional<command_line::Stop> stop = command_line::Parse(app, argc, argv, 2);
  // Each check runs only while nothing has stopped the command yet, so the first problem found is
  // the one answered.
  if (!stop && files.empty()) stop = command_line::UsageError(app, "no summary to merge", true);
  if (!stop && !plot_path.empty() && !sim::SvgFileProblem(plot_path).empty())
    stop = command_line::UsageError(app, "--skill-plot " + sim::SvgFileProblem(plot_path));
  if (stop) return Answer(*stop, program);
  try {
    // Both mergers stand ready, because only reading a file tells whether it holds a summary or a
    // table; at the end just one of them has been filled.
    sim::SummaryMerger merger;
    sim::ComparisonMerger tables;
    size_t summaries = 0, comparisons = 0;
    for (const std::string& file : files) {
      std::variant<sim::Summary, sim::PlayerComparison> read;
      try {
        // The size limit for tables is used for summaries as well, since the kind is not known
        // before the text is read.
        read = sim::ReadMergeableJson(sim::ReadFileText(file, sim::kLargestComparison, "a summary"));
      } catch (const std::exception& e) {
        // ReadFileText names the file itself; the summary reader names only the key.
        const std::string what = e.what();
        throw std::runtime_error(what.rfind(file + ": ", 0) == 0 ? what : file + ": " + what);
      }
      if (auto* summary = std::get_if<sim::Summary>(&read)) {
        merger.Add(*summary, file);
        ++summaries;
      } else {
        tables.Add(std::get<sim::PlayerComparison>(read), file);
        ++comparisons;
      }
      // Checked after each file, so the error names the first file whose kind differs from those
      // before it.
      if (summaries > 0 && comparisons > 0)
        throw std::runtime_error(file + ": summaries of one player and tables of --player all are not merged together");
    }
    // This cannot be refused with the command line: only the files tell that there are no tables
    // for the two options to work on.
    if (summaries > 0 && (!versus.empty() || !plot_path.empty()))
      throw std::runtime_error("--versus and --skill-plot go with tables of --player all");
    std::vector<std::string> missing;
    std::string text;
    // Declared out here because the choice of stream for the text below still asks the plot where
    // it went.
    std::optional<sim::OutputFile> plot;
    if (comparisons > 0) {
      const sim::PlayerComparison merged = tables.Result(partial);
      // Checked before anything is written, so an unknown name leaves no plot behind.
      if (!sim::ReferencePlayer(merged, versus))
        throw std::runtime_error("--versus " + versus + ": no such player in the tables");
      // The first player's list speaks for the whole table, so the note on missing shards comes
      // once and not once for each player.
      missing = merged.players.front().missing_shards;
      text = json ? sim::ComparisonJson(merged, versus) : sim::ComparisonText(merged, versus);
      if (!plot_path.empty()) {
        // The plot is written and closed before the table is printed; if it fails, the exception
        // ends the command without a table.
        plot.emplace(plot_path, "skill plot");
        if (!(sim::WriteAll(plot->Stream(), sim::SkillPlotSvg(merged.players)) && plot->Close()))
          throw std::runtime_error(Failed(plot_path, "writing the skill plot", *plot));
      }
    } else {
      const sim::Summary merged = merger.Result(partial);
      missing = merged.missing_shards;
      text = json ? sim::FormatSummaryJson(merged) : sim::FormatSummaryText(merged);
    }
    // Told on standard error, so that with --json standard output still holds nothing but the JSON
    // object.
    if (!missing.empty())
      std::fprintf(stderr, "luminario-sim merge: partial: shards missing: %s\n",
                   sim::NamedShards(missing, " ").c_str());
    // With the plot on standard output the table goes to standard error, out of its way.
    if (sim::WriteAll(plot && plot->IsStandardOutput() ? stderr : stdout, text)) return 0;
    std::fprintf(stderr, "luminario-sim merge: writing the merged summary failed: %s\n", std::strerror(errno));
    return 1;
  } catch (const std::exception& e) {
    // The message can hold file names and text from the files, so it is escaped before it reaches
    // the terminal.
    std::fprintf(stderr, "luminario-sim merge: %s\n", sim::EscapedForTerminal(e.what()).c_str());
    return 1;
  }
}

// luminario-sim exact [--json]: the machine's figures computed from its own rules, not sampled.
int Exact(int argc, char** argv) {
  const std::string program = command_line::ProgramName(argc, argv, "luminario-sim") + " exact";
  CLI::App app(
      "Computes the machine's figures from its own lottery, stop control and evaluation, every draw of the "
      "generator taken as independent and evenly spread: per kind of game the chance of each role and notice "
      "level and what each way of stopping lines up; what a BIG and a REG bring; the payout rate, the bonus odds "
      "and the games a won flag waits. Ways of stopping: each reel pressed at a random moment, left to right; "
      "and the best possible play, knowing the flags drawn (not the generator's later draws), left to right "
      "and in any order.",
      program);
  command_line::SetUp(app, "[--json]", "luminario-sim " LUMINARIO_VERSION);
  bool json = false;
  app.add_flag("-j,--json", json, "print every figure as one JSON object");
  if (const std::optional<command_line::Stop> stop = command_line::Parse(app, argc, argv, 2))
    return Answer(*stop, program);
  try {
    // The whole report is computed before the first byte is printed, so a failure in the
    // computation leaves standard output empty.
    const exact::ExactReport report = exact::ComputeExactReport();
    if (sim::WriteAll(stdout, json ? exact::ExactJson(report) : exact::ExactText(report))) return 0;
    std::fprintf(stderr, "luminario-sim exact: writing the figures failed: %s\n", std::strerror(errno));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "luminario-sim exact: %s\n", sim::EscapedForTerminal(e.what()).c_str());
    return 1;
  }
}

// What the options say of the games to play: how many, from which seed, at which settings.
sim::SimulationSettings PlayedSettings(const sim::Options& options) {
  // Holds what a single player's runs and the comparison have in common. The callers add the
  // player, the threads and the shard, and main also the script and the outputs.
  sim::SimulationSettings settings;
  settings.game_limit = options.GameLimit();
  settings.run_limit = options.runs;
  settings.seed = options.seed;
  settings.machine = options.machine;
  return settings;
}

}  // namespace

// --player all: the same seeds played by each player, one after the other, in one table.
int ComparePlayers(const sim::Options& options, const sim::SettingsEcho& echo) {
  std::optional<sim::OutputFile> plot;
  // Opened before the first player starts, so that a bad path fails now and not after all the
  // runs.
  if (!options.skill_plot_path.empty()) plot.emplace(options.skill_plot_path, "skill plot");
  sim::PlayerComparison comparison;
  // Each player's runs, in run order, to pair them with the other players' runs of the same seed.
  std::vector<std::vector<sim::RunPayout>> payouts;
  for (const std::string& player : sim::ComparedPlayers()) {
    sim::SimulationSettings settings = PlayedSettings(options);
    // PlayerOfName's result is used unchecked, so each name in ComparedPlayers must be one it
    // knows.
    settings.player = *sim::PlayerOfName(player);
    settings.threads = options.threads;
    settings.shard_index = options.shard_index;
    settings.shard_count = options.shard_count;
    // This reference holds for one pass of the loop only: the next emplace_back may move the inner
    // vectors. The callback that captures it goes with this pass's settings, so it is not called
    // later.
    std::vector<sim::RunPayout>& runs = payouts.emplace_back();
    settings.on_run = [&runs](const sim::RunResult& run) {
      runs.push_back({run.figures.run, run.figures.bet, run.figures.paid});
    };
    sim::SimulationProgress progress;
    sim::SimulationResult result;
    {
      // The inner block ends the bar, and with it the drawing thread, before progress goes and
      // before anything else is printed. It is drawn only on a terminal, so a redirected standard
      // error gets no bar.
      std::optional<ProgressBar> bar;
      if (options.progress && isatty(STDERR_FILENO)) bar.emplace(progress, options);
      result = sim::RunSimulation(settings, &progress);
    }
    // The echo passed in carries the options' player, which here stands for all of them; each
    // summary gets a copy with the name of the one who played it.
    sim::SettingsEcho own = echo;
    own.player = player;
    comparison.players.push_back({result.stats, result.wall_seconds, result.cpu_seconds, result.threads, own});
  }
  // Each pair is made once, with the smaller index first: three players give (0, 1), (0, 2) and
  // (1, 2). Whoever looks a pair up must keep to that order.
  for (size_t i = 0; i < payouts.size(); ++i)
    for (size_t j = i + 1; j < payouts.size(); ++j) comparison.pairs[{i, j}] = sim::PairRuns(payouts[i], payouts[j]);
  const std::vector<sim::Summary>& summaries = comparison.players;
  bool failed = false;
  // Close is part of the test because buffered data may fail only then. A lost plot is reported
  // but does not keep the table from being printed; the exit status tells of it.
  if (plot && !(sim::WriteAll(plot->Stream(), sim::SkillPlotSvg(summaries)) && plot->Close())) {
    std::fprintf(stderr, "luminario-sim: %s\n",
                 sim::EscapedForTerminal(Failed(options.skill_plot_path, "writing the skill plot", *plot)).c_str());
    failed = true;
  }
  const std::string text =
      options.json ? sim::ComparisonJson(comparison, options.versus) : sim::ComparisonText(comparison, options.versus);
  // With the plot on standard output the table goes to standard error, out of its way.
  std::FILE* out = plot && plot->IsStandardOutput() ? stderr : stdout;
  if (!sim::WriteAll(out, text)) {
    std::fprintf(stderr, "luminario-sim: writing the table failed: %s\n", std::strerror(errno));
    failed = true;
  }
  return failed ? 1 : 0;
}

int main(int argc, char** argv) {
  // The two commands count only as the first argument, and they are taken before ParseOptions,
  // since each reads a command line of its own.
  if (argc > 1 && std::string(argv[1]) == "merge") return Merge(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "exact") return Exact(argc, argv);
  const sim::ParsedOptions parsed = sim::ParseOptions(argc, argv);
  // A status means the command line has settled the matter, be it with help or with an error, and
  // nothing is played.
  if (parsed.exit_status)
    return Answer({*parsed.exit_status, parsed.message}, command_line::ProgramName(argc, argv, "luminario-sim"));
  sim::Options options = parsed.options;

  try {
    // Read once: a FIFO gives its text only once, and the hash is of the presses played.
    std::optional<std::string> script_text;
    // Stays nullopt without an input path, which is not the same as an empty text: further down,
    // having a value at all means that a script plays.
    if (!options.input_path.empty())
      script_text = sim::ReadFileText(options.input_path, sim::kLargestInputScript, "a key script");
    std::string script_name = options.input_path;
    if (!options.replay_path.empty()) {
      // The replay is applied before the echo and the settings are filled from the options, so
      // both show the replayed values. Moved below them, it would change the options too late.
      const sim::Replay replay = sim::ReadReplay(options.replay_path, script_text);
      sim::ApplyReplay(replay.settings, options);
      // The script is named as the summary names it, so that the summary comes out the same.
      script_text = replay.script;
      if (script_text) script_name = replay.settings.script;
      // Another build is only warned about and the replay still runs. The program gives up here
      // only if the warning itself cannot be written.
      if (replay.settings.build != LUMINARIO_BUILD_IDENTITY &&
          !sim::WriteAll(stderr, "luminario-sim: " + sim::EscapedForTerminal(options.replay_path) +
                                     " was made by build " + sim::EscapedForTerminal(replay.settings.build) +
                                     ", this is build " LUMINARIO_BUILD_IDENTITY ": its figures may come out "
                                     "otherwise\n"))
        return 1;
    }
    // Declared at this level because the settings keep a pointer to it, which must hold until
    // RunSimulation returns.
    sim::InputScript script;
    sim::SettingsEcho echo;
    echo.version = LUMINARIO_VERSION;
    echo.build = LUMINARIO_BUILD_IDENTITY;
    echo.seed = options.seed;
    echo.games = options.GameLimit();
    echo.runs = options.runs;
    echo.machine = options.machine;
    // A key script plays every run itself: no player does.
    echo.player = script_text ? sim::kScriptPlayer : options.player;
    echo.medal_price = options.medal_price;
    // A simulation played whole gets no label: a count of 1 leaves the field unset.
    if (options.shard_count > 1) echo.shard = sim::ShardLabel({options.shard_index, options.shard_count});
    echo.replay.emplace();  // no key script: a mark that there was none
    // The comparison leaves here, before the outputs of a single player's run are opened. Signal
    // handling is set up first because ComparePlayers opens its plot at once.
    if (options.player == sim::kAllPlayers) {
      sim::RemoveCutOutputsOnSignals();
      return ComparePlayers(options, echo);
    }
    if (script_text) {
      // Parsed from the same text that is hashed and kept for replay, so the three cannot differ
      // even when the script came through a pipe.
      script = sim::ParseInputScriptText(*script_text, script_name);
      echo.script = script_name;
      echo.script_sha256 = sim::Sha256Hex(*script_text);
      echo.replay = sim::KeepScript(*script_text);
    }
    // Outputs on one file would overwrite each other, and one on the key script would destroy it.
    std::vector<sim::NamedFile> inputs;
    // For CheckOutputsApart "-" means standard output, so a script from standard input is given as
    // /dev/stdin. Looked up by that path, a redirected file can also be matched with an output of
    // the same name.
    if (!options.input_path.empty())
      inputs.push_back({"the key script", options.input_path == "-" ? "/dev/stdin" : options.input_path});
    std::vector<sim::NamedFile> outputs;
    for (const auto& [option, path] : {std::pair{"--trace", &options.trace_path},
                                       {"--slump", &options.slump_path},
                                       {"--intervals", &options.intervals_path},
                                       {"--runs-csv", &options.runs_csv_path},
                                       {"--games-csv", &options.games_csv_path}})
      if (!path->empty()) outputs.push_back({option, *path});
    // Must come before the opening below, so that a clash is reported while the files are still
    // untouched.
    sim::CheckOutputsApart(outputs, inputs);

    // Every output file is opened before the runs start: a name that cannot be written fails now.
    sim::RemoveCutOutputsOnSignals();
    std::optional<sim::OutputFile> trace;
    if (!options.trace_path.empty()) trace.emplace(options.trace_path, "trace");
    std::optional<sim::OutputFile> slump;
    if (!options.slump_path.empty()) slump.emplace(options.slump_path, "slump graph");
    std::optional<sim::OutputFile> intervals;
    if (!options.intervals_path.empty()) intervals.emplace(options.intervals_path, "bonus-interval graph");
    std::optional<sim::OutputFile> runs_csv;
    if (!options.runs_csv_path.empty()) runs_csv.emplace(options.runs_csv_path, "runs table");
    std::optional<sim::OutputFile> games_csv;
    if (!options.games_csv_path.empty()) games_csv.emplace(options.games_csv_path, "games table");
    // The stream uses this buffer until it is closed, so it must outlive the trace; being static
    // it does, and its 1 MiB stays off the stack. setvbuf has to come before the first write to
    // the stream.
    static char trace_buffer[1 << 20];
    if (trace) std::setvbuf(trace->Stream(), trace_buffer, _IOFBF, sizeof trace_buffer);
    // With an output on standard output the summary goes to standard error, out of its way.
    bool output_on_stdout = false;
    // Outputs that were not asked for are empty here and are passed over.
    for (auto* output : {&trace, &slump, &intervals, &runs_csv, &games_csv})
      if (*output && (*output)->IsStandardOutput()) output_on_stdout = true;

    // A table that cannot be written stops the runs at once, with the reason.
    const auto put = [](std::optional<sim::OutputFile>& table, const std::string& path, const char* what,
                        const std::string& text) {
      // Does nothing for a table that was not asked for, so the callers need not test for it.
      if (table && !sim::WriteAll(table->Stream(), text))
        throw std::runtime_error(Failed(path, what, *table) + "; the runs stopped there");
    };
    // The headers go out before the runs start, as each run's lines are appended while the runs
    // are merged.
    put(runs_csv, options.runs_csv_path, "writing the runs table", sim::RunsCsvHeader());
    put(games_csv, options.games_csv_path, "writing the games table", sim::GamesCsvHeader());

    sim::SimulationSettings settings = PlayedSettings(options);
    // A null input leaves the play to the player set below; otherwise the script's presses are
    // played.
    settings.input = script_text ? &script : nullptr;
    settings.list_refused = options.verbose;
    settings.player = *sim::PlayerOfName(options.player);
    settings.trace = trace ? trace->Stream() : nullptr;
    settings.threads = options.threads;
    // Curves are kept only when a graph will be drawn from them, as each holds one number for
    // every game of its run.
    settings.slump_runs = slump ? kSlumpRuns : 0;
    settings.shard_index = options.shard_index;
    settings.shard_count = options.shard_count;
    settings.games_csv = games_csv.has_value();
    // Each run's refused presses are listed as its run is merged, in run order, and not kept.
    bool refused_list_failed = false;
    // The callback is set only when some output needs the single runs; otherwise it stays empty.
    if (runs_csv || games_csv || options.verbose)
      settings.on_run = [&](const sim::RunResult& run) {
        put(runs_csv, options.runs_csv_path, "writing the runs table", sim::RunsCsvLine(run.figures));
        put(games_csv, options.games_csv_path, "writing the games table", run.games_csv);
        // The tables are already written at this point, so leaving early skips only the list of
        // refused presses.
        if (!options.verbose || run.refused.empty()) return;
        // A run's lines are gathered and written in one call, so the progress bar's thread is less
        // likely to draw between them.
        std::string list;
        for (const sim::RefusedPress& r : run.refused)
          list += "luminario-sim: run " + std::to_string(r.run) + ": " + sim::EscapedForTerminal(script_name) + ":" +
                  std::to_string(r.press.line) + ": " + sim::NameOfKey(r.press.key) + " at " +
                  std::to_string(r.press.time_ms) + " ms refused: " + r.reason + "\n";
        // Unlike a table, a lost list does not stop the runs; it is remembered here and fails the
        // program at the end.
        if (!sim::WriteAll(stderr, list)) refused_list_failed = true;
      };

    sim::SimulationProgress progress;
    sim::SimulationResult result;
    {
      // As in ComparePlayers, the block ends the bar before the messages and the summary below are
      // printed.
      std::optional<ProgressBar> bar;
      if (options.progress && isatty(STDERR_FILENO)) bar.emplace(progress, options);
      result = sim::RunSimulation(settings, &progress);
    }

    // The trace stops the runs at its first failed write.
    if (result.trace_failed) {
      // A trace cut short ends the program by exception, so neither graphs nor a summary follow
      // from runs that were stopped.
      trace->Close();
      throw std::runtime_error(Failed(options.trace_path, "writing the trace", *trace) + "; the runs stopped there");
    }
    // Each failure is told on standard error while it can still take it; any one fails the program.
    bool failed = false;
    // Whether the message itself got through is not asked: the failure is recorded either way and
    // shows in the exit status.
    const auto report = [&failed](const std::string& text) {
      std::fputs(("luminario-sim: " + sim::EscapedForTerminal(text) + "\n").c_str(), stderr);
      failed = true;
    };
    // What still sits in the buffer is written at closing, so a full disk may show only here.
    if (trace && !trace->Close()) report(Failed(options.trace_path, "writing the trace", *trace));
    // Close is skipped when the writing has already failed. The failure is reported and the other
    // outputs are still finished.
    if (slump && !(sim::WriteAll(slump->Stream(), sim::SlumpSvg(result.stats.slumps)) && slump->Close()))
      report(Failed(options.slump_path, "writing the slump graph", *slump));
    if (result.stopped_without_progress &&
        !sim::WriteAll(stderr, "luminario-sim: a run accepted no lever; stopped before the game limit\n"))
      failed = true;
    if (refused_list_failed) failed = true;
    if (intervals && !(sim::WriteAll(intervals->Stream(),
                                     sim::IntervalsSvg(result.stats.bonus_intervals, sim::BonusChancePerGame())) &&
                       intervals->Close()))
      report(Failed(options.intervals_path, "writing the bonus-interval graph", *intervals));
    // The lines were checked as they were written; closing finds the failures of what was still
    // buffered.
    if (runs_csv && !runs_csv->Close()) report(Failed(options.runs_csv_path, "writing the runs table", *runs_csv));
    if (games_csv && !games_csv->Close()) report(Failed(options.games_csv_path, "writing the games table", *games_csv));

    // Built after the other outputs are done, so their failures are reported before the summary
    // appears; the summary is printed in spite of them.
    sim::Summary summary{result.stats, result.wall_seconds, result.cpu_seconds, result.threads, echo};
    const std::string text = options.json ? sim::FormatSummaryJson(summary) : sim::FormatSummaryText(summary);
    std::FILE* out = output_on_stdout ? stderr : stdout;
    if (!sim::WriteAll(out, text)) {
      // If standard error was the stream that failed, a message there would be lost as well, so
      // only the exit status tells of it.
      if (out == stdout) report(std::string("writing the summary failed: ") + std::strerror(errno));
      failed = true;
    }
    return failed ? 1 : 0;
  } catch (const std::exception& e) {
    // Failures thrown anywhere above end here, from an unreadable script to a table that could not
    // be written, with one line and status 1.
    std::fprintf(stderr, "luminario-sim: %s\n", sim::EscapedForTerminal(e.what()).c_str());
    return 1;
  }
}
