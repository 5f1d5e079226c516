// The sound device's rules (checked on the recording device, which shares them with the SDL
// one), and the SDL device mixing for real on SDL's dummy driver.
#include "sound/sound_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "sound/recording_sound_device.h"
#include "tests/sound/wav_bytes.h"
#include "tests/sound/sound_device_fixture.h"
#include "tests/support/scoped_env.h"

using namespace sound;
using platform::VirtualClock;
using sound_device_fixture::Device;
using sound_device_fixture::kFormat;
using testing_support::ScopedEnv;
using wav_bytes::Bytes;

namespace {

// Checks sound devices directly through their interface, without the components that use them. On
// the recording system time comes from a virtual clock, so positions and endings can be compared
// exactly; the SDL tests run in real time and poll with a deadline or sleep past the length of the
// sound. Device sets the priority level and starts the primary buffer, and its Secondary hands out
// filled buffers. For SDL the driver and output file are chosen through environment variables,
// which must be set before the device opens, and the disk driver's file is read back as what was
// heard.
class RecordingDevice : public ::testing::Test {
 protected:
  // A lost buffer still answers DS_OK and shows the loss in its flags, so callers compare flags
  // alone and a failing call is reported here.
  uint32_t Status(SoundBuffer& b) {
    uint32_t status = 0;
    EXPECT_EQ(b.GetStatus(status), DS_OK);
    return status;
  }

  // Declared before system_, which is built on it.
  VirtualClock clock_{1000};
  RecordingSoundSystem system_{clock_};
};

TEST_F(RecordingDevice, ALockRunningPastTheEndComesInTwoParts) {
  Device d(system_);
  auto buffer = d.Secondary(Bytes(100, 0x80));
  // Locks the whole buffer once just to learn where its samples start; the pointers of the later
  // locks are compared with that address.
  auto* base = [&] {
    void *p1, *p2;
    uint32_t n1, n2;
    buffer->Lock(0, 100, p1, n1, p2, n2, 0);
    buffer->Unlock(p1, n1, p2, n2);
    return static_cast<uint8_t*>(p1);
  }();
  void *p1, *p2;
  uint32_t n1, n2;
  // 80 + 40 runs 20 bytes past the end of 100, so the first part holds the 20 bytes from 80 on and
  // the second the 20 bytes from the start.
  ASSERT_EQ(buffer->Lock(80, 40, p1, n1, p2, n2, 0), DS_OK);
  EXPECT_EQ(p1, base + 80);
  EXPECT_EQ(n1, 20u);
  EXPECT_EQ(p2, base);
  EXPECT_EQ(n2, 20u);
  EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
  // A lock may wrap round but not cover more than the whole buffer, and it must start inside it:
  // offset 100 is already past the last byte.
  EXPECT_EQ(buffer->Lock(0, 101, p1, n1, p2, n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(100, 1, p1, n1, p2, n2, 0), DSERR_INVALIDPARAM);
  // 90 + 20 goes past the end in a single part; a wrapped lock has to be given back as the two
  // parts it came in.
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
  // The sizes fit their formats, so that only the named property can be refused: 99 bytes are 33
  // whole samples of 24 bits, and 120 bytes are 10 frames of six 16-bit channels.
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
    // A refused creation must leave the pointer empty, not only return an error.
    EXPECT_EQ(buffer != nullptr, c.result == DS_OK) << c.name;
  }
  SoundBufferDesc no_format;
  no_format.buffer_bytes = 100;
  std::unique_ptr<SoundBuffer> buffer;
  EXPECT_EQ(d.device->CreateSoundBuffer(no_format, buffer), DSERR_INVALIDPARAM);
  // Format and byte count are good here, so the refusal can come only from the size field.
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
  // Volume 0 is full level and the top of the range: a buffer can only be turned down.
  EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_MIN - 1), DSERR_INVALIDPARAM);
  // DSBFREQUENCY_ORIGINAL is 0, below the minimum, but is accepted as the request for the buffer's
  // own rate.
  EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  // A control has to be asked for in the flags at creation, and the primary buffer was made
  // without any.
  EXPECT_EQ(d.primary->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(d.primary->Play(0, 0, 0), DSERR_INVALIDPARAM);  // the primary buffer only plays looped
  // Only the primary buffer takes a new format; a secondary one keeps the format it was created
  // with.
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
  // No level has been set yet, so not even the buffer can be made.
  EXPECT_EQ(device->CreateSoundBuffer(desc, primary), DSERR_PRIOLEVELNEEDED);
  int window = 0;
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
  // The normal level allows the primary buffer but not a change of its format.
  ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_NORMAL), DS_OK);
  ASSERT_EQ(device->CreateSoundBuffer(desc, primary), DS_OK);
  EXPECT_EQ(primary->SetFormat(kFormat.data()), DSERR_PRIOLEVELNEEDED);
  // The level is looked up at each call: the same primary buffer accepts the format once its
  // device has been raised to priority.
  ASSERT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
  EXPECT_EQ(primary->SetFormat(kFormat.data()), DS_OK);
  EXPECT_EQ(primary->SetFormat(wav_bytes::Format(3, 1, 22050, 32).data()), DSERR_BADFORMAT);
}

