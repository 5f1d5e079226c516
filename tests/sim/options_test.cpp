// The command line and the key script: what is accepted, what is refused with a clear message.
#include <gtest/gtest.h>
#include <sched.h>

#include <sstream>
#include <vector>

#include "sim/play/input_script.h"
#include "sim/options.h"

namespace {

// Checks how command lines and key scripts turn into settings, and what is reported when they are
// refused. The option tests hand word lists to one helper, which builds an argv and returns the
// parser's result: options, an exit status and a message. Status 2 marks a refusal and 0 an
// answered --help, and the message is searched for expected text. The key script parser returns
// the presses or throws a std::runtime_error, so its refusal tests catch that and search its text.
// The tests share no data, but one changes the CPU affinity for a moment and must put it back.
sim::ParsedOptions Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "luminario-sim");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so they are taken only after the program name is
  // inserted: an insert can move the strings and leave earlier pointers dangling. data() gives the
  // writable char* that argv needs.
  for (std::string& a : args) argv.push_back(a.data());
  // argv ends with a null pointer, as main's does. It is not counted in argc, which comes from
  // args.size().
  argv.push_back(nullptr);
  return sim::ParseOptions(static_cast<int>(args.size()), argv.data());
}

TEST(Options, DefaultsAndEveryOption) {
  const sim::ParsedOptions defaults = Parse({});
  ASSERT_FALSE(defaults.exit_status);
  // With neither --games nor --runs the limit is 10000 games; the last check of this test shows
  // that --runs alone leaves it unset.
  EXPECT_EQ(defaults.options.GameLimit(), 10000);
  EXPECT_EQ(defaults.options.seed, 1u);
  EXPECT_EQ(defaults.options.machine.speed, 2);
  EXPECT_EQ(defaults.options.machine.skip, 7);
  EXPECT_GE(defaults.options.threads, 1);

  // Both spellings of a value are mixed on purpose, "--runs 3" and "--runs=3". The seed is the
  // highest that three runs allow: 4294967293 + 3 - 1 = 4294967295, the largest 32-bit value.
  const sim::ParsedOptions all =
      Parse({"--games",   "500",       "--runs=3", "--seed",   "4294967293", "--speed",      "0",
             "--skip=10", "--input",   "keys.txt", "--trace",  "-",          "--json",       "--slump",
             "s.svg",     "--threads", "3",        "--assets", "a",          "--no-progress"});
  ASSERT_FALSE(all.exit_status) << all.message;
  const sim::Options& o = all.options;
  EXPECT_EQ(o.GameLimit(), 500);
  EXPECT_EQ(o.runs, 3);
  EXPECT_EQ(o.seed, 4294967293u);
  EXPECT_EQ(o.machine.speed, 0);
  EXPECT_EQ(o.machine.skip, 10);
  EXPECT_EQ(o.input_path, "keys.txt");
  EXPECT_EQ(o.trace_path, "-");
  EXPECT_TRUE(o.json);
  EXPECT_EQ(o.slump_path, "s.svg");
  EXPECT_EQ(o.threads, 3);
  EXPECT_EQ(o.assets_dir, "a");
  EXPECT_FALSE(o.progress);

  // --runs alone lifts the game limit.
  EXPECT_EQ(Parse({"--runs", "2"}).options.GameLimit(), std::nullopt);
}

// A leading zero is no octal prefix: the numbers are read as written, in decimal.
TEST(Options, ReadsNumbersWithLeadingZerosAsDecimal) {
  // Read as octal, 0123 would give 83, 0777 would give 511 and 010 would give 8, so a wrong base
  // shows up in the values. 08 and 09 are not octal numbers at all and would be cut short or
  // refused.
  const sim::ParsedOptions parsed =
      Parse({"--seed", "0123", "--games", "0777", "--runs", "010", "--speed", "08", "--threads", "09"});
  ASSERT_FALSE(parsed.exit_status) << parsed.message;
  EXPECT_EQ(parsed.options.seed, 123u);
  EXPECT_EQ(parsed.options.games, 777);
  EXPECT_EQ(parsed.options.runs, 10);
  EXPECT_EQ(parsed.options.machine.speed, 8);
  EXPECT_EQ(parsed.options.threads, 9);
}

