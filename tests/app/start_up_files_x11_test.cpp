// The game with hostile files under the names of its icons and sounds: it starts all the same,
// without them, and says which icon files it left out. Neither a picture too large for an X
// request nor a pipe that no one writes to may end or stall it.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "form/unit1.h"
#include "layout/icon_files.h"
#include "tests/support/game_process.h"
#include "tests/support/test_sheet.h"
#include "tests/support/x11_windows.h"

namespace {

void WriteBlankPng(const std::string& path, int side) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

TEST(GameFiles, HostileIconAndSoundFilesAreLeftOutAndTheGameStarts) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  struct Case {
    const char* what;
    std::string file;
    void (*make)(const std::string& path);
    const char* problem;  // what standard error says of the file; null: nothing (a sound is silent)
  };
  const Case cases[] = {
      // Sent to the server, 2048 x 2048 is a request too long: X's error would end the game.
      {"a 2048 x 2048 icon", icon_files::FileName(16), [](const std::string& path) { WriteBlankPng(path, 2048); },
       "2048 x 2048"},
      // Read as a file, a pipe no one writes to would stall the start-up for ever.
      {"a pipe as an icon", icon_files::FileName(16), [](const std::string& path) { mkfifo(path.c_str(), 0600); },
       "not a regular file"},
      {"a pipe as a sound", "w01.wav", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, nullptr},
  };
  for (const Case& c : cases) {
    const std::string dir = testing_support::MakeAssetDir();
    const std::string path = dir + "/" + c.file;
    c.make(path);
    testing_support::GameProcess game(dir);
    EXPECT_TRUE(x.WaitForViewableWindow(kMainCaption)) << c.what << ": " << game.Stderr();
    game.Signal(SIGTERM);  // closes the window like its close box
    EXPECT_EQ(game.Wait(), 0) << c.what << ": " << game.Stderr();
    if (c.problem == nullptr) continue;
    EXPECT_NE(game.Stderr().find(path + ": "), std::string::npos) << c.what << ": " << game.Stderr();
    EXPECT_NE(game.Stderr().find(c.problem), std::string::npos) << c.what << ": " << game.Stderr();
  }
}

// What the player chose and reached comes back next time through the file in the data folder:
// Speed and Skip reach the machine (they are written back from its state), a scale asked for is
// remembered, the records stay. A broken file means defaults and is written anew; one that cannot
// be read is left as it is, and the game plays all the same, but says at the end that it kept
// nothing, with a status that is no success.
TEST(GameFiles, ThePlayersFileComesBackAndABrokenOneNeverStopsTheGame) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    void (*make)(const std::string& path);
    const char* kept;     // what the file says afterwards; null: it was left alone
    const char* problem;  // what standard error says of it; null: nothing
    int status = 0;
  };
  const Case cases[] = {
      {"settings and records",
       {"--scale", "1"},
       [](const std::string& path) { std::ofstream(path) << "speed=5\nskip=3\nbest_credit=777\nbig_bonuses=4\n"; },
       "scale=1\nspeed=5\nskip=3\nbest_credit=777\nlongest_run=0\nbig_bonuses=4\nreg_bonuses=0\n",
       nullptr},
      {"garbage",
       {},
       [](const std::string& path) { std::ofstream(path) << "\x01\xff speed=99999\n=\n"; },
       "speed=2\nskip=7\nbest_credit=0\n",
       nullptr},
      {"none yet", {}, [](const std::string&) {}, "speed=2\nskip=7\n", nullptr},
      {"a fractional scale", {"--scale", "1.5"}, [](const std::string&) {}, "scale=1.5\nspeed=2\nskip=7\n", nullptr},
      {"a scale kept by an older version",
       {},
       [](const std::string& path) { std::ofstream(path) << "scale=1\n"; },
       "scale=1\nspeed=2\n",
       nullptr},
      {"a pipe", {}, [](const std::string& path) { mkfifo(path.c_str(), 0600); }, nullptr, "not a regular file", 2},
  };
  for (const Case& c : cases) {
    const std::string dir = testing_support::MakeAssetDir();
    std::filesystem::create_directories(dir + "/data/luminario");
    const std::string path = dir + "/data/luminario/player.txt";
    c.make(path);
    testing_support::GameProcess game(dir, c.args);
    EXPECT_TRUE(x.WaitForViewableWindow(kMainCaption)) << c.what << ": " << game.Stderr();
    game.Signal(SIGTERM);  // closes the window like its close box
    EXPECT_EQ(game.Wait(), c.status) << c.what << ": " << game.Stderr();
    if (c.status != 0) {
      EXPECT_NE(game.Stderr().find("were not kept"), std::string::npos) << c.what << ": " << game.Stderr();
    }
    if (c.kept) {
      std::ifstream in(path);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(text.find(c.kept), std::string::npos) << c.what << ":\n" << text;
    } else {
      struct stat info {};
      EXPECT_EQ(stat(path.c_str(), &info), 0) << c.what;
      EXPECT_TRUE(S_ISFIFO(info.st_mode)) << c.what << ": left as it was";
    }
    if (c.problem) {
      EXPECT_NE(game.Stderr().find(path + ": "), std::string::npos) << c.what << ": " << game.Stderr();
      EXPECT_NE(game.Stderr().find(c.problem), std::string::npos) << c.what << ": " << game.Stderr();
    }
  }
}

// A hang-up (the terminal that started the game closed) ends the game as a request to terminate
// or an interrupt does: the window closes and the player's file is written.
TEST(GameFiles, AHangUpKeepsThePlayersFileAsATerminationDoes) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string dir = testing_support::MakeAssetDir();
    testing_support::GameProcess game(dir);
    EXPECT_TRUE(x.WaitForViewableWindow(kMainCaption)) << strsignal(signal) << ": " << game.Stderr();
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 0) << strsignal(signal) << ": " << game.Stderr();
    EXPECT_TRUE(std::filesystem::exists(dir + "/data/luminario/player.txt")) << strsignal(signal);
  }
}

}  // namespace
