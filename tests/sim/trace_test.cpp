// The trace: a scripted game gives exactly the lines worked out from the rules, and every event
// of a long simulation carries exactly its keys, in the order of the machine's operations.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "sim/play/input_script.h"
#include "tests/sim/sim_support.h"

namespace {

using Fields = std::map<std::string, std::string>;

// The top-level keys of a one-line JSON object with their raw values.
Fields TopLevelFields(const std::string& line) {
  Fields fields;
  int depth = 0;
  bool in_string = false;
  std::string key, current;
  bool reading_value = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_string) {
      if (c == '"') in_string = false;
      current += c;
      continue;
    }
    if (c == '"') {
      in_string = true;
      current += c;
      continue;
    }
    if (c == '{' || c == '[') {
      if (depth++ == 0) continue;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) {
        if (reading_value) fields[key] = current;
        continue;
      }
    } else if (depth == 1 && c == ':' && !reading_value) {
      key = current.substr(1, current.size() - 2);
      current.clear();
      reading_value = true;
      continue;
    } else if (depth == 1 && c == ',') {
      fields[key] = current;
      current.clear();
      reading_value = false;
      continue;
    }
    current += c;
  }
  return fields;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::set<std::string> KeysOf(const Fields& f) {
  std::set<std::string> keys;
  for (const auto& [k, v] : f) keys.insert(k);
  return keys;
}

TEST(Trace, AScriptedGameStoppedRightLeftCentreGivesTheLinesOfTheRules) {
  // Lever at 1 s, then the right, left and centre stop buttons; the script then ends and the
  // machine, at rest outside auto mode, is closed.
  std::istringstream text("1000 space\n3000 m\n4000 b\n5000 n\n");
  const sim::InputScript script = sim::ParseInputScript(text, "script");
  sim::SimulationSettings settings;
  settings.game_limit.reset();
  settings.run_limit = 1;
  settings.input = &script;
  const sim_testing::Played played = sim_testing::PlayWithTrace(settings);

  // Worked out from the rules: LotteryValue 143 draws the replay role; its notice draw is 23
  // (level 1). Right reel first, none at rest: slides 0, 2, 3, 4 hold SymReplay, the pick's draw
  // of 4 is 2, slide 3. Left reel, right at rest: no line offers SymReplay on its left and right
  // cells, so the fallback takes the slides without SymSingle, 0 and 4, and draws slide 0. Centre
  // reel last: no line can take three SymReplay, all five slides pass the last-reel guard, the
  // draw of 5 gives slide 1. Nothing lines up; the lever came 450 ms of bet after the press.
  const std::vector<std::string> expected = {
      R"({"ev":"run","run":1,"seed":1,"lottery":106,"credits":360})",
      R"({"ev":"lever","run":1,"game":1,"t":1450,"kind":"ordinary","bet":3,"v":143,"rng":"0x12e8418fef15940d",)"
      R"("held":{"big":false,"reg":false,"single":false,"pay15":false,"replay":false,"pay8":false},)"
      R"("flags":{"big":false,"reg":false,"single":false,"pay15":false,"replay":true,"pay8":false},)"
      R"("notice":1,"credits":357})",
      R"({"ev":"plan","run":1,"game":1,"reel":2,"jac":false,"pos":720,"rng":"0xab3206a20000f6d8",)"
      R"("w":[2,4,5,3,2,1,5],"rest":[null,null,null],)"
      R"("flags":{"big":false,"reg":false,"single":false,"pay15":false,"replay":true,"pay8":false},"slide":3})",
      R"({"ev":"plan","run":1,"game":1,"reel":0,"jac":false,"pos":720,"rng":"0x2fe37b27a318a54a",)"
      R"("w":[2,5,0,3,1,4,2],"rest":[null,null,[3,2,1]],)"
      R"("flags":{"big":false,"reg":false,"single":false,"pay15":false,"replay":true,"pay8":false},"slide":0})",
      R"({"ev":"plan","run":1,"game":1,"reel":1,"jac":false,"pos":720,"rng":"0xa1a95f34099eb58c",)"
      R"("w":[3,5,2,1,3,5,2],"rest":[[2,5,0],null,[3,2,1]],)"
      R"("flags":{"big":false,"reg":false,"single":false,"pay15":false,"replay":true,"pay8":false},"slide":1})",
      R"({"ev":"result","run":1,"game":1,"cells":[0,5,2,1,2,5,1,2,3],"win":[0,0,0,0,0,0,0,0,0],"payout":0,)"
      R"("replay":false,"credits":357,"big":false,"reg":false,"big_games":0,"jac_ins":0,"jac_wins":0,"jac_games":0})",
      R"({"ev":"end","run":1,"game":1,"reason":"closed","credits":357,"total_games":1})",
  };
  EXPECT_EQ(Lines(played.trace), expected);
  EXPECT_EQ(played.result.stats.games, 1);
  EXPECT_EQ(played.result.stats.Ends(RunEnd::Closed), 1);
}

