// The whole game sounding a cue into a file through SDL's disk driver, and the loudest moment of
// the game mixed there without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "sound/recording_sound_device.h"
#include "sound/sound_device.h"
#include "sound/wave.h"
#include "tests/sound/sound_device_fixture.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/generated_assets.h"
#include "tests/support/machine.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_sheet.h"

using namespace sound;
using platform::VirtualClock;
using sound_device_fixture::Device;
using testing_support::ScopedEnv;
using wav_bytes::Bytes;

namespace {

// The whole game on SDL's disk driver: the form's thirteen components open the real device, a
// cue plays, and its samples come out in the driver's file.
TEST(SdlDevice, TheGameSoundsACueIntoTheDiskDriversFile) {
  const std::filesystem::path dir = sound_fixture::TempDir("disk_audio");
  VirtualClock unused_clock;
  RecordingSoundSystem labels(unused_clock);  // only to write the files
  sound_fixture::WriteSoundFiles(dir, labels);
  const std::string sheet_dir = testing_support::MakeAssetDir();
  for (int n = 1; n <= 13; ++n)
    std::filesystem::copy_file(dir / sound_fixture::SoundFileName(n),
                               sheet_dir + "/" + sound_fixture::SoundFileName(n));
  const std::string out = (dir / "out.raw").string();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    MachineConfig config;
    config.asset_dir = sheet_dir;
    {
      testing_support::Machine m(config, SdlSoundSystem());
      ASSERT_EQ(m.direct_sound().GetdwCount(), 13u);
      m.form().DSBuffer5->Play();
      // Wait for the mixer to play the sound out, then for the driver to write what it mixed.
      uint32_t status = DSBSTATUS_PLAYING;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while ((status & DSBSTATUS_PLAYING) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m.form().DSBuffer5->GetBuffer()->GetStatus(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // The form's destruction releases every component, and the last one the device.
      m.form().Destroy();
      EXPECT_EQ(m.direct_sound().GetlpDS(), nullptr);
    }
  }
  std::ifstream in(out, std::ios::binary);
  const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The disk driver keeps the format asked for, mono 8-bit: silence is 0x80 and w05.wav's square
  // wave swings 45 either side of it.
  size_t loud = 0;
  for (uint8_t b : written) loud += (b > 0x80 + 30 || b < 0x80 - 30) ? 1 : 0;
  EXPECT_EQ(loud, 2205u) << "of " << written.size() << " bytes";
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(sheet_dir);
}

// The game's own sounds at their loudest together, as a BIG can bring them: the BIG music, the
// BIG fanfare, the lever, medals dropping and paid medal ticks, restarted as the payout does. Their
// peaks add up to well past full scale; mixed on the disk driver, no sample may reach 0 or 255.
TEST(SdlDevice, TheLoudestMomentOfTheGameStaysInsideTheSampleRange) {
  const std::filesystem::path dir = sound_fixture::TempDir("loud_mix");
  std::filesystem::create_directories(dir);
  ASSERT_EQ(testing_support::RunGenerator("gen-sounds", {dir.string()}), 0);
  const std::string out = (dir / "out.raw").string();
  struct Sound {
    sound::TWave wave;
    const uint8_t* format = nullptr;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
  };
  const std::vector<std::string> names{"w11.wav", "w02.wav", "w05.wav", "w01.wav", "w07.wav"};
  std::vector<std::unique_ptr<Sound>> sounds;
  float summed_peaks = 0;
  for (const std::string& name : names) {
    auto s = std::make_unique<Sound>();
    ASSERT_TRUE(s->wave.LoadWave((dir / name).string())) << name;
    ASSERT_TRUE(s->wave.ParseWave(s->format, s->data, s->size)) << name;
    int peak = 0;
    for (uint32_t i = 0; i < s->size; ++i) peak = std::max(peak, std::abs(s->data[i] - 0x80));
    summed_peaks += static_cast<float>(peak) / 128.0f;
    sounds.push_back(std::move(s));
  }
  ASSERT_GT(summed_peaks, 2.0f) << "the combination must be loud enough to clip without a limiter";
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    Device d(SdlSoundSystem());
    ASSERT_NE(d.device, nullptr);
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    for (const auto& s : sounds) {
      buffers.push_back(d.Secondary(Bytes(s->data, s->data + s->size), s->format));
      ASSERT_NE(buffers.back(), nullptr);
    }
    buffers[0]->Play(0, 0, DSBPLAY_LOOPING);
    for (size_t i = 1; i < buffers.size(); ++i) buffers[i]->Play(0, 0, 0);
    for (int tick = 0; tick < 10; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      buffers.back()->Play(0, 0, 0);  // the next paid medal restarts the tick
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  std::ifstream in(out, std::ios::binary);
  const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(written.size(), 11025u) << "at least half a second was mixed";
  const auto [low, high] = std::minmax_element(written.begin(), written.end());
  EXPECT_GT(*low, 0) << "the mix reached the bottom of the range";
  EXPECT_LT(*high, 255) << "the mix reached the top of the range";
  EXPECT_GT(*high - *low, 200) << "the loud moment is held near full scale, not made quiet";
  std::filesystem::remove_all(dir);
}

}  // namespace