TEST_F(RecordingDevice, DuplicatesShareTheSamplesAndTheirLoss) {
  Device d(system_);
  const Bytes samples = wav_bytes::DistinctSamples(3, 64);
  // The label is tied to these bytes, so it is set before Secondary writes them into a buffer.
  system_.LabelSamples("tone", samples);
  auto original = d.Secondary(samples);
  std::unique_ptr<SoundBuffer> copy;
  ASSERT_EQ(d.device->DuplicateSoundBuffer(*original, copy), DS_OK);
  EXPECT_EQ(d.device->DuplicateSoundBuffer(*d.primary, copy), DSERR_INVALIDCALL);
  // Made again, so the checks below do not depend on what the refused call left in copy.
  ASSERT_EQ(d.device->DuplicateSoundBuffer(*original, copy), DS_OK);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(copy->Lock(0, 64, p1, n1, p2, n2, 0), DS_OK);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1), samples);
  copy->Unlock(p1, n1, p2, n2);

  // The loss strikes the shared samples: the copy can be neither played nor locked, and restoring
  // the original alone brings the copy back too. Its status is then 0, ready but not playing.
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
  // At 22050 bytes a second, 40 ms are 882 bytes. The 60 ms added below bring the time to exactly
  // 100 ms, the full 2205 bytes, at which the single sound counts as ended and the loop begins
  // again.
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
  // Stopping clears the looping flag along with the playing one.
  EXPECT_EQ(Status(*looped), 0u);
}

TEST(SilentSystem, HasNoDevice) {
  std::unique_ptr<SoundDevice> device;
  EXPECT_EQ(SilentSoundSystem().CreateDevice(device), DSERR_NODRIVER);
  // The caller's pointer stays empty, so it can be tested instead of the result.
  EXPECT_EQ(device, nullptr);
}

// SDL's dummy driver runs the mixer on SDL's audio thread at the pace of real time.
TEST(SdlDevice, MixesASoundToItsEnd) {
  // Must stand before Device, since the driver is chosen when the device opens.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Device d(SdlSoundSystem());
  ASSERT_NE(d.device, nullptr);
  auto buffer = d.Secondary(wav_bytes::DistinctSamples(1, 2205));  // 100 ms
  ASSERT_NE(buffer, nullptr);
  uint32_t status = 0;
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  buffer->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  // The deadline makes a mixer that stands still fail the test instead of hanging it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (status != 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    buffer->GetStatus(status);
  }
  EXPECT_EQ(status, 0u) << "the sound never ended: the mixer does not run";
  EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Two and a half passes of the 100 ms loop, so it must have gone round by the time it is
  // checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  buffer->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // A new mix format while the loop plays: the samples are converted anew and mixing goes on.
  EXPECT_EQ(d.primary->SetFormat(wav_bytes::Format(1, 2, 44100, 16).data()), DS_OK);
  // Longer than one pass, so the loop also has to go round in the new format.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  buffer->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

// Muted, the mixer goes on playing every sound at its own pace, and only silence reaches the
// output: SDL's disk driver writes what would have reached the speakers into a file.
TEST(SdlDevice, MutedItMixesAsBeforeAndLetsOutSilence) {
  // A writable array, because mkdtemp puts the real name in place of the X characters.
  char folder[] = "/tmp/luminario-mute-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string output = std::string(folder) + "/out.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", output);
  // Muting belongs to the shared system and not to one device. The destructor lifts it even when
  // an ASSERT leaves the test early; otherwise later tests would run muted.
  struct Unmute {
    ~Unmute() { SdlSoundSystem().SetMuted(false); }
  } unmute;
  const auto written = [&output] {
    std::ifstream in(output, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Returns after five seconds even if the bytes never came, so the callers check what was written
  // themselves.
  const auto wait_for_bytes = [&written](size_t count) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (written().size() < count && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };

  // Muted before the device opens, so that no sound can reach the file ahead of the mute.
  SdlSoundSystem().SetMuted(true);
  Device d(SdlSoundSystem());
  ASSERT_NE(d.device, nullptr);
  // In unsigned 8-bit samples silence is 128 (0x80). A constant 250 is far from it, so a leak
  // would show in the bytes.
  const Bytes loud(2205, 250);  // 100 ms far from the silent middle
  auto once = d.Secondary(loud);
  auto loop = d.Secondary(loud);
  ASSERT_NE(once, nullptr);
  ASSERT_NE(loop, nullptr);
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
  ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  uint32_t status = DSBSTATUS_PLAYING;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (status != 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    once->GetStatus(status);
  }
  EXPECT_EQ(status, 0u) << "a muted sound must still end in its own time";
  loop->GetStatus(status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // 4410 bytes are two passes of the 2205-byte loop, enough for an unmuted loop to have shown
  // itself.
  wait_for_bytes(4410);
  const Bytes muted = written();
  ASSERT_GE(muted.size(), 4410u) << "the disk driver wrote nothing";
  EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](uint8_t b) { return b == 0x80; }))
      << "muted, only silence may come out";

  SdlSoundSystem().SetMuted(false);
  // The file only grows, so the bytes after muted.size() are the ones written since. One byte
  // other than silence is enough, as the first of them may have been mixed before the mute was
  // lifted.
  wait_for_bytes(muted.size() + 4410);
  const Bytes after = written();
  EXPECT_TRUE(std::any_of(after.begin() + static_cast<std::ptrdiff_t>(muted.size()), after.end(), [](uint8_t b) {
    return b != 0x80;
  })) << "the loop that went on playing is heard again";
  std::filesystem::remove_all(folder);
}

