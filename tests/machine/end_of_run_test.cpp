// The end of a run: game over below 3 credits without a replay, the thank-you at the limits, the
// closing sounds during which the machine takes no input, and the message whose OK closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/machine/played_games.h"

using namespace played_games;
using testing_support::RecordingMachine;

namespace {

// Texts() compares this with the logged message character for character, so punctuation,
// full-width marks and the space after the first sentence all count.
constexpr const char* kGameOver = "GAME OVERでございます。 またの御越しをお待ちしております。";
constexpr const char* kThanks = "まさか、ここまで遊んでくれたとは。ありがとうございました!!!";
// Five plays of the fanfare at 400 milliseconds each, 2000 in all. The test of the held input
// counts the same five plays in the host's log.
constexpr uint32_t kClosingSounds = 5 * 400;

// The closing messages the machine showed.
std::vector<std::string> Texts(RecordingMachine& m) {
  // Cutting off the call's name and the space after it leaves the bare text, in the order of the
  // log, so a run that ends for both reasons gives two entries.
  std::vector<std::string> texts;
  for (const std::string& line : m.host().Lines("ShowClosingMessage "))
    texts.push_back(line.substr(std::string("ShowClosingMessage ").size()));
  return texts;
}

// credits and total_games are set before the game is played. messages and events are what must
// follow, in that order; an empty messages list means that the run goes on.
struct EndCase {
  const char* what;
  int credits, total_games;
  rules::Cells cells;
  std::vector<std::string> messages;
  std::vector<std::string> events;
};

// The limits are judged on the credit after the payout: 1 credit and a win of 8 leave 9, so the
// run goes on, while 9990 + 15 would be 10005 and is held at 9999. The rows stand in pairs on
// either side of a limit, such as 2 and 3 credits, or 9998 and 9999 counted games.
TEST(EndOfRun, EndsAtTheCreditAndGameLimits) {
  const EndCase cases[] = {
      {"2 credits, no win", 2, 0, NoWin(), {kGameOver}, {"result 0", "end game_over"}},
      {"3 credits, no win", 3, 0, NoWin(), {}, {"result 0"}},
      {"0 credits and a replay", 0, 0, ReplayLine(), {}, {"result 0"}},
      {"1 credit and a win of 8", 1, 0, Picture("XEB", "XEB", "EEE"), {}, {"result 8"}},
      {"the credit reaches 9999", 9990, 0, Picture("XEB", "XEB", "XXX"), {kThanks}, {"result 15", "end thanks"}},
      {"the credit stops at 9999", 9998, 0, Picture("XEB", "XEB", "XXX"), {kThanks}, {"result 15", "end thanks"}},
      {"9984 + 15 is 9999", 9984, 0, Picture("XEB", "XEB", "XXX"), {kThanks}, {"result 15", "end thanks"}},
      {"9983 + 15 is 9998", 9983, 0, Picture("XEB", "XEB", "XXX"), {}, {"result 15"}},
      {"9999 counted games", 100, 9999, NoWin(), {kThanks}, {"result 0", "end thanks"}},
      {"9998 counted games", 100, 9998, NoWin(), {}, {"result 0"}},
      {"both, one after the other",
       0,
       9999,
       NoWin(),
       {kGameOver, kThanks},
       {"result 0", "end game_over", "end thanks"}},
  };
  // Each case gets its own machine and recorder, so that neither the credit nor the events of one
  // run reach the next.
  for (const EndCase& c : cases) {
    Recorder recorder;
    RecordingMachine m({.seed = 1}, &recorder);
    MachineState& s = m.state();
    s.Credits = c.credits;
    s.TotalGames = c.total_games;
    Play(m, c.cells);
    EXPECT_EQ(Texts(m), c.messages) << c.what;
    EXPECT_EQ(recorder.Take(), c.events) << c.what;
    EXPECT_LE(s.Credits, 9999) << c.what;
    // OK closes the machine.
    EXPECT_EQ(m.host().Lines("CloseMachine").size(), c.messages.size()) << c.what;
    EXPECT_EQ(m.host().Terminated(), !c.messages.empty()) << c.what;
  }
}

// Calls EvaluateResult directly and checks the order of the host calls by their place in the log.
// The two credits and a game without a win bring on the game over.
TEST(EndOfRun, HoldsInputThroughTheClosingSoundsAndDropsWhatCameMeanwhile) {
  RecordingMachine m;
  m.state().Credits = 2;
  m.host().closing_answer_ok = false;
  RestOn(m.state(), NoWin());
  // Drops what the setup logged, so that the places found below belong to the evaluation alone.
  m.host().Clear();
  m.procedures().EvaluateResult();
  const std::vector<std::string> lines = m.host().Lines();
  // Gives the index of the first line that matches in full, or lines.size() if there is none. That
  // is why the first check below asks for an index smaller than the size.
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  ASSERT_LT(at("HoldInput on"), static_cast<long>(lines.size()));
  EXPECT_LT(at("HoldInput on"), at("Play BonusFanfare"));
  EXPECT_EQ(m.host().Lines("Play BonusFanfare").size(), 5u);
  EXPECT_LT(at("Stop BonusFanfare"), at("DiscardKeys"));
  EXPECT_EQ(at("DiscardKeys") + 1, at("HoldInput off")) << "the keys are dropped before input is taken again";
  EXPECT_LT(at("HoldInput off"), at("ShowClosingMessage " + std::string(kGameOver)));
  EXPECT_TRUE(m.host().Lines("CloseMachine").empty()) << "a message not answered OK leaves the machine open";
  EXPECT_FALSE(m.host().Terminated());
}

TEST(EndOfRun, TheClosingSoundsTakeTwoSeconds) {
  RecordingMachine m;
  m.state().Credits = 2;
  RestOn(m.state(), NoWin());
  const uint32_t start = m.Now();
  m.procedures().EvaluateResult();
  // The equality is exact, so the evaluation of a game without a win may add no time of its own to
  // the sounds.
  EXPECT_EQ(m.Now() - start, kClosingSounds);
}

}  // namespace