TEST(Options, RefusesWhatItCannotUse) {
  // Each inner list is one command line and must hold at least one word, since args[0] labels a
  // failure. 4294967296 is 2^32, one more than a 32-bit seed can hold.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--games", "0"},
                                                                                    {"--games", "12x"},
                                                                                    {"--speed", "100"},
                                                                                    {"--skip", "-1"},
                                                                                    {"--threads", "0"},
                                                                                    {"--seed", "4294967296"},
                                                                                    {"--bogus"},
                                                                                    {"--trace"},
                                                                                    {"extra"}}) {
    const sim::ParsedOptions parsed = Parse(args);
    EXPECT_EQ(parsed.exit_status, 2) << args[0];
    EXPECT_NE(parsed.message.find("--help"), std::string::npos) << parsed.message;
  }
  // Help comes back in the same message field as a refusal, so the status alone tells them apart:
  // 0 here, 2 above.
  const sim::ParsedOptions help = Parse({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  for (const char* name : {"--games", "--runs", "--seed", "--speed", "--skip", "--input", "--trace", "--json",
                           "--slump", "--threads", "--assets", "--medal-price"})
    EXPECT_NE(help.message.find(name), std::string::npos) << name;
}

TEST(Options, NamesTheOptionItRefuses) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected message, not the whole, so the wording around it may change.
    const char* message;
  };
  // "-jx" is a bundle of short options: j is accepted and only x is named. "--bogus=3" is named
  // without its value. An absent argument and an empty one get different messages. For the seed
  // ranges, 4294967294 + 3 - 1 = 4294967296, and without --runs the game limit bounds the runs:
  // 4294967000 + 10000 - 1 = 4294976999.
  const Case cases[] = {
      {{"-jx"}, "unknown option '-x'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"-t"}, "option '-t' needs an argument"},
      {{"--trace"}, "option '--trace' needs an argument"},
      {{"--trace", ""}, "--trace needs a file name"},
      {{"--input="}, "--input needs a file name"},
      {{"--slump", ""}, "--slump needs a file name"},
      {{"--assets="}, "--assets needs a file name"},
      // Run k is seeded with S + k - 1: a range past the last seed would wrap and repeat runs.
      {{"--seed", "4294967294", "--runs", "3"}, "would seed runs up to 4294967296, past the last seed 4294967295"},
      {{"--seed", "4294967000"}, "up to --games 10000 runs would seed runs up to 4294976999"},
      {{"--player", "all", "--trace", "t"}, "--trace goes with a single player"},
      {{"--player", "all", "--runs-csv", "r.csv"}, "--runs-csv goes with a single player"},
      {{"--versus", "casual"}, "--versus sets the players of --player all against one of them"},
      {{"--player", "all", "--versus", "all"},
       "--versus needs one of auto, casual, random, expert, perfect, not 'all'"},
      {{"--skill-plot", "p.svg"}, "--skill-plot draws the table of --player all"},
      {{"--player", "all", "--skill-plot", "p.png"}, "--skill-plot needs a file name ending in .svg"},
      // What was typed is quoted with its escape sequences shown, not sent to the terminal.
      {{"--player", "\x1b]2;x\x07"}, "not '\\x1b]2;x\\x07'"},
      {{"--shard", "\x1b[2J"}, "not '\\x1b[2J'"},
      {{"--slump", "\x1b[31m"}, "not '\\x1b[31m'"},
      {{"--games", "1\x1b[A"}, "not '1\\x1b[A'"},
  };
  for (const Case& c : cases) {
    const sim::ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.exit_status, 2) << c.args[0];
    // The doubled backslashes in the table stand for a visible backslash, so a raw escape byte in
    // the message would not match.
    EXPECT_NE(parsed.message.find(c.message), std::string::npos) << c.args[0] << ": " << parsed.message;
  }
  // --help is answered whatever else the command line holds.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--bogus", "--help"}, {"--games", "x", "--help"}, {"-h", "extra"}}) {
    const sim::ParsedOptions help = Parse(args);
    EXPECT_EQ(help.exit_status, 0) << help.message;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the usage line.
    EXPECT_EQ(help.message.rfind("Usage: luminario-sim", 0), 0u) << help.message;
  }
  EXPECT_TRUE(Parse({"--verbose"}).options.verbose);
  // The last seed itself may be used.
  EXPECT_FALSE(Parse({"--seed", "4294967293", "--runs", "3"}).exit_status);
  const sim::ParsedOptions compare = Parse({"--player", "all", "--skill-plot", "p.svg", "--json"});
  ASSERT_FALSE(compare.exit_status) << compare.message;
  EXPECT_EQ(compare.options.skill_plot_path, "p.svg");
  // Every player plays the runs of a shard, and the table sets them against the player chosen.
  const sim::ParsedOptions sharded = Parse({"--player", "all", "--runs", "4", "--shard", "1/2", "--versus", "casual"});
  ASSERT_FALSE(sharded.exit_status) << sharded.message;
  EXPECT_EQ(sharded.options.shard_count, 2);
  EXPECT_EQ(sharded.options.versus, "casual");
}

