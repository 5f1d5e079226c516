// The game as a program on a real display: a broken asset sheet is reported and the program fails;
// a second copy raises the first one's window and leaves with code 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "form/unit1.h"
#include "tests/support/game_process.h"
#include "tests/support/test_sheet.h"
#include "tests/support/x11_windows.h"

namespace {

using namespace std::chrono_literals;

using testing_support::GameProcess;

TEST(StartUp, ABrokenAssetSheetIsReportedAndTheProgramFails) {
  struct Case {
    const char* what;
    void (*make)(const std::string& dir);
    const char* fault;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}, "does not exist"},
      {"a folder", [](const std::string& dir) { mkdir((dir + "/g01.bmp").c_str(), 0700); }, "folder"},
      {"not a bitmap", [](const std::string& dir) { std::ofstream(dir + "/g01.bmp") << "GIF89a, not a BMP at all"; },
       "not a Windows bitmap"},
      {"the wrong size", [](const std::string& dir) { testing_support::WriteTestSheet(dir + "/g01.bmp", 100, 60); },
       "485 x 661"},
      // Nothing ever writes to the pipe: a game that opened it blocking would hang.
      {"a pipe", [](const std::string& dir) { mkfifo((dir + "/g01.bmp").c_str(), 0600); }, "not a regular file"},
      {"a link to itself",
       [](const std::string& dir) { symlink((dir + "/g01.bmp").c_str(), (dir + "/g01.bmp").c_str()); },
       "cannot be opened (Too many levels of symbolic links)"},
      // A valid sheet followed by 2 GB of nothing (sparse: no disk is used).
      {"far too big",
       [](const std::string& dir) {
         testing_support::WriteTestSheet(dir + "/g01.bmp");
         if (truncate((dir + "/g01.bmp").c_str(), 2LL << 30) != 0) std::perror("truncate");
       },
       "far bigger"},
  };
  for (const Case& c : cases) {
    const std::string dir = testing_support::MakeTempDir();
    c.make(dir);
    GameProcess game(dir);
    const int code = game.Wait();
    const std::string message = game.Stderr();
    EXPECT_NE(code, 0) << c.what;
    EXPECT_NE(code, 1) << c.what << ": 1 means another copy is running";
    EXPECT_NE(code, -1) << c.what << ": did not end";
    EXPECT_NE(message.find("g01.bmp"), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(std::string("[") + kApplicationTitle + "] " + dir + "/g01.bmp: "), std::string::npos)
        << c.what << ": the message box must say it too: " << message;
  }
  // A missing sheet is named by its full path, with the way to start the game.
  const std::string dir = testing_support::MakeTempDir();
  GameProcess game(dir);
  EXPECT_EQ(game.Wait(), 2);
  EXPECT_NE(game.Stderr().find(dir + "/g01.bmp: the file does not exist"), std::string::npos) << game.Stderr();
  EXPECT_NE(game.Stderr().find("luminario --assets DIR"), std::string::npos) << game.Stderr();
}

// A bitmap whose header declares width x height at 1 bit a pixel and agrees with the file's size;
// the pixels are a sparse hole of zeros, which takes no disk.
void WriteBlankBitmap(const std::string& path, int32_t width, int32_t height) {
  const uint32_t stride = ((static_cast<uint32_t>(width) + 31) / 32) * 4;
  const uint32_t data_offset = 14 + 40 + 8;
  const uint32_t file_size = data_offset + stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> bytes(data_offset, 0);
  const auto put32 = [&bytes](size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, file_size);
  put32(10, data_offset);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;  // one plane
  bytes[28] = 1;  // one bit a pixel
  put32(46, 2);   // two colours: black, white
  put32(58, 0xFFFFFF);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), data_offset);
  if (truncate(path.c_str(), file_size) != 0) std::perror("truncate");
}

// A sheet of the wrong size is refused by its header: a 16384 x 16384 bitmap of 32 MiB would
// otherwise be read whole first, into a gigabyte of memory, before its size was looked at.
TEST(StartUp, AHugeSheetIsRefusedBeforeItsPixelsAreRead) {
  const std::string dir = testing_support::MakeTempDir();
  WriteBlankBitmap(dir + "/g01.bmp", 16384, 16384);
  GameProcess game(dir);
  EXPECT_EQ(game.Wait(), 2) << game.Stderr();
  EXPECT_NE(game.Stderr().find("must be 485 x 661 pixels, but it is 16384 x 16384"), std::string::npos)
      << game.Stderr();
  EXPECT_LT(game.PeakMemoryKib(), 400L << 10) << "the whole picture was read";
}

