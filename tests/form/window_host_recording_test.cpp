// What a player hears and waits through, recorded: every sound cue and every pause of a BIG, a REG
// and their payout counts, with the clock's time, as the window plays them. The recording is kept in
// tests/data; a change that is not meant to change the game must leave it as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sound/sound_fixture.h"

namespace {

constexpr const char* kRecording = LUMINARIO_SOURCE_DIR "/tests/data/window_host_recording.txt";

// "T w07 ▶" for a Play, "T w09 ■" for a Stop (a Play's own stop left out), "T pause" for each pause.
class Recorder {
 public:
  explicit Recorder(sound_fixture::RecordedMachine& recorded) : recorded_(recorded) {
    recorded_.machine().app().OnBeforeSleep = [this] { Flush("pause"); };
  }
  std::string Text() {
    Flush("");
    return out_.str();
  }

 private:
  // The sound calls made since the last look, then the event at hand.
  void Flush(const std::string& event) {
    sound::RecordingSoundSystem& system = recorded_.system();
    const std::vector<sound::SoundCall>& calls = system.Calls();
    for (size_t i = 0; i < calls.size(); ++i) {
      const sound::SoundCall& c = calls[i];
      if (c.label.empty() || c.label == "primary") continue;
      const bool part_of_play = i > 0 && calls[i - 1].operation == "GetStatus" && calls[i - 1].buffer == c.buffer;
      if (c.operation == "Play") out_ << c.time << ' ' << c.label.substr(0, 3) << " ▶\n";
      if (c.operation == "Stop" && !part_of_play) out_ << c.time << ' ' << c.label.substr(0, 3) << " ■\n";
    }
    system.ClearCalls();
    if (!event.empty()) out_ << recorded_.machine().clock().Now() << ' ' << event << '\n';
  }

  sound_fixture::RecordedMachine& recorded_;
  std::ostringstream out_;
};

void PressKey(TForm1& f, WORD key) {
  WORD down = key, up = key;
  f.FormKeyDown(&f, down, 0);
  f.FormKeyUp(&f, up, 0);
}

TEST(WindowHostRecording, ABigARegAndTheirPayoutsSoundAndPauseAsRecorded) {
  sound_fixture::RecordedMachine recorded;
  testing_support::Machine& m = recorded.machine();
  TForm1& f = m.form();
  Recorder recorder(recorded);

  // Auto mode with a BIG held until it has come and gone, then a REG.
  PressKey(f, 'A');
  PressKey(f, 'Q');
  ASSERT_TRUE(m.RunUntil([&] { return f.Machine().BigCount == 1 && !f.Machine().InBonus(); }, 2'000'000));
  PressKey(f, 'W');
  ASSERT_TRUE(m.RunUntil([&] { return f.Machine().RegCount == 1 && !f.Machine().InBonus(); }, 2'000'000));
  const std::string recording = recorder.Text();

  if (std::getenv("LUMINARIO_RECORD")) std::ofstream(kRecording) << recording;
  std::ifstream in(kRecording);
  ASSERT_TRUE(in) << kRecording << " is missing (LUMINARIO_RECORD=1 writes it)";
  std::stringstream expected;
  expected << in.rdbuf();
  if (recording != expected.str()) {
    const std::string actual_path = std::string(LUMINARIO_BINARY_DIR) + "/window_host_recording.txt";
    std::ofstream(actual_path) << recording;
    FAIL() << "the sounds and pauses differ from " << kRecording << "; this run's are in " << actual_path;
  }
}

}  // namespace
