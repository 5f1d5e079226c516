#include "command_line/command_line.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "command_line/terminal_text.h"
#include "command_line/whole_number.h"

namespace command_line {
namespace {

constexpr size_t kHelpIndent = 26, kHelpWidth = 80;

// GNU's layout, which help2man reads: the usage first, options as "-g, --games N" with their
// help beside them.
class HelpLayout final : public CLI::Formatter {
 public:
  explicit HelpLayout(std::string usage) : usage_(std::move(usage)) { column_width(kHelpIndent); }

  std::string make_description(const CLI::App*) const override { return ""; }
  std::string make_usage(const CLI::App* app, std::string name) const override {
    return "Usage: " + name + " " + usage_ + "\n" + app->get_description() + "\n";
  }
  std::string make_positionals(const CLI::App*) const override { return ""; }
  std::string make_option_name(const CLI::Option* option, bool) const override {
    std::string names;
    for (const std::string& letter : option->get_snames()) names += "-" + letter + ", ";
    if (names.empty()) names = "    ";
    for (const std::string& name : option->get_lnames()) names += (names.back() == ' ' ? "--" : ", --") + name;
    return names;
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_option_text().empty() ? "" : " " + option->get_option_text();
  }
  std::string make_option_desc(const CLI::Option* option) const override { return Wrapped(option->get_description()); }
  const std::string& Usage() const { return usage_; }

 private:
  // Broken into lines that fit beside the option names (CLI11 indents each following line).
  static std::string Wrapped(const std::string& help) {
    std::string text, line;
    std::istringstream words(help);
    std::string word;
    while (words >> word) {
      if (!line.empty() && kHelpIndent + line.size() + 1 + word.size() > kHelpWidth) {
        text += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    return text + line;
  }

  std::string usage_;
};

// How the option was written on the command line, from the last word that names it: "-t" for
// -t or -jt, "--trace" for --trace; its own long name when none does.
std::string Spelled(const CLI::Option& option, int argc, const char* const argv[], int first) {
  for (int i = argc - 1; i >= first; --i) {
    const std::string word = argv[i];
    for (const std::string& name : option.get_lnames())
      if (word == "--" + name || word.rfind("--" + name + "=", 0) == 0) return "--" + name;
    if (word.size() >= 2 && word[0] == '-' && word[1] != '-')
      for (const std::string& letter : option.get_snames())
        if (word.back() == letter[0]) return "-" + letter;
  }
  return option.get_name();
}

// CLI11's refusal as the programs say it.
std::string Why(const CLI::ParseError& error, const CLI::App& app, int argc, const char* const argv[], int first) {
  std::string what = error.what();
  const size_t colon = what.find(": ");
  const bool value_missing = what.find(" required ") != std::string::npos && what.ends_with(" missing");
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && value_missing && colon != std::string::npos) {
    if (const CLI::Option* option = app.get_option_no_throw(what.substr(0, colon)))
      return "option '" + Spelled(*option, argc, argv, first) + "' needs an argument";
  }
  // A check's refusal reads on from the option's name: "--games needs a whole number ...".
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr && colon != std::string::npos)
    what.replace(colon, 2, " ");
  return what;
}

// Whether the words ask for the help (before any "--"): it is given whatever else they hold.
bool AsksForHelp(int argc, const char* const argv[], int first) {
  for (int i = first; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") return false;
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

}  // namespace

std::string ProgramName(int argc, const char* const argv[], const std::string& otherwise) {
  if (argc < 1 || argv[0] == nullptr || *argv[0] == '\0') return otherwise;
  return std::filesystem::path(argv[0]).filename().string();
}

void SetUp(CLI::App& app, const std::string& usage, const std::string& version_line) {
  app.formatter(std::make_shared<HelpLayout>(usage));
  app.set_help_flag("-h,--help", "show this help and exit");
  app.set_version_flag("--version", version_line, "show the version and exit");
  // An option given twice keeps its last value, as GNU programs do.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Words that are no option's are told apart after the parse: an unknown option or a stray argument.
  app.allow_extras();
}

std::optional<Stop> Parse(CLI::App& app, int argc, const char* const argv[], int first) {
  if (AsksForHelp(argc, argv, first)) return Stop{0, app.help()};
  std::vector<std::string> words;
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    // CLI11 reads "--trace=" as --trace without a value; it is --trace with an empty one, which
    // the option's own check refuses by name.
    if (word.size() > 3 && word.rfind("--", 0) == 0 && word.find('=') == word.size() - 1) {
      words.push_back(word.substr(0, word.size() - 1));
      words.emplace_back();
    } else {
      words.push_back(word);
    }
  }
  std::reverse(words.begin(), words.end());  // CLI11 takes them from the back
  try {
    app.parse(words);
  } catch (const CLI::CallForHelp&) {
    return Stop{0, app.help()};
  } catch (const CLI::CallForVersion& version) {
    return Stop{0, std::string(version.what()) + "\n"};
  } catch (const CLI::ParseError& error) {
    return UsageError(app, Why(error, app, argc, argv, first));
  }
  bool options_ended = false;  // after "--" every word is an argument
  for (const std::string& word : app.remaining()) {
    if (word == "--" && !options_ended) {
      options_ended = true;
    } else if (!options_ended && word.size() > 1 && word[0] == '-') {
      return UsageError(app, "unknown option '" + word.substr(0, word.find('=')) + "'");
    } else {
      return UsageError(app, "unexpected argument '" + word + "'");
    }
  }
  return std::nullopt;
}

Stop UsageError(const CLI::App& app, const std::string& why, bool with_usage) {
  const std::string program = app.get_name();
  std::string usage;
  const auto layout = std::dynamic_pointer_cast<const HelpLayout>(app.get_formatter());
  if (with_usage && layout) usage = "Usage: " + program + " " + layout->Usage() + "\n";
  // The reason may quote what was typed: its control characters are shown, not sent to the terminal.
  return {kUsageErrorStatus, program + ": " + EscapedForTerminal(why) + "\n" + usage + "Try '" + program +
                                 " --help' for more information.\n"};
}

CLI::Validator WholeNumberCheck(long long least, long long most) {
  return CLI::Validator(
      [least, most](std::string& text) -> std::string {
        // The option is given the number as read, in decimal: "010" is ten (CLI11 itself would
        // read a leading zero as octal).
        if (const std::optional<long long> number = WholeNumberIn(text, least, most)) {
          text = std::to_string(*number);
          return "";
        }
        return "needs a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ", not '" + text +
               "'";
      },
      std::to_string(least) + ".." + std::to_string(most));
}

CLI::Validator NotEmptyCheck(const std::string& what) {
  return CLI::Validator([what](std::string& text)
                            -> std::string { return text.empty() ? "needs " + what + ", not an empty one" : ""; },
                        "");
}

}  // namespace command_line