TEST(InputScript, ReadsTimesAndKeysInTimeOrder) {
  // The lines are out of order on purpose: 1000 comes after 2000. The two presses at 2000 must
  // keep their order in the file, B before N, so sorting has to be stable. Lower-case letters come
  // out as upper-case keys, and the comment and the blank line give no press.
  std::istringstream text("# a game\n\n2000 B\n1000 space\n2000 n\n3000 M\n3100 q\n3200 w\n3300 a\n3400 v\n9000 esc\n");
  const sim::InputScript script = sim::ParseInputScript(text, "keys");
  const std::vector<std::pair<uint32_t, sim::Key>> expected = {
      {1000, sim::kLeverKey}, {2000, 'B'}, {2000, 'N'}, {3000, 'M'}, {3100, 'Q'}, {3200, 'W'}, {3300, 'A'}, {3400, 'V'},
      {9000, sim::kEscapeKey}};
  // This has to stop the test on a mismatch, because the loop indexes expected by the script's
  // size.
  ASSERT_EQ(script.size(), expected.size());
  for (size_t i = 0; i < script.size(); ++i) {
    EXPECT_EQ(script[i].time_ms, expected[i].first) << i;
    EXPECT_EQ(script[i].key, expected[i].second) << i;
  }
}

TEST(InputScript, NamesTheBadLine) {
  // 2^31 ms and beyond the machine's clock cannot tell apart from earlier times.
  for (const char* bad : {"1000 x\n", "1000\n", "-5 space\n", "1.5 space\n", "1000 space b\n", "99999999999 b\n",
                          "2147483648 space\n", "4294967295 b\n"}) {
    // A good first line puts the bad one second, so "keys:2:" proves that both the source name and
    // the line number are reported.
    std::istringstream text(std::string("0 space\n") + bad);
    try {
      sim::ParseInputScript(text, "keys");
      // Reached only if the parser returned. ADD_FAILURE records the failure without throwing, so
      // the catch below does not hide it.
      ADD_FAILURE() << "accepted " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("keys:2:"), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, TakesAByteOrderMarkAndShowsControlCharactersEscaped) {
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows: joined, \xBF would swallow the 1000. 2147483647 is 2^31 - 1, the last time
  // accepted.
  const sim::InputScript script = sim::ParseInputScriptText("\xEF\xBB\xBF"
                                                            "1000 space\n2147483647 b\n",
                                                            "keys");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[1].time_ms, 2147483647u);

  struct Case {
    const char* line;
    const char* shown;
  };
  // The line feed is dropped from the quoted line, but a carriage return before it stays and is
  // shown as \r. The two bytes of the UTF-8 control character are escaped one by one.
  const Case cases[] = {
      {"1000 \x1b]0;owned\x07\n", "\"1000 \\x1b]0;owned\\x07\""},
      {"1000 \x1b[2J\r\n", "\"1000 \\x1b[2J\\r\""},
      {"1000 \xC2\x9B"
       "31m\n",
       "\"1000 \\xc2\\x9b31m\""},  // CSI, as UTF-8
  };
  for (const Case& c : cases) {
    try {
      sim::ParseInputScriptText(std::string("0 space\n") + c.line, "keys");
      ADD_FAILURE() << "accepted " << c.shown;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.shown), std::string::npos) << e.what();
    }
  }
}

