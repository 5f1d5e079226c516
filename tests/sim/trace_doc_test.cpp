// The trace's readers' guide keeps in step with the writer: every event, every key of every
// event and every value of kind, what and reason that the writer can emit is explained in
// docs/trace-format.md.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "sim/play/input_script.h"
#include "machine/value_names.h"
#include "sim/report/trace_writer.h"
#include "tests/sim/sim_support.h"

namespace {

std::string ReadGuide() {
  std::ifstream in(std::string(LUMINARIO_SOURCE_DIR) + "/docs/trace-format.md");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each event's keys and their values, as the trace wrote them (a key is a quoted name followed by
// a colon; nested flags objects bring their own keys, which the guide explains too).
std::map<std::string, std::set<std::string>> EventKeys(const std::string& trace) {
  std::map<std::string, std::set<std::string>> keys;
  const std::regex event(R"re("ev":"([a-z_]+)")re"), key(R"re("([a-z_0-9]+)":)re");
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, event)) continue;
    std::set<std::string>& of_event = keys[m[1]];
    for (std::sregex_iterator it(line.begin(), line.end(), key), end; it != end; ++it) of_event.insert((*it)[1]);
  }
  return keys;
}

// The guide's section of one event: from its "### `name`" heading to the next heading.
std::string Section(const std::string& guide, const std::string& event) {
  const size_t start = guide.find("### `" + event + "`");
  if (start == std::string::npos) return "";
  const size_t end = guide.find("\n#", start + 1);
  return guide.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The row of the events table that names the event's keys.
std::string TableRow(const std::string& guide, const std::string& event) {
  const size_t start = guide.find("| `" + event + "` |");
  if (start == std::string::npos) return "";
  return guide.substr(start, guide.find('\n', start) - start);
}

TEST(TraceGuide, ExplainsEveryEventKeyAndValueTheWriterEmits) {
  const std::string guide = ReadGuide();
  ASSERT_FALSE(guide.empty()) << "docs/trace-format.md is missing";

  // A long auto simulation meets every event, bonus transition and the limit; a script closed
  // by Esc gives the "closed" end.
  sim::SimulationSettings settings;
  settings.game_limit = 6000;
  settings.seed = 7;
  settings.threads = 2;
  std::string trace = sim_testing::PlayWithTrace(settings).trace;
  std::istringstream keys("1000 space\n1500 esc\n");
  const sim::InputScript script = sim::ParseInputScript(keys, "script");
  sim::SimulationSettings scripted;
  scripted.game_limit.reset();
  scripted.run_limit = 1;
  scripted.input = &script;
  trace += sim_testing::PlayWithTrace(scripted).trace;

  const std::map<std::string, std::set<std::string>> events = EventKeys(trace);
  for (const char* name : {"run", "lever", "plan", "result", "bonus", "end"})
    EXPECT_TRUE(events.count(name)) << "the simulation did not meet a " << name << " event";
  const std::set<std::string> flag_keys = {"big", "reg", "single", "pay15", "replay", "pay8"};
  for (const auto& [event, event_keys] : events) {
    const std::string row = TableRow(guide, event), section = Section(guide, event);
    ASSERT_FALSE(row.empty()) << "the events table has no row for " << event;
    ASSERT_FALSE(section.empty()) << "no section explains " << event;
    for (const std::string& key : event_keys) {
      if (flag_keys.count(key) && (event == "lever" || event == "plan")) {
        // Keys of the flags objects, explained once under "Flags object".
        EXPECT_NE(guide.find("\"" + key + "\":b"), std::string::npos) << key;
        continue;
      }
      EXPECT_NE(row.find("`" + key + "`"), std::string::npos) << event << "." << key << " is not in the table";
      if (key != "ev" && key != "run" && key != "game") {
        EXPECT_NE(section.find("`" + key + "`"), std::string::npos) << event << "." << key << " is not explained";
      }
    }
  }

  // Every value the writer has a name for, met in this simulation or not.
  const auto explains = [&](const std::string& event, std::string_view value) {
    return Section(guide, event).find("`\"" + std::string(value) + "\"`") != std::string::npos;
  };
  for (GameKind kind : {GameKind::Ordinary, GameKind::Big, GameKind::Reg, GameKind::Jac}) {
    EXPECT_TRUE(explains("lever", GameKindName(kind))) << GameKindName(kind);
  }
  for (BonusTransition what : {BonusTransition::BigStart, BonusTransition::RegStart, BonusTransition::JacIn,
                               BonusTransition::JacEnd, BonusTransition::BigEnd, BonusTransition::RegEnd}) {
    EXPECT_TRUE(explains("bonus", BonusTransitionName(what))) << BonusTransitionName(what);
  }
  for (RunEnd reason : {RunEnd::GameOver, RunEnd::Thanks, RunEnd::Closed, RunEnd::Limit}) {
    EXPECT_TRUE(explains("end", RunEndName(reason))) << RunEndName(reason);
  }
  // The six symbol codes.
  for (int code = 0; code < 6; ++code) {
    EXPECT_NE(guide.find("| " + std::to_string(code) + " | "), std::string::npos) << "symbol code " << code;
  }
}

}  // namespace
