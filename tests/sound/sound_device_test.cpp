// The sound device's rules (checked on the recording device, which shares them with the SDL
// one), the SDL device mixing for real on SDL's dummy driver, and the whole game sounding a cue
// into a file through SDL's disk driver, and the loudest moment of the game mixed there without clipping.
#include "platform/sound_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/recording_sound_device.h"
#include "sound/wave.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/generated_assets.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using namespace platform;
using wav_bytes::Bytes;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

const Bytes kFormat = wav_bytes::Format();  // mono, 22050 Hz, 8 bits

struct Device {
  std::unique_ptr<SoundDevice> device;
  std::unique_ptr<SoundBuffer> primary;

  explicit Device(SoundSystem& system) {
    EXPECT_EQ(system.CreateDevice(device), DS_OK);
    int window = 0;
    EXPECT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_PRIMARYBUFFER;
    EXPECT_EQ(device->CreateSoundBuffer(desc, primary), DS_OK);
    EXPECT_EQ(primary->SetFormat(kFormat.data()), DS_OK);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  }

  std::unique_ptr<SoundBuffer> Secondary(const Bytes& samples, const void* format = kFormat.data()) {
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.buffer_bytes = static_cast<uint32_t>(samples.size());
    desc.format = format;
    std::unique_ptr<SoundBuffer> buffer;
    if (device->CreateSoundBuffer(desc, buffer) != DS_OK) return nullptr;
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(buffer->Lock(0, desc.buffer_bytes, p1, n1, p2, n2, 0), DS_OK);
    std::copy(samples.begin(), samples.end(), static_cast<uint8_t*>(p1));
    EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
    return buffer;
  }
};

class RecordingDevice : public ::testing::Test {
 protected:
  uint32_t Status(SoundBuffer& b) {
    uint32_t status = 0;
    EXPECT_EQ(b.GetStatus(status), DS_OK);
    return status;
  }

  VirtualClock clock_{1000};
  RecordingSoundSystem system_{clock_};
};