TEST(Options, ThreadsFollowTheCoresThisProcessMayUse) {
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  CPU_ZERO(&one);
  // Takes the first CPU out of the set the process already has, since one outside it might be
  // refused.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // The count is kept in a local so that the full CPU set is restored before anything is compared;
  // otherwise later tests could run on one core.
  const int threads = Parse({}).options.threads;
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(threads, 1);
  // The same process now gets the full count, so the parser must ask for the affinity on each call
  // and not remember the first answer.
  EXPECT_EQ(Parse({}).options.threads, CPU_COUNT(&all));
}

TEST(InputScript, KeepsEachPressLineAndQuotesALongBadLineShort) {
  std::istringstream text("# first\n1000 space\n\n500 b\n");
  const sim::InputScript script = sim::ParseInputScript(text, "keys");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[0].line, 4);
  EXPECT_EQ(script[1].line, 2);

  // "1000 " is 5 characters, and with 100000 letters the line has 100005. The message must give
  // that length yet stay under 200 bytes, so it can quote only a piece of the line.
  std::istringstream long_line("1000 " + std::string(100000, 'b') + "\n");
  try {
    sim::ParseInputScript(long_line, "keys");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_LT(std::string(e.what()).size(), 200u);
    EXPECT_NE(std::string(e.what()).find("100005 characters"), std::string::npos) << e.what();
  }
}

}  // namespace

TEST(Options, AnalysisOptions) {
  // Shards are numbered from 1: 3/4 is the third of four, and below both 0/4 and 5/4 are refused.
  const sim::ParsedOptions all = Parse({"--runs", "8", "--shard", "3/4", "--intervals", "i.svg", "--runs-csv", "r.csv",
                                        "--games-csv", "g.csv", "--player", "auto"});
  ASSERT_FALSE(all.exit_status) << all.message;
  EXPECT_EQ(all.options.shard_index, 3);
  EXPECT_EQ(all.options.shard_count, 4);
  EXPECT_EQ(all.options.intervals_path, "i.svg");
  EXPECT_EQ(all.options.runs_csv_path, "r.csv");
  EXPECT_EQ(all.options.games_csv_path, "g.csv");
  EXPECT_EQ(all.options.player, "auto");
  // No --medal-price was given, so this is the default; the next check replaces it with 5.
  EXPECT_EQ(all.options.medal_price, 20);
  EXPECT_EQ(Parse({"--medal-price", "5", "--player", "random"}).options.medal_price, 5);
  // Several pairs are refused for the combination and not for a value: a shard needs --runs, does
  // not go with --games, and a key script does not go with a chosen player. Each list needs two
  // words or more, as args[1] is printed too.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--slump", "slump.png"},
                                             {"--intervals", "i.svgz"},
                                             {"--player", "robot"},
                                             {"--runs", "4", "--shard", "5/4"},
                                             {"--runs", "4", "--shard", "0/4"},
                                             {"--shard", "1/2"},
                                             {"--runs", "4", "--games", "9", "--shard", "1/2"},
                                             {"--runs", "4", "--shard", "1/2 junk"},
                                             {"--player", "expert", "--input", "keys.txt"},
                                             {"--medal-price", "-1"},
                                             {"--medal-price", "20.5"}}) {
    const sim::ParsedOptions parsed = Parse(args);
    EXPECT_EQ(parsed.exit_status, 2) << args[0] << " " << args[1];
  }
}
