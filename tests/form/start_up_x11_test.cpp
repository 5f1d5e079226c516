// The game as a program on a real display: a broken asset sheet is reported and the program fails;
// a second copy raises the first one's window and leaves with code 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "form/unit1.h"
#include "tests/support/test_sheet.h"
#include "tests/support/x11_windows.h"

namespace {

using namespace std::chrono_literals;

const std::string kGame = LUMINARIO_BINARY_DIR "/luminario";

// The game started in dir, its standard error going to a file; message boxes answer themselves.
class GameProcess {
 public:
  // `display`: nullptr keeps this display; "" runs without any; else the DISPLAY to use.
  explicit GameProcess(const std::string& dir, const char* display = nullptr) : stderr_path_(dir + "/stderr.txt") {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(120);
      if (display) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (*display) setenv("DISPLAY", display, 1);
      }
      const int err = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) dup2(err, 2);
      setenv("LUMINARIO_AUTO_ANSWER_MESSAGE_BOX", "1", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(kGame.c_str(), kGame.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The exit code, or -1 if the program is still running after the timeout (or died of a signal).
  int Wait(std::chrono::milliseconds timeout = 20s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  void Signal(int signal) { kill(pid_, signal); }
  std::string Stderr() const {
    std::ifstream in(stderr_path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string stderr_path_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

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
  }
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
  int RunSecondCopy() {
    GameProcess second(dir_);
    return second.Wait();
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
