// The box of keys and records (F1) as a player meets it under a window manager: opened, closed
// with Return and followed at once by a flood of the machine's keys, thirty times over. Closing
// the box never ends the game, and what the player reached is kept when the window closes.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

TEST(KeysBox, ClosedAndFollowedAtOnceByKeysThirtyTimesTheGamePlaysOn) {
  testing_support::WindowManager window_manager;
  ASSERT_TRUE(window_manager.Ok()) << "openbox did not start (bash scripts/install-deps.sh installs it)";
  const std::string dir = testing_support::MakeAssetDir();
  GameProcess game(dir, {"--mute"}, nullptr, testing_support::kGameProgram, testing_support::MessageBoxes::Shown);
  // Framed by the manager, the window is no child of the root: xdotool finds it at any depth.
  const std::string window = Output("timeout 10 xdotool search --sync --onlyvisible --name 'Ver\\.1\\.06$' | head -1");
  ASSERT_NE(window, "") << game.Stderr();
  ASSERT_EQ(std::system(("xdotool windowactivate --sync " + window).c_str()), 0);

  for (int round = 1; round <= 30; ++round) {
    std::system("xdotool key F1 key Return key --delay 0 space b n m space b n m space a a v v space");
    ASSERT_EQ(game.Wait(std::chrono::milliseconds(150)), -1) << "round " << round << ": the game ended\n"
                                                             << game.Stderr();
  }
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  EXPECT_EQ(game.Stderr().find("X Error"), std::string::npos) << game.Stderr();
  std::ifstream in(dir + "/data/luminario/player.txt");
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("longest_run="), std::string::npos) << "player.txt was not written:\n" << kept;
}

}  // namespace
