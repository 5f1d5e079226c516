// The window's own keys as a player meets them under a window manager. The box of keys and
// records (F1): opened, closed with Return and followed at once by a flood of the machine's keys,
// thirty times over; closing the box never ends the game, and what the player reached is kept when
// the window closes. Full screen (F11) toggled fifty times, 5 ms apart: the window comes back
// where it was, its title bar on the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <thread>

#include "tests/support/game_process.h"
#include "tests/support/test_sheet.h"
#include "tests/support/window_manager.h"

namespace {

using testing_support::GameProcess;

// What a command prints, without its last newline.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The game under openbox, its window found and given the focus; `window` is its id.
class ManagedGame {
 public:
  explicit ManagedGame(testing_support::MessageBoxes boxes)
      : dir_(testing_support::MakeAssetDir()), game_(dir_, {"--mute"}, nullptr, testing_support::kGameProgram, boxes) {}
  bool Start() {
    // Framed by the manager, the window is no child of the root: xdotool finds it at any depth.
    if (!window_manager_.Ok()) return false;
    window = Output("timeout 10 xdotool search --sync --onlyvisible --name 'Ver\\.1\\.06$' | head -1");
    return !window.empty() && std::system(("xdotool windowactivate --sync " + window).c_str()) == 0;
  }
  // The window's place on the screen.
  std::pair<int, int> Place() {
    const std::string at = Output("xdotool getwindowgeometry " + window +
                                  " | sed -n 's/.*Position: \\([-0-9]*\\),\\([-0-9]*\\).*/\\1 \\2/p'");
    std::pair<int, int> place{-9999, -9999};
    std::sscanf(at.c_str(), "%d %d", &place.first, &place.second);
    return place;
  }
  GameProcess& game() { return game_; }
  const std::string& dir() const { return dir_; }
  std::string window;

 private:
  testing_support::WindowManager window_manager_;
  std::string dir_;
  GameProcess game_;
};

TEST(FullScreen, ToggledFiftyTimesQuicklyTheWindowComesBackWhereItWas) {
  ManagedGame m(testing_support::MessageBoxes::AnsweredAtOnce);
  ASSERT_TRUE(m.Start()) << m.game().Stderr();
  const std::pair<int, int> before = m.Place();
  std::string keys;
  for (int i = 0; i < 50; ++i) keys += " F11";
  std::system(("xdotool key --delay 5" + keys).c_str());
  // The manager settles the last changes after the keys. Back where it was, give or take its frame
  // (as the manager and SDL count it), and so with its title bar on the screen.
  constexpr int kFrame = 25;
  const auto near_before = [&](std::pair<int, int> p) {
    return std::abs(p.first - before.first) <= kFrame && std::abs(p.second - before.second) <= kFrame;
  };
  std::pair<int, int> after;
  for (int i = 0; i < 30 && !near_before(after = m.Place()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(near_before(after)) << "from " << before.first << "," << before.second << " to " << after.first << ","
                                  << after.second;
  EXPECT_GE(after.second, kFrame) << "the title bar is off the screen";
  m.game().Signal(SIGTERM);
  EXPECT_EQ(m.game().Wait(), 0) << m.game().Stderr();
}

TEST(KeysBox, ClosedAndFollowedAtOnceByKeysThirtyTimesTheGamePlaysOn) {
  ManagedGame m(testing_support::MessageBoxes::Shown);
  ASSERT_TRUE(m.Start()) << m.game().Stderr();
  GameProcess& game = m.game();

  for (int round = 1; round <= 30; ++round) {
    std::system("xdotool key F1 key Return key --delay 0 space b n m space b n m space a a v v space");
    ASSERT_EQ(game.Wait(std::chrono::milliseconds(150)), -1) << "round " << round << ": the game ended\n"
                                                             << game.Stderr();
  }
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  EXPECT_EQ(game.Stderr().find("X Error"), std::string::npos) << game.Stderr();
  std::ifstream in(m.dir() + "/data/luminario/player.txt");
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("longest_run="), std::string::npos) << "player.txt was not written:\n" << kept;
}

}  // namespace