// SDL's device events, as its hot-plug detection posts them: they reach the sound device through
// the same event watch whichever thread posts them. (The dummy and disk drivers never report a
// device removed or added themselves.)
void PostDeviceEvent(Uint32 type, SDL_AudioDeviceID which) {
  SDL_Event event{};
  event.type = type;
  event.adevice.which = which;
  // An output device; the flag is 1 for recording devices.
  event.adevice.iscapture = 0;
  // SDL_PushEvent gives 1 when the event was queued and 0 when it was filtered out. It runs the
  // event watches before it returns, so the sound device has been told by then.
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A device that goes away: the game's sound goes on silently (every call still succeeds and the
// loop still plays, with a line on standard error); when SDL reports a device added, the next call
// opens the default device again and the loop that was playing is heard there. SDL's disk driver
// stands for the speakers: each device it opens writes into the file named when it opens.
TEST(SdlDevice, ALostDeviceLeavesTheGameSilentAndOneThatComesBackIsOpened) {
  char folder[] = "/tmp/luminario-lost-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string first = std::string(folder) + "/first.raw", second = std::string(folder) + "/second.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv delay("SDL_DISKAUDIODELAY", "5");
  // Optional, so that the variable can be dropped and set to the second file in the middle of the
  // test.
  std::optional<ScopedEnv> file;
  file.emplace("SDL_DISKAUDIOFILE", first);
  // A file that does not exist yet counts as 0 bytes, so a wait can begin before the driver has
  // created it.
  const auto size_of = [](const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<size_t>(size);
  };
  const auto wait_for_bytes = [&size_of](const std::string& path, size_t count) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (size_of(path) < count && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return size_of(path);
  };

  Device d(SdlSoundSystem());
  ASSERT_NE(d.device, nullptr);
  const Bytes loud(2205, 250);
  auto loop = d.Secondary(loud);
  auto once = d.Secondary(loud);
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(once, nullptr);
  ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_GE(wait_for_bytes(first, 4096), 4096u) << "the first device plays";

  // Every output device SDL may have given us is reported removed; ours is among them.
  for (SDL_AudioDeviceID which = 1; which < 8; ++which) PostDeviceEvent(SDL_AUDIODEVICEREMOVED, which);
  // Capturing starts after the events are posted, so the line must come from the calls that
  // follow. Comparing the whole text also shows that seven events and two calls give the message
  // just once.
  testing::internal::CaptureStderr();
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
  uint32_t status = 0;
  ASSERT_EQ(loop->GetStatus(status), DS_OK);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "luminario: the sound device was lost; the game goes on without sound until one comes back\n");
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING) << "the loop still plays, silently";
  // The loop counts as playing, so a device still being fed would make the file grow during the
  // 100 ms that follow.
  const size_t lost_at = size_of(first);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(size_of(first), lost_at) << "nothing more reaches the lost device";
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);

  // A device comes back.
  file.reset();
  // The new name has to be in place before the device is opened again, which the next sound call
  // does.
  file.emplace("SDL_DISKAUDIOFILE", second);
  // For an added device SDL passes an index in the device list, not the id of an opened device as
  // in the removal events.
  PostDeviceEvent(SDL_AUDIODEVICEADDED, 0);
  testing::internal::CaptureStderr();
  // GetStatus stands for any sound call here: it is what opens the new device and prints the line.
  ASSERT_EQ(loop->GetStatus(status), DS_OK);
  said = testing::internal::GetCapturedStderr();
  // (The disk driver says which file it writes to before.)
  EXPECT_TRUE(said.ends_with("\nluminario: a sound device came back; the sound is on again\n")) << said;
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  ASSERT_GE(wait_for_bytes(second, 4410), 4410u) << "the device that came back was not opened";
  std::ifstream in(second, std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  const Bytes heard((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](uint8_t b) { return b != 0x80; }))
      << "the loop is heard on the device that came back";
  std::filesystem::remove_all(folder);
}

}  // namespace
