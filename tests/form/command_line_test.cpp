// Both programs on the command line: --help and --version answer and exit 0 without a display
// (so without opening a window), and what they cannot use is refused with status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_sheet.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a program of the build folder with no display at all.
Outcome RunProgram(const std::string& program, const std::string& args) {
  const std::string err_path = testing_support::MakeTempDir() + "/stderr.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" LUMINARIO_BINARY_DIR "/" +
                              program + "' " + args + " 2>'" + err_path + "'";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char chunk[4096];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) outcome.out.append(chunk, got);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_path);
  std::stringstream text;
  text << err.rdbuf();
  outcome.err = text.str();
  return outcome;
}

struct Case {
  const char* program;
  const char* args;
  int status;
  const char* on_stdout;  // a text the standard output must hold; null: it must be empty
  const char* on_stderr;  // likewise for standard error
};

TEST(CommandLine, EachProgramAnswersAndRefusesAsItShould) {
  const Case cases[] = {
      {"luminario", "--help", 0, "--assets DIR", nullptr},
      {"luminario", "--version", 0, "luminario " LUMINARIO_VERSION "\n", nullptr},
      {"luminario", "--bogus", 2, nullptr, "unknown option '--bogus'"},
      {"luminario", "--assets", 2, nullptr, "needs an argument"},
      {"luminario", "--assets /no/such/folder", 2, nullptr, "'/no/such/folder'"},
      {"luminario", "stray", 2, nullptr, "unexpected argument 'stray'"},
      {"luminario", "--help", 0, "--mute", nullptr},
      {"luminario", "--mute stray", 2, nullptr, "unexpected argument 'stray'"},  // it takes no value
      {"luminario-sim", "--help", 0, "--version", nullptr},
      {"luminario-sim", "--version", 0, "luminario-sim " LUMINARIO_VERSION "\n", nullptr},
      {"luminario-sim", "--bogus", 2, nullptr, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.program) + " " + c.args;
    const Outcome o = RunProgram(c.program, c.args);
    EXPECT_EQ(o.status, c.status) << what << "\n" << o.err;
    if (c.on_stdout)
      EXPECT_NE(o.out.find(c.on_stdout), std::string::npos) << what << ": " << o.out;
    else
      EXPECT_EQ(o.out, "") << what;
    if (c.on_stderr) {
      EXPECT_NE(o.err.find(c.on_stderr), std::string::npos) << what << ": " << o.err;
      EXPECT_NE(o.err.find("--help"), std::string::npos) << what << ": an error points to the help";
      EXPECT_EQ(o.err.rfind(std::string(c.program) + ": ", 0), 0u)
          << what << ": names itself by its bare name: " << o.err;
    } else {
      EXPECT_EQ(o.err, "") << what;
    }
  }
}

// A folder the game cannot use is an error of the command line, naming the folder and the reason;
// before, looking at it threw past every handler and the program aborted.
TEST(CommandLine, AnAssetsFolderThatCannotBeUsedIsRefusedByName) {
  const std::string dir = testing_support::MakeTempDir();
  ASSERT_EQ(symlink((dir + "/loop").c_str(), (dir + "/loop").c_str()), 0);
  const std::string too_long = dir + "/" + std::string(300, 'x');
  struct FolderCase {
    std::string args;
    std::string fault;
  };
  std::vector<FolderCase> cases = {
      {"--assets ''", "option '--assets' needs a folder, not an empty name"},
      {"--assets=", "option '--assets' needs a folder, not an empty name"},
      {"--assets '" + dir + "/loop'", "'" + dir + "/loop' cannot be used (Too many levels of symbolic links)"},
      {"--assets '" + dir + "/loop/inside'", "(Too many levels of symbolic links)"},
      {"--assets '" + too_long + "'", "'" + too_long + "' cannot be used (File name too long)"},
  };
  // Permissions hold back every user but the superuser.
  if (geteuid() != 0) {
    ASSERT_EQ(mkdir((dir + "/closed").c_str(), 0), 0);
    cases.push_back({"--assets '" + dir + "/closed'", "'" + dir + "/closed' cannot be read (Permission denied)"});
    cases.push_back({"--assets '" + dir + "/closed/inside'", "cannot be used (Permission denied)"});
  }
  for (const FolderCase& c : cases) {
    const Outcome o = RunProgram("luminario", c.args);
    EXPECT_EQ(o.status, 2) << c.args << "\n" << o.err;
    EXPECT_EQ(o.out, "") << c.args;
    EXPECT_NE(o.err.find(c.fault), std::string::npos) << c.args << ": " << o.err;
    EXPECT_NE(o.err.find("--help"), std::string::npos) << c.args << ": an error points to the help";
  }
}

// An answer that could not be written is no success (standard output on a full disk, or closed).
TEST(CommandLine, HelpAndVersionFailWhenTheyCannotBeWritten) {
  for (const char* args : {"--help >/dev/full", "--version >/dev/full", "--help >&-"}) {
    const Outcome o = RunProgram("luminario", args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.err.find("luminario: writing to standard output failed"), std::string::npos) << args << ": " << o.err;
  }
}

}  // namespace

namespace {

// What was typed comes back with its escape sequences shown, never sent to the terminal.
TEST(CommandLine, WhatWasTypedIsShownEscaped) {
  struct EscapeCase {
    const char* program;
    std::string args;
    const char* shown;
  };
  const EscapeCase cases[] = {
      {"luminario", "'--bo\x1b]2;owned\x07gus'", "unknown option '--bo\\x1b]2;owned\\x07gus'"},
      {"luminario", "--assets '/no/\x1b[2Jsuch'", "there is no folder '/no/\\x1b[2Jsuch'"},
      {"luminario", "'st\x1b[31mray'", "unexpected argument 'st\\x1b[31mray'"},
      {"luminario-sim", "--seed '1\x1b[A'", "not '1\\x1b[A'"},
      {"luminario-sim", "--shard '\x1b[2J'", "not '\\x1b[2J'"},
  };
  for (const EscapeCase& c : cases) {
    const Outcome o = RunProgram(c.program, c.args);
    EXPECT_EQ(o.status, 2) << c.args << "\n" << o.err;
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << c.args << ": an escape sequence reached the terminal";
    EXPECT_NE(o.err.find(c.shown), std::string::npos) << c.args << ": " << o.err;
  }
}

}  // namespace