TEST(Trace, EscClosesTheRunAndLaterKeysAreNotPlayed) {
  std::istringstream text("1000 space\n1500 esc\n1600 space\n");
  const sim::InputScript script = sim::ParseInputScript(text, "script");
  sim::SimulationSettings settings;
  settings.game_limit.reset();
  settings.run_limit = 1;
  settings.input = &script;
  const std::vector<std::string> lines = Lines(sim_testing::PlayWithTrace(settings).trace);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(TopLevelFields(lines[1])["ev"], "\"lever\"");
  EXPECT_EQ(lines[2], R"({"ev":"end","run":1,"game":1,"reason":"closed","credits":357,"total_games":1})");
}

TEST(Trace, EveryEventCarriesExactlyItsKeysInTheOrderOfTheGame) {
  const std::map<std::string, std::set<std::string>> keys = {
      {"run", {"ev", "run", "seed", "lottery", "credits"}},
      {"lever", {"ev", "run", "game", "t", "kind", "bet", "v", "rng", "held", "flags", "notice", "credits"}},
      {"plan", {"ev", "run", "game", "reel", "jac", "pos", "rng", "w", "rest", "flags", "slide"}},
      {"result",
       {"ev", "run", "game", "cells", "win", "payout", "replay", "credits", "big", "reg", "big_games", "jac_ins",
        "jac_wins", "jac_games"}},
      {"bonus",
       {"ev", "run", "game", "what", "big_games", "jac_ins", "jac_wins", "jac_games", "big_count", "reg_count"}},
      {"end", {"ev", "run", "game", "reason", "credits", "total_games"}},
  };
  const std::regex flags(R"(\{"big":(true|false),"reg":(true|false),"single":(true|false),"pay15":(true|false),)"
                         R"("replay":(true|false),"pay8":(true|false)\})");
  const std::regex state(R"("0x[0-9a-f]{16}")");
  const std::regex rest(R"(\[((null|\[[0-5],[0-5],[0-5]\]),){2}(null|\[[0-5],[0-5],[0-5]\])\])");

  sim::SimulationSettings settings;
  settings.game_limit = 6000;
  settings.seed = 7;
  settings.threads = 2;
  const sim_testing::Played played = sim_testing::PlayWithTrace(settings);

  std::set<std::string> seen;  // event names, bonus transitions and end reasons met
  long long run = 0, game = 0;
  std::string last;  // the last event of the current game
  int plans = 0;
  for (const std::string& line : Lines(played.trace)) {
    Fields f = TopLevelFields(line);
    const std::string ev = f["ev"].substr(1, f["ev"].size() - 2);
    ASSERT_TRUE(keys.count(ev)) << line;
    ASSERT_EQ(KeysOf(f), keys.at(ev)) << line;
    seen.insert(ev);
    if (ev == "run") {
      ASSERT_EQ(std::stoll(f["run"]), ++run) << line;
      ASSERT_TRUE(last.empty() || last == "end") << line;
      game = 0;
      last = ev;
      continue;
    }
    ASSERT_EQ(std::stoll(f["run"]), run) << line;
    if (ev == "lever") {
      ASSERT_EQ(std::stoll(f["game"]), ++game) << line;
      ASSERT_TRUE(std::regex_match(f["held"], flags) && std::regex_match(f["flags"], flags)) << line;
      ASSERT_TRUE(std::regex_match(f["rng"], state)) << line;
      ASSERT_NE(last, "plan") << "a game without its result: " << line;
      plans = 0;
    } else {
      ASSERT_EQ(std::stoll(f["game"]), game) << line;
    }
    if (ev == "plan") {
      ASSERT_TRUE(last == "lever" || last == "plan") << line;
      ASSERT_TRUE(std::regex_match(f["rest"], rest) && std::regex_match(f["flags"], flags)) << line;
      ASSERT_TRUE(std::regex_match(f["rng"], state)) << line;
      ++plans;
    }
    if (ev == "result") {
      ASSERT_EQ(plans, 3) << line;
    }
    if (ev == "bonus") {
      const std::string what = f["what"];
      seen.insert(what);
      // Starts and the JAC-in come inside the evaluation, before its result; ends after it.
      const bool inside = what == "\"big_start\"" || what == "\"reg_start\"" || what == "\"jac_in\"";
      if (inside) {
        ASSERT_TRUE(last == "plan" || last == "bonus") << line;
      } else {
        ASSERT_TRUE(last == "result" || last == "bonus") << line;
      }
    }
    if (ev == "end") {
      seen.insert(f["reason"]);
      if (f["reason"] != "\"closed\"") {
        ASSERT_EQ(last, "result") << line;
      }
    }
    last = ev;
  }
  EXPECT_EQ(last, "end");
  for (const char* what : {"run", "lever", "plan", "result", "bonus", "end", "\"big_start\"", "\"reg_start\"",
                           "\"jac_in\"", "\"jac_end\"", "\"big_end\"", "\"reg_end\"", "\"game_over\"", "\"limit\""})
    EXPECT_TRUE(seen.count(what)) << what << " never came in " << played.result.stats.games << " games";
}

}  // namespace
