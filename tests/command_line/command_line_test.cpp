// How both programs read their command lines, on a small program of two options: what is taken,
// and how what cannot be used is told.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each test hands its words to ReadCommandLine, which sets up a fresh parser, lets it fill the
// fields of a Read and returns them with the parser's verdict. An empty stop means the words were
// accepted and the values can be compared. A filled one carries the text to show and the exit
// status: zero for help and version, the usage error status for words that cannot be used.
struct Read {
  std::optional<command_line::Stop> stop;
  long long count = 0;
  std::string file;
  bool quiet = false;
};

// The list is taken by value, so putting the program's name in front leaves the caller's words
// alone. The options are bound to the fields of the local result, which therefore has to exist
// before the parser and through the parse.
Read ReadCommandLine(std::vector<const char*> args) {
  // A full path on purpose: the messages expected below begin with "prog: ", so the folders must
  // be dropped.
  args.insert(args.begin(), "/usr/bin/prog");
  Read read;
  CLI::App app("Does something small.", command_line::ProgramName(static_cast<int>(args.size()), args.data(), "?"));
  command_line::SetUp(app, "[OPTION]... FILE", "prog 1.0");
  // A transform may rewrite the word before it is converted, where a check can only accept or
  // refuse it; "08" has to arrive as 8.
  app.add_option("-c,--count", read.count, "how many")
      ->option_text("N")
      ->transform(command_line::WholeNumberCheck(1, 9));
  app.add_option("-f,--file", read.file, "which file")
      ->option_text("FILE")
      ->check(command_line::NotEmptyCheck("a file name"));
  app.add_flag("-q,--quiet", read.quiet, "say nothing");
  read.stop = command_line::Parse(app, static_cast<int>(args.size()), args.data());
  return read;
}

TEST(ProgramCommandLine, TakesGnuStyleOptionsAndKeepsTheLastOfARepeatedOne) {
  // The count is given as 3, then 4, then 5, in three spellings; 5 stays. In "-qc" the flag takes
  // no value, so the next word goes to c.
  const Read read = ReadCommandLine({"-qc", "3", "--file=a.txt", "--count=4", "-c", "5"});
  ASSERT_FALSE(read.stop) << read.stop->text;
  EXPECT_EQ(read.count, 5);
  EXPECT_EQ(read.file, "a.txt");
  EXPECT_TRUE(read.quiet);
}

// CLI11 alone reads "010" as eight and refuses "08"; people write decimal.
TEST(ProgramCommandLine, ReadsNumbersWithLeadingZerosAsDecimal) {
  // "07" is seven in octal and decimal alike; "08" and "0009" have digits octal lacks.
  for (const auto& [text, value] : {std::pair{"08", 8}, {"07", 7}, {"0009", 9}}) {
    const Read read = ReadCommandLine({"--count", text});
    ASSERT_FALSE(read.stop) << text << ": " << read.stop->text;
    EXPECT_EQ(read.count, value) << text;
  }
}

TEST(ProgramCommandLine, TellsWhatItCannotUseByTheProgramsBareName) {
  struct Case {
    std::vector<const char*> args;
    const char* why;
  };
  // A missing argument is told with the spelling typed, a bad value with the long name even after
  // "-c". Behind "--", "-q" is a plain word.
  const Case cases[] = {
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"-qx"}, "unknown option '-x'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--", "-q"}, "unexpected argument '-q'"},
      {{"-c"}, "option '-c' needs an argument"},
      {{"-qc"}, "option '-c' needs an argument"},
      {{"--count"}, "option '--count' needs an argument"},
      {{"--count", "10"}, "--count needs a whole number from 1 to 9, not '10'"},
      {{"-c", "-1"}, "--count needs a whole number from 1 to 9, not '-1'"},
      {{"--file="}, "--file needs a file name, not an empty one"},
      {{"--file", ""}, "--file needs a file name, not an empty one"},
      // What was typed is quoted with its control characters escaped, never sent to the terminal.
      {{"--bo\x1b]2;x\x07gus"}, "unknown option '--bo\\x1b]2;x\\x07gus'"},
      {{"st\x1b[2Jray"}, "unexpected argument 'st\\x1b[2Jray'"},
      {{"-c", "\x1b[31m"}, "--count needs a whole number from 1 to 9, not '\\x1b[31m'"},
  };
  for (const Case& c : cases) {
    const Read read = ReadCommandLine(c.args);
    ASSERT_TRUE(read.stop) << c.why;
    EXPECT_EQ(read.stop->status, command_line::kUsageErrorStatus) << c.why;
    EXPECT_EQ(read.stop->text, std::string("prog: ") + c.why + "\nTry 'prog --help' for more information.\n");
  }
}

TEST(ProgramCommandLine, AnswersHelpAndVersion) {
  const Read version = ReadCommandLine({"--version"});
  ASSERT_TRUE(version.stop);
  EXPECT_EQ(version.stop->status, 0);
  EXPECT_EQ(version.stop->text, "prog 1.0\n");

  // The help is given even when other words could not be used.
  for (const std::vector<const char*>& args :
       std::vector<std::vector<const char*>>{{"--bogus", "--help"}, {"--count", "x", "-h"}, {"stray", "--help"}}) {
    const Read asked = ReadCommandLine(args);
    ASSERT_TRUE(asked.stop);
    EXPECT_EQ(asked.stop->status, 0) << asked.stop->text;
    // Searching backwards from position 0 can match only there, so this tests how the text starts.
    EXPECT_EQ(asked.stop->text.rfind("Usage: prog ", 0), 0u) << asked.stop->text;
  }

  const Read help = ReadCommandLine({"-q", "--help"});
  ASSERT_TRUE(help.stop);
  EXPECT_EQ(help.stop->status, 0);
  EXPECT_EQ(help.stop->text, "Usage: prog [OPTION]... FILE\n"
                             "Does something small.\n"
                             "\n"
                             "Options:\n"
                             "  -h, --help              show this help and exit\n"
                             "      --version           show the version and exit\n"
                             "  -c, --count N           how many\n"
                             "  -f, --file FILE         which file\n"
                             "  -q, --quiet             say nothing\n"
                             "\n");
}

}  // namespace
