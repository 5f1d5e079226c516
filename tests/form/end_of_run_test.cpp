// The end of a run: game over below 3 credits without a replay, the thank-you at the limits, the
// closing sounds during which the window takes no input, and the message that closes the window.
#include <gtest/gtest.h>

#include <vector>

#include "tests/form/result_fixture.h"

using namespace result_fixture;
using testing_support::Machine;

namespace {

constexpr const char* kGameOver = "GAME OVERでございます。 またの御越しをお待ちしております。";
constexpr const char* kThanks = "まさか、ここまで遊んでくれたとは。ありがとうございました!!!";
constexpr uint32_t kClosingSounds = 5 * 400;

std::vector<std::string> Texts(Machine& m) {
  std::vector<std::string> texts;
  for (const auto& box : m.backend().MessageBoxes()) texts.push_back(box.text);
  return texts;
}

struct EndCase {
  const char* what;
  int credits, total_games;
  rules::Cells cells;
  std::vector<std::string> messages;
  std::vector<std::string> events;
};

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
  for (const EndCase& c : cases) {
    Recorder recorder;
    Machine m(Observed(recorder));
    TForm1& f = m.form();
    StateOf(f).Credits = c.credits;
    StateOf(f).TotalGames = c.total_games;
    Play(m, c.cells);
    EXPECT_EQ(Texts(m), c.messages) << c.what;
    EXPECT_EQ(recorder.Take(), c.events) << c.what;
    EXPECT_LE(StateOf(f).Credits, 9999) << c.what;
    for (const auto& box : m.backend().MessageBoxes()) EXPECT_EQ(box.caption, kApplicationTitle) << c.what;
    // OK closes the window.
    EXPECT_EQ(f.Closed(), !c.messages.empty()) << c.what;
  }
}

TEST(EndOfRun, KeysPressedDuringTheClosingSoundsAreLost) {
  Machine m;
  TForm1& f = m.form();
  StateOf(f).Credits = 2;
  m.backend().OnMessageBox = [](const std::string&, const std::string&) { return 2; };  // not OK
  const uint32_t start = m.clock().Now();
  // The Q key switches the BIG flag: three times while the closing sounds play, once after them.
  for (uint32_t at : {10u, 1000u, kClosingSounds - 1}) m.backend().PostKey('Q', start + at);
  m.backend().PostKey('Q', start + kClosingSounds + 100);

  Play(m, NoWin());
  ASSERT_EQ(Texts(m), (std::vector<std::string>{kGameOver}));
  EXPECT_FALSE(f.Closed());
  EXPECT_TRUE(f.Enabled());
  EXPECT_FALSE(StateOf(f).Flags.big);
  m.RunUntil([&] { return m.clock().Now() > start + kClosingSounds + 100; });
  m.RunFrame();
  EXPECT_TRUE(StateOf(f).Flags.big) << "a key after the closing sounds works";
}

TEST(EndOfRun, TheClosingSoundsTakeTwoSeconds) {
  Machine m;
  TForm1& f = m.form();
  StateOf(f).Credits = 2;
  RestOn(f, NoWin());
  const uint64_t start = m.clock().Elapsed();
  ProceduresOf(MachineOf(f)).EvaluateResult();
  EXPECT_EQ(m.clock().Elapsed() - start, kClosingSounds);
}

}  // namespace
