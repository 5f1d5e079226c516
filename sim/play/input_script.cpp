#include "sim/play/input_script.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "command_line/whole_number.h"
#include "command_line/terminal_text.h"

namespace sim {

std::optional<Key> KeyOfName(const std::string& name) {
  if (const keys::Binding* binding = keys::OfScriptName(name)) return binding->code;
  return std::nullopt;
}

std::string NameOfKey(Key key) {
  if (const keys::Binding* binding = keys::OfCode(key)) return binding->script_name;
  return std::string(1, static_cast<char>(std::tolower(key)));
}

namespace {

// A line as an error message quotes it: whole when short, else its start.
std::string Quoted(const std::string& line) {
  constexpr size_t kLongest = 60;
  if (line.size() <= kLongest) return "\"" + command_line::EscapedForTerminal(line) + "\"";
  return "\"" + command_line::EscapedForTerminal(line.substr(0, kLongest)) + "\"... (" + std::to_string(line.size()) +
         " characters)";
}

}  // namespace

namespace {

// Reads one line of a script (`number` from 1) into `script`.
void ParseLine(std::string line, int number, const std::string& source_name, InputScript& script) {
  // A byte order mark, as some editors write at the start of a UTF-8 file.
  if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  std::istringstream fields(line);
  std::string time_text, key_name, extra;
  if (!(fields >> time_text) || time_text[0] == '#') return;
  const auto fail = [&](const std::string& why) {
    throw std::runtime_error(source_name + ":" + std::to_string(number) + ": " + why + ": " + Quoted(line));
  };
  if (time_text.find_first_not_of("0123456789") != std::string::npos)
    fail("the time must be a whole number of milliseconds");
  const std::optional<long long> time = command_line::WholeNumberIn(time_text, 0, kLatestScriptTime);
  if (!time) fail("the time is too large (at most " + std::to_string(kLatestScriptTime) + " ms)");
  if (!(fields >> key_name)) fail("a key name must follow the time");
  if (fields >> extra) fail("one time and one key a line");
  const std::optional<Key> key = KeyOfName(key_name);
  if (!key) fail("unknown key (use " + keys::ScriptNames() + ")");
  if (script.size() >= kMostScriptPresses)
    throw std::runtime_error(source_name + ":" + std::to_string(number) + ": more than " +
                             std::to_string(kMostScriptPresses) + " presses (" +
                             std::to_string(kMostScriptPresses * sizeof(ScriptedKey) >> 20) +
                             " MiB of memory): no script is played that long");
  script.push_back({static_cast<uint32_t>(*time), *key, number});
}

// Presses at the same time keep the order of the file.
void SortByTime(InputScript& script) {
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.time_ms < b.time_ms; });
}

}  // namespace

InputScript ParseInputScript(std::istream& in, const std::string& source_name) {
  InputScript script;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) ParseLine(line, ++number, source_name, script);
  SortByTime(script);
  return script;
}

InputScript ParseInputScriptText(const std::string& text, const std::string& source_name) {
  // Read in place, line by line, into presses reserved at once: a long script costs its presses'
  // memory and no more.
  InputScript script;
  script.reserve(std::min<size_t>(std::count(text.begin(), text.end(), '\n') + 1, kMostScriptPresses));
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    ParseLine(text.substr(start, end - start), ++number, source_name, script);
    start = end + 1;
  }
  SortByTime(script);
  if (script.empty()) throw std::runtime_error(source_name + ": the key script holds no press");
  script.shrink_to_fit();
  return script;
}

}  // namespace sim
