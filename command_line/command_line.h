#pragma once
// How both programs read their command lines, with CLI11: --help and --version answer on standard
// output with status 0; a command line that cannot be used is told on standard error as
// "<program>: <why>" with a pointer to --help, and ends the program with status 2.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace command_line {

inline constexpr int kUsageErrorStatus = 2;

// The program stops at once after reading its command line; `text` goes to standard output when
// `status` is 0, else to standard error.
struct Stop {
  int status = 0;
  std::string text;
};

// The program's name as people type it: the file name of argv[0], else `otherwise`.
std::string ProgramName(int argc, const char* const argv[], const std::string& otherwise);

// Gives `app` (named as its program) the --help and --version options and the help's layout:
// "Usage: <name> <usage>", the description, then the options with their help wrapped to 80
// columns. `usage` may hold more lines ("\n   or: ...").
void SetUp(CLI::App& app, const std::string& usage, const std::string& version_line);

// Reads argv[first...] into the app's options. nullopt: the program goes on; it may still refuse
// what the options hold together with UsageError.
std::optional<Stop> Parse(CLI::App& app, int argc, const char* const argv[], int first = 1);

// with_usage: the usage lines too, for a command line that says too little to be read.
Stop UsageError(const CLI::App& app, const std::string& why, bool with_usage = false);

// Checks of an option's value, refusing as "--games needs a whole number from 1 to 9, not 'x'".
// Give WholeNumberCheck with ->transform(), not ->check(): it writes the number back in plain
// decimal, which CLI11 then converts; on its own CLI11 reads a leading zero as octal.
CLI::Validator WholeNumberCheck(long long least, long long most);
CLI::Validator NotEmptyCheck(const std::string& what);  // what: "a file name"

}  // namespace command_line
