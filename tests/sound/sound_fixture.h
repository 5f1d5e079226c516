#pragma once
// Sound components on the recording device: a window to own them, the virtual clock, and the
// thirteen sound files, each with samples of its own so that a logged buffer names its file.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sound/recording_sound_device.h"
#include "sound/dsbuffer.h"
#include "tests/sound/wav_bytes.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

namespace sound_fixture {

inline std::string SoundFileName(int n) { return (n < 10 ? "w0" : "w") + std::to_string(n) + ".wav"; }

// A fresh folder holding w01.wav ... w13.wav (100 ms each, mono 8-bit 22050 Hz); every file's
// samples are labelled with its name on the recording system.
inline std::string WriteSoundFiles(const std::filesystem::path& dir, sound::RecordingSoundSystem& system) {
  std::filesystem::create_directories(dir);
  for (int n = 1; n <= 13; ++n) {
    const wav_bytes::Bytes samples = wav_bytes::DistinctSamples(n);
    wav_bytes::WriteFile((dir / SoundFileName(n)).string(), wav_bytes::PcmWave(samples));
    system.LabelSamples(SoundFileName(n), samples);
  }
  return dir.string();
}

inline std::filesystem::path TempDir(const std::string& name) {
  static int serial = 0;
  return std::filesystem::temp_directory_path() /
         (name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
}

// The format settings are shared by all components of a machine; tests start from the game's.
inline void UseGameFormat(sound::TDirectSound& shared) {
  sound::TDSBuffer settings(nullptr, shared);
  settings.SetChannels(sound::chMono);
  settings.SetSamplesPerSec(sound::ss22050);
  settings.SetBitsPerSample(sound::bs8);
  settings.SetSpeakerConfig(sound::scStereo);
}

// A whole machine whose thirteen sound components play on the recording device, each from a
// file of its own; the calls of the machine's creation are already cleared.
class RecordedMachine {
 public:
  RecordedMachine() {
    MachineConfig config;
    config.asset_dir = testing_support::MakeAssetDir();
    WriteSoundFiles(config.asset_dir, system_);
    machine_ = std::make_unique<testing_support::Machine>(config, system_, &clock_);
    system_.ClearCalls();
  }
  ~RecordedMachine() { machine_.reset(); }
  RecordedMachine(const RecordedMachine&) = delete;
  RecordedMachine& operator=(const RecordedMachine&) = delete;

  sound::RecordingSoundSystem& system() { return system_; }
  testing_support::Machine& machine() { return *machine_; }
  TForm1& form() { return machine_->form(); }

 private:
  // The machine's clock, which the recording device times its calls on.
  platform::VirtualClock clock_{1000};
  sound::RecordingSoundSystem system_{clock_};
  std::unique_ptr<testing_support::Machine> machine_;
};

// "Operation arguments" of the logged calls that match.
template <class Pred>
std::vector<std::string> Describe(const std::vector<sound::SoundCall>& calls, Pred pred) {
  std::vector<std::string> out;
  for (const sound::SoundCall& call : calls) {
    if (!pred(call)) continue;
    out.push_back(call.arguments.empty() ? call.operation : call.operation + " " + call.arguments);
  }
  return out;
}

}  // namespace sound_fixture
