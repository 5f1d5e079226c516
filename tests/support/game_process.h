#pragma once
// The game as a process of its own, for the display tests: started in a folder with arguments, its
// standard error kept in a file, message boxes answering themselves, the sound on SDL's dummy driver,
// its settings and records kept in dir/data/luminario.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

// The game built with the tests.
inline const std::string kGameProgram = LUMINARIO_BINARY_DIR "/luminario";

// Whether the game's message boxes answer themselves or are shown for the test to answer.
enum class MessageBoxes { AnsweredAtOnce, Shown };

class GameProcess {
 public:
  // `display`: nullptr keeps this display; "" runs without any; else the DISPLAY to use.
  GameProcess(const std::string& dir, const std::vector<std::string>& args = {}, const char* display = nullptr,
              const std::string& program = kGameProgram, MessageBoxes boxes = MessageBoxes::AnsweredAtOnce);
  GameProcess(const std::string& dir, const char* display) : GameProcess(dir, {}, display) {}
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The exit code, or -1 if the program is still running after the timeout (or died of a signal).
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  void Signal(int signal);
  std::string Stderr() const;
  // The most memory the program held at once, in KiB: known once Wait has seen it end.
  long PeakMemoryKib() const { return peak_memory_kib_; }

 private:
  std::string stderr_path_;
  pid_t pid_ = -1;
  bool exited_ = false;
  long peak_memory_kib_ = 0;
};

}  // namespace testing_support