TEST_F(RecordingDevice, ALockRunningPastTheEndComesInTwoParts) {
  Device d(system_);
  auto buffer = d.Secondary(Bytes(100, 0x80));
  auto* base = [&] {
    void *p1, *p2;
    uint32_t n1, n2;
    buffer->Lock(0, 100, p1, n1, p2, n2, 0);
    buffer->Unlock(p1, n1, p2, n2);
    return static_cast<uint8_t*>(p1);
  }();
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(buffer->Lock(80, 40, p1, n1, p2, n2, 0), DS_OK);
  EXPECT_EQ(p1, base + 80);
  EXPECT_EQ(n1, 20u);
  EXPECT_EQ(p2, base);
  EXPECT_EQ(n2, 20u);
  EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
  EXPECT_EQ(buffer->Lock(0, 101, p1, n1, p2, n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(100, 1, p1, n1, p2, n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(base + 90, 20, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(RecordingDevice, BuffersAreMadeOnlyFromPlayablePcm) {
  Device d(system_);
  struct Case {
    const char* name;
    Bytes format;
    uint32_t bytes;
    SoundResult result;
  };
  const Case cases[] = {
      {"mono 8-bit", kFormat, 100, DS_OK},
      {"stereo 16-bit 44100", wav_bytes::Format(1, 2, 44100, 16), 100, DS_OK},
      {"float", wav_bytes::Format(3, 1, 22050, 32), 100, DSERR_BADFORMAT},
      {"24-bit", wav_bytes::Format(1, 1, 22050, 24), 99, DSERR_BADFORMAT},
      {"six channels", wav_bytes::Format(1, 6, 22050, 16), 120, DSERR_BADFORMAT},
      {"rate 50", wav_bytes::Format(1, 1, 50, 8), 100, DSERR_BADFORMAT},
      {"no samples", kFormat, 0, DSERR_INVALIDPARAM},
      {"fewer bytes than the minimum", kFormat, 3, DSERR_INVALIDPARAM},
  };
  for (const Case& c : cases) {
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_STATIC;
    desc.buffer_bytes = c.bytes;
    desc.format = c.format.data();
    std::unique_ptr<SoundBuffer> buffer;
    EXPECT_EQ(d.device->CreateSoundBuffer(desc, buffer), c.result) << c.name;
    EXPECT_EQ(buffer != nullptr, c.result == DS_OK) << c.name;
  }
  SoundBufferDesc no_format;
  no_format.buffer_bytes = 100;
  std::unique_ptr<SoundBuffer> buffer;
  EXPECT_EQ(d.device->CreateSoundBuffer(no_format, buffer), DSERR_INVALIDPARAM);
  SoundBufferDesc wrong_size;
  wrong_size.size = 36;
  wrong_size.buffer_bytes = 100;
  wrong_size.format = kFormat.data();
  EXPECT_EQ(d.device->CreateSoundBuffer(wrong_size, buffer), DSERR_INVALIDPARAM);
}

TEST_F(RecordingDevice, ControlsKeepTheirRanges) {
  Device d(system_);
  auto buffer = d.Secondary(Bytes(100, 0x80));
  EXPECT_EQ(buffer->SetPan(DSBPAN_RIGHT), DS_OK);
  EXPECT_EQ(buffer->SetPan(DSBPAN_RIGHT + 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetVolume(DSBVOLUME_MIN), DS_OK);
  EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_MIN - 1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  EXPECT_EQ(d.primary->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(d.primary->Play(0, 0, 0), DSERR_INVALIDPARAM);  // the primary buffer only plays looped
  EXPECT_EQ(buffer->SetFormat(kFormat.data()), DSERR_INVALIDCALL);
  SoundDeviceCaps caps{};
  EXPECT_EQ(d.device->GetCaps(caps), DSERR_INVALIDPARAM);  // the size field must say 96
  caps.size = 96;
  EXPECT_EQ(d.device->GetCaps(caps), DS_OK);
  EXPECT_EQ(d.device->SetSpeakerConfig(0x00140004), DS_OK);
  EXPECT_EQ(d.device->SetSpeakerConfig(0x00140005), DSERR_INVALIDPARAM);  // only stereo has an angle
}

TEST_F(RecordingDevice, APrimaryFormatNeedsThePriorityLevel) {
  std::unique_ptr<SoundDevice> device;
  ASSERT_EQ(system_.CreateDevice(device), DS_OK);
  SoundBufferDesc desc;
  desc.flags = DSBCAPS_PRIMARYBUFFER;
  std::unique_ptr<SoundBuffer> primary;
  EXPECT_EQ(device->CreateSoundBuffer(desc, primary), DSERR_PRIOLEVELNEEDED);
  int window = 0;
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
  ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_NORMAL), DS_OK);
  ASSERT_EQ(device->CreateSoundBuffer(desc, primary), DS_OK);
  EXPECT_EQ(primary->SetFormat(kFormat.data()), DSERR_PRIOLEVELNEEDED);
  ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
  EXPECT_EQ(primary->SetFormat(kFormat.data()), DS_OK);
  EXPECT_EQ(primary->SetFormat(wav_bytes::Format(3, 1, 22050, 32).data()), DSERR_BADFORMAT);
}

TEST_F(RecordingDevice, DuplicatesShareTheSamplesAndTheirLoss) {
  Device d(system_);
  const Bytes samples = wav_bytes::DistinctSamples(3, 64);
  system_.LabelSamples("tone", samples);
  auto original = d.Secondary(samples);
  std::unique_ptr<SoundBuffer> copy;
  ASSERT_EQ(d.device->DuplicateSoundBuffer(*original, copy), DS_OK);
  EXPECT_EQ(d.device->DuplicateSoundBuffer(*d.primary, copy), DSERR_INVALIDCALL);
  ASSERT_EQ(d.device->DuplicateSoundBuffer(*original, copy), DS_OK);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(copy->Lock(0, 64, p1, n1, p2, n2, 0), DS_OK);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1), samples);
  copy->Unlock(p1, n1, p2, n2);

  system_.MarkLost("tone");
  EXPECT_EQ(Status(*copy), DSBSTATUS_BUFFERLOST);
  EXPECT_EQ(copy->Play(0, 0, 0), DSERR_BUFFERLOST);
  EXPECT_EQ(copy->Lock(0, 64, p1, n1, p2, n2, 0), DSERR_BUFFERLOST);
  EXPECT_EQ(original->Restore(), DS_OK);
  EXPECT_EQ(Status(*copy), 0u);
  EXPECT_EQ(copy->Play(0, 0, 0), DS_OK);
}

TEST_F(RecordingDevice, ASoundPlayedOnceEndsAfterItsLengthAndALoopGoesOn) {
  Device d(system_);
  auto once = d.Secondary(Bytes(2205, 0x80));  // 100 ms
  auto looped = d.Secondary(Bytes(2205, 0x80));
  once->Play(0, 0, 0);
  looped->Play(0, 0, DSBPLAY_LOOPING);
  clock_.Advance(40);
  uint32_t play = 0, write = 0;
  once->GetCurrentPosition(play, write);
  EXPECT_EQ(play, 882u);
  EXPECT_EQ(Status(*once), DSBSTATUS_PLAYING);
  EXPECT_EQ(Status(*looped), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  clock_.Advance(60);
  EXPECT_EQ(Status(*once), 0u);
  EXPECT_EQ(Status(*looped), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  once->GetCurrentPosition(play, write);
  EXPECT_EQ(play, 0u);  // an ended sound is rewound
  looped->Stop();
  EXPECT_EQ(Status(*looped), 0u);
}

TEST(SilentSystem, HasNoDevice) {
  std::unique_ptr<SoundDevice> device;
  EXPECT_EQ(SilentSoundSystem().CreateDevice(device), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
}

// SDL's dummy driver runs the mixer on SDL's audio thread at the pace of real time.
TEST(SdlDevice, MixesASoundToItsEnd) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Device d(SdlSoundSystem());
  ASSERT_NE(d.device, nullptr);
  auto buffer = d.Secondary(wav_bytes::DistinctSamples(1, 2205));  // 100 ms
  ASSERT_NE(buffer, nullptr);
  uint32_t status = 0;
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  buffer->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (status != 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    buffer->GetStatus(status);
  }
  EXPECT_EQ(status, 0u) << "the sound never ended: the mixer does not run";
  EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  buffer->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // A new mix format while the loop plays: the samples are converted anew and mixing goes on.
  EXPECT_EQ(d.primary->SetFormat(wav_bytes::Format(1, 2, 44100, 16).data()), DS_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  buffer->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

// The whole game on SDL's disk driver: the form's thirteen components open the real device, a
// cue plays, and its samples come out in the driver's file.
TEST(SdlDevice, TheGameSoundsACueIntoTheDiskDriversFile) {
  const std::filesystem::path dir = sound_fixture::TempDir("disk_audio");
  VirtualClock unused_clock;
  RecordingSoundSystem labels(unused_clock);  // only to write the files
  sound_fixture::WriteSoundFiles(dir, labels);
  const std::string sheet_dir = testing_support::MakeAssetDir();
  for (int n = 1; n <= 13; ++n)
    std::filesystem::copy_file(dir / sound_fixture::SoundFileName(n), sheet_dir + "/" + sound_fixture::SoundFileName(n));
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
