// The end of a run in the window: keys typed during the closing sounds are lost, and the window
// takes input again once they are over. The end's rules are tested on the machine.
#include <gtest/gtest.h>

#include <vector>

#include "tests/form/result_fixture.h"

using namespace result_fixture;
using testing_support::Machine;

namespace {

constexpr const char* kGameOver = "GAME OVERでございます。 またの御越しをお待ちしております。";
constexpr uint32_t kClosingSounds = 5 * 400;

std::vector<std::string> Texts(Machine& m) {
  std::vector<std::string> texts;
  for (const auto& box : m.backend().MessageBoxes()) texts.push_back(box.text);
  return texts;
}

TEST(EndOfRunInTheWindow, KeysPressedDuringTheClosingSoundsAreLost) {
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

}  // namespace