// An installed game started from a folder without the sheet, whose own data folder is missing,
// names both folders it looked in.
TEST(StartUp, WithoutItsDataTheInstalledGameNamesEveryFolderItLookedIn) {
  const std::string prefix = testing_support::MakeTempDir();
  std::filesystem::create_directory(prefix + "/bin");
  std::filesystem::copy_file(testing_support::kGameProgram, prefix + "/bin/luminario");
  const std::string elsewhere = testing_support::MakeTempDir();
  GameProcess game(elsewhere, {}, nullptr, prefix + "/bin/luminario");
  EXPECT_EQ(game.Wait(), 2) << game.Stderr();
  EXPECT_NE(game.Stderr().find("The game looked for g01.bmp in " + elsewhere + " and in " + prefix +
                               "/share/luminario."),
            std::string::npos)
      << game.Stderr();
  EXPECT_NE(game.Stderr().find("luminario --assets DIR"), std::string::npos) << game.Stderr();
}

TEST(StartUp, WithoutADisplayTheProgramSaysSoAndFails) {
  struct Case {
    const char* display;
    const char* message;
  };
  // No server listens on display 55 (xvfb-run picks from 99 down).
  for (const Case& c : {Case{"", "no display"}, Case{":55", "cannot reach display :55"}}) {
    GameProcess game(testing_support::MakeAssetDir(), c.display);
    const int code = game.Wait();
    EXPECT_NE(code, 0) << c.display;
    EXPECT_NE(code, 1) << c.display;
    EXPECT_NE(code, -1) << c.display << ": crashed or hung";
    EXPECT_NE(game.Stderr().find(c.message), std::string::npos) << game.Stderr();
  }
}

class SingleInstance : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.Ok()) << "no X display";
    dir_ = testing_support::MakeAssetDir();
  }
  // Waits for the game's window to be on the screen.
  testing_support::XWindow GameWindow() {
    for (int i = 0; i < 500; ++i) {
      for (testing_support::XWindow w : x_.WindowsWithCaption(kMainCaption))
        if (x_.Viewable(w)) return w;
      std::this_thread::sleep_for(20ms);
    }
    return 0;
  }
  // The second copy's exit code; it must say on standard error what it did.
  int RunSecondCopy() {
    GameProcess second(dir_);
    const int code = second.Wait();
    EXPECT_NE(second.Stderr().find("already running; its window was brought to the front"), std::string::npos)
        << second.Stderr();
    return code;
  }

  testing_support::XConnection x_;
  std::string dir_;
};

TEST_F(SingleInstance, ASecondCopyRaisesTheFirstAndLeaves) {
  GameProcess first(dir_);
  const testing_support::XWindow game = GameWindow();
  ASSERT_NE(game, 0u) << first.Stderr();

  // Another window covers the game.
  const testing_support::XWindow cover = x_.MakeWindow("something else", 800, 600);
  ASSERT_EQ(x_.TopmostWindow(), cover);
  EXPECT_EQ(RunSecondCopy(), 1);
  EXPECT_EQ(x_.TopmostWindow(), game);
  EXPECT_EQ(x_.WindowsWithCaption(kMainCaption).size(), 1u);

  // Minimised: a window manager takes the window off the screen.
  ASSERT_EQ(std::system(("xdotool windowminimize " + std::to_string(game)).c_str()), 0);
  x_.Unmap(game);
  ASSERT_FALSE(x_.Viewable(game));
  EXPECT_EQ(RunSecondCopy(), 1);
  EXPECT_TRUE(x_.Viewable(game));
  EXPECT_EQ(x_.TopmostWindow(), game);
  x_.Destroy(cover);

  // The lock ends with the process, however it ends.
  first.Signal(SIGKILL);
  first.Wait();
  GameProcess next(dir_);
  EXPECT_NE(GameWindow(), 0u) << next.Stderr();
  next.Signal(SIGTERM);  // closes the window like its close box
  EXPECT_EQ(next.Wait(), 0) << next.Stderr();
}

}  // namespace
