// The sound components on the recording device: copies and looping, restarts and stops, the
// shared device, lost buffers, and every failure leaving a silent component.
#include "sound/dsbuffer.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/sound/sound_fixture.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/headless_backend.h"

using sound::SoundCall;
using sound::TDSBuffer;
using namespace sound_fixture;

namespace {

// Drives TDSBuffer components on a recording sound system and compares the calls they cause with
// exact lists, so that both the operations and their order are pinned. Make sets up and
// initialises a component on the device sound_ points at; a test then clears the call log, plays,
// stops or releases, and reads the log back. The components of one test share one TDirectSound,
// whose count of users decides when the device is made and let go. Failures are switched on by
// operation name, lost buffers by label, and time is moved through clock_.
class SoundComponents : public ::testing::Test {
 protected:
  SoundComponents() : app_(std::make_unique<toolkit::HeadlessBackend>(clock_)) {
    // sound_ still points at recorded_ while the constructor runs, so the game format is given to
    // that device only; a test that switches to silent_ afterwards does not set it there.
    form_ = app_.CreateForm<toolkit::TForm>(100, 100);
    dir_ = TempDir("dsbuffer_test");
    WriteSoundFiles(dir_, system_);
    UseGameFormat(*sound_);
  }
  ~SoundComponents() override {
    // The components go first, while the form, the shared device and their files still exist.
    components_.clear();
    std::filesystem::remove_all(dir_);
  }

  std::string Path(const std::string& file) const { return (dir_ / file).string(); }

  // A component as the form sets it up: mono, sticky, its file, then Init.
  TDSBuffer& Make(const std::string& file, int count = 1) {
    auto component = std::make_unique<TDSBuffer>(form_, *sound_);
    // The settings must come before Init: an initialised component ignores a new channel setting,
    // file name or stickiness.
    component->SetChannels(sound::chMono);
    component->SetSticky(true);
    component->SetCount(count);
    component->SetFileName(Path(file));
    component->Init();
    // The vector holds pointers, so the reference returned here stays good when later calls make
    // it grow.
    components_.push_back(std::move(component));
    return *components_.back();
  }

  // Copies of a buffer carry the label of the original, so their calls come out mixed in call
  // order. A buffer has its label only once its samples are written: its creation and Lock are not
  // found this way.
  std::vector<std::string> CallsOf(const std::string& label) {
    return Describe(system_.Calls(), [&](const SoundCall& c) { return c.label == label; });
  }
  // Ids in the order of the Play calls. The primary buffer is left out because it starts looping
  // when the device is made. The log keeps failed calls too, so an id here does not prove that the
  // Play succeeded.
  std::vector<int> BuffersPlayed() {
    std::vector<int> ids;
    for (const SoundCall& c : system_.Calls())
      if (c.operation == "Play" && c.label != "primary") ids.push_back(c.buffer);
    return ids;
  }
  const std::vector<toolkit::HeadlessBackend::ShownBox>& Boxes() {
    // The cast holds because the constructor gives app_ a HeadlessBackend.
    return static_cast<toolkit::HeadlessBackend&>(app_.GetBackend()).MessageBoxes();
  }

  // The order of the members matters: clock_ is built before system_ and app_, which take it, and
  // system_ before recorded_. Destruction runs the other way round.
  platform::VirtualClock clock_{1000};
  sound::RecordingSoundSystem system_{clock_};
  sound::TDirectSound recorded_{system_};
  sound::TDirectSound silent_{sound::SilentSoundSystem()};
  // What the components made by Make share: the recording device unless a test chooses silence.
  sound::TDirectSound* sound_ = &recorded_;
  toolkit::TApplication app_;
  toolkit::TForm* form_ = nullptr;
  std::filesystem::path dir_;
  std::vector<std::unique_ptr<TDSBuffer>> components_;
};

// Count is held between 1 and 16, and a loop goes with a single copy only, so the later of two
// conflicting settings wins: Count 3 then Loop gives one looping copy, Loop then Count 2 gives two
// copies and no loop.
TEST_F(SoundComponents, CountAndLoopRules) {
  struct Case {
    const char* name;
    std::function<void(TDSBuffer&)> change;
    int count;
    bool loop;
  };
  const Case cases[] = {
      {"Count 0 becomes 1", [](TDSBuffer& b) { b.SetCount(0); }, 1, false},
      {"Count -5 becomes 1", [](TDSBuffer& b) { b.SetCount(-5); }, 1, false},
      {"Count 20 becomes 16", [](TDSBuffer& b) { b.SetCount(20); }, 16, false},
      {"Loop true turns Count to 1", [](TDSBuffer& b) { b.SetCount(3), b.SetLoop(true); }, 1, true},
      {"Count 2 turns Loop off", [](TDSBuffer& b) { b.SetLoop(true), b.SetCount(2); }, 2, false},
      {"Count 1 keeps Loop", [](TDSBuffer& b) { b.SetLoop(true), b.SetCount(1); }, 1, true},
      {"Loop set again keeps one copy", [](TDSBuffer& b) { b.SetLoop(true), b.SetLoop(true); }, 1, true},
  };
  for (const Case& c : cases) {
    // Init is not called, so the rules are seen to hold on the settings alone, with no file or
    // device.
    TDSBuffer component(form_, *sound_);
    c.change(component);
    EXPECT_EQ(component.Count(), c.count) << c.name;
    EXPECT_EQ(component.Loop(), c.loop) << c.name;
    EXPECT_EQ(component.PlayIndex(), 0) << c.name;
  }
}

// Ten calls are expected of the first Init: seven make the device and start its looping primary
// buffer, the last three create and fill the component's own buffer. A second component adds only
// those last three.
TEST_F(SoundComponents, TheFirstInitMakesTheDeviceAndEveryInitItsBuffer) {
  TDSBuffer& first = Make("w01.wav");
  ASSERT_TRUE(first.Initialized());
  EXPECT_EQ(Describe(system_.Calls(), [](const SoundCall&) { return true; }),
            (std::vector<std::string>{"DirectSoundCreate", "SetCooperativeLevel 2", "GetCaps 96",
                                      "SetSpeakerConfig 0x4", "CreateSoundBuffer flags=0x1 bytes=0",
                                      "SetFormat 1ch 22050Hz 8bit", "Play looping",
                                      "CreateSoundBuffer flags=0x140E2 bytes=2205", "Lock 0+2205", "Unlock 2205+0"}));
  // The size has to be filled in before GetCaps is called, since the device refuses a structure
  // with another size.
  EXPECT_EQ(sound_->GetDSCaps().size, 96u);
  system_.ClearCalls();
  Make("w02.wav");
  EXPECT_EQ(Describe(system_.Calls(), [](const SoundCall&) { return true; }),
            (std::vector<std::string>{"CreateSoundBuffer flags=0x140E2 bytes=2205", "Lock 0+2205", "Unlock 2205+0"}));
  EXPECT_EQ(sound_->GetdwCount(), 2u);
}

TEST_F(SoundComponents, PlayUsesTheCopiesInTurnAndRestartsOneStillPlaying) {
  TDSBuffer& sound = Make("w07.wav", 3);
  ASSERT_TRUE(sound.Initialized());
  system_.ClearCalls();
  for (int i = 0; i < 4; ++i) sound.Play();
  const std::vector<int> played = BuffersPlayed();
  ASSERT_EQ(played.size(), 4u);
  // Three ids that differ pairwise show three separate buffers; the fourth Play comes round to the
  // first.
  EXPECT_NE(played[0], played[1]);
  EXPECT_NE(played[1], played[2]);
  EXPECT_NE(played[0], played[2]);
  EXPECT_EQ(played[3], played[0]);
  // Copy 0 was still playing at the fourth Play: stopped and rewound first.
  std::vector<std::string> copy0 = Describe(system_.Calls(), [&](const SoundCall& c) { return c.buffer == played[0]; });
  EXPECT_EQ(copy0, (std::vector<std::string>{"GetStatus", "Play once", "GetStatus", "Stop", "SetCurrentPosition 0",
                                             "Play once"}));

  system_.ClearCalls();
  // Stop reaches all three copies, playing or not, and sets the turn back. After four Plays copy 1
  // would have been next; after Stop it is copy 0 again, already rewound, so Play needs no
  // restart.
  sound.Stop();
  EXPECT_EQ(CallsOf("w07.wav"), (std::vector<std::string>{"Stop", "SetCurrentPosition 0", "Stop",
                                                          "SetCurrentPosition 0", "Stop", "SetCurrentPosition 0"}));
  EXPECT_EQ(sound.PlayIndex(), 0);
  system_.ClearCalls();
  sound.Play();
  EXPECT_EQ(BuffersPlayed(), std::vector<int>{played[0]});
  EXPECT_EQ(CallsOf("w07.wav"), (std::vector<std::string>{"GetStatus", "Play once"}));
}

TEST_F(SoundComponents, PlayRestartsASoundOnlyWhileItPlays) {
  TDSBuffer& once = Make("w05.wav");
  TDSBuffer& looped = Make("w09.wav");
  // Loop can still be changed after Init, because it is passed to the device with each Play.
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  clock_.Advance(50);  // half-way through the 100 ms sound
  system_.ClearCalls();
  once.Play();
  looped.Play();
  EXPECT_EQ(CallsOf("w05.wav"), (std::vector<std::string>{"GetStatus", "Stop", "SetCurrentPosition 0", "Play once"}));
  EXPECT_EQ(CallsOf("w09.wav"),
            (std::vector<std::string>{"GetStatus", "Stop", "SetCurrentPosition 0", "Play looping"}));

  clock_.Advance(1000);  // the single sound has ended; the loop goes on
  system_.ClearCalls();
  once.Play();
  looped.Play();
  // The status check finds the single sound ended, so there is nothing to stop or rewind; the loop
  // is still playing after 1050 ms and is restarted.
  EXPECT_EQ(CallsOf("w05.wav"), (std::vector<std::string>{"GetStatus", "Play once"}));
  EXPECT_EQ(CallsOf("w09.wav"),
            (std::vector<std::string>{"GetStatus", "Stop", "SetCurrentPosition 0", "Play looping"}));
}

// Each initialised component counts as one user of the device: 13 share one creation, 12 releases
// leave a count of 1 with the device alive, and the thirteenth takes everything down.
TEST_F(SoundComponents, TheLastReleaseReleasesTheDevice) {
  for (int n = 1; n <= 13; ++n) Make(SoundFileName(n));
  EXPECT_EQ(sound_->GetdwCount(), 13u);
  EXPECT_EQ(system_.LiveDevices(), 1);
  EXPECT_EQ(Describe(system_.Calls(), [](const SoundCall& c) { return c.operation == "DirectSoundCreate"; }).size(),
            1u);
  for (int n = 0; n < 12; ++n) components_[static_cast<size_t>(n)]->Release();
  EXPECT_EQ(sound_->GetdwCount(), 1u);
  EXPECT_EQ(system_.LiveDevices(), 1);
  EXPECT_NE(sound_->GetlpDS(), nullptr);
  EXPECT_EQ(system_.LiveBuffers(), 2);  // the primary buffer and the last sound
  components_[12]->Release();
  EXPECT_EQ(sound_->GetdwCount(), 0u);
  EXPECT_EQ(system_.LiveDevices(), 0);
  EXPECT_EQ(system_.LiveBuffers(), 0);
  EXPECT_EQ(sound_->GetlpDS(), nullptr);
  EXPECT_EQ(sound_->GetlpPrimaryBuff(), nullptr);
  components_[12]->Release();  // releasing again changes nothing
  EXPECT_EQ(sound_->GetdwCount(), 0u);
}

TEST_F(SoundComponents, ALostBufferIsRefilledAndSoundsAtTheNextPlay) {
  TDSBuffer& sound = Make("w04.wav");
  system_.MarkLost("w04.wav");
  system_.ClearCalls();
  // The Play that meets the loss is itself not heard: it fails, the component sees the lost
  // status, restores the buffer and writes the samples again, but does not play. The sound comes
  // with the next Play.
  sound.Play();
  EXPECT_EQ(Describe(system_.Calls(), [](const SoundCall&) { return true; }),
            (std::vector<std::string>{"GetStatus", "Play once", "GetStatus", "GetStatus", "Restore", "Lock 0+2205",
                                      "Unlock 2205+0"}));
  // Entry 1 is the Play, after the GetStatus at entry 0.
  EXPECT_EQ(system_.Calls()[1].result, sound::DSERR_BUFFERLOST);
  EXPECT_TRUE(sound.Initialized());
  system_.ClearCalls();
  sound.Play();
  EXPECT_EQ(CallsOf("w04.wav"), (std::vector<std::string>{"GetStatus", "Play once"}));
  EXPECT_EQ(system_.Calls().back().result, sound::DS_OK);
}

TEST_F(SoundComponents, WithoutASoundDeviceEveryComponentIsSilent) {
  // This must come before Make, which hands *sound_ to the new component.
  sound_ = &silent_;
  for (int n = 1; n <= 13; ++n) {
    TDSBuffer& sound = Make(SoundFileName(n));
    EXPECT_FALSE(sound.Initialized());
    EXPECT_EQ(sound_->GetdwCount(), 0u);
    sound.Play();
    sound.Stop();
  }
  EXPECT_EQ(sound_->GetlpDS(), nullptr);
  // A missing device is no reason to stop the user with a message box.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SoundComponents, EveryFailingStepReleasesTheComponent) {
  using sound::DSERR_GENERIC;
  struct Case {
    const char* name;
    // Empty when the device works and the file is what makes Init fail.
    std::string failing;  // the recording device's operation made to fail
    std::string file;
  };
  const wav_bytes::Bytes samples = wav_bytes::DistinctSamples(1);
  wav_bytes::WriteFile(Path("data_first.wav"), wav_bytes::Riff({{"data", samples}, {"fmt ", wav_bytes::Format()}}));
  wav_bytes::WriteFile(Path("float.wav"),
                       wav_bytes::Riff({{"fmt ", wav_bytes::Format(3, 1, 22050, 32)}, {"data", samples}}));
  const Case cases[] = {
      {"device", "DirectSoundCreate", "w01.wav"},
      {"cooperative level", "SetCooperativeLevel", "w01.wav"},
      {"capabilities", "GetCaps", "w01.wav"},
      {"speakers", "SetSpeakerConfig", "w01.wav"},
      {"primary buffer", "CreateSoundBuffer", "w01.wav"},
      {"primary format", "SetFormat", "w01.wav"},
      {"lock", "Lock", "w01.wav"},
      {"unlock", "Unlock", "w01.wav"},
      {"missing file", "", "missing.wav"},
      {"data before fmt: no format for the buffer", "", "data_first.wav"},
      {"not PCM", "", "float.wav"},
  };
  for (const Case& c : cases) {
    // The failure stays in force until the same operation is set to DS_OK below.
    if (!c.failing.empty()) system_.FailOperation(c.failing, DSERR_GENERIC);
    TDSBuffer& sound = Make(c.file);
    EXPECT_FALSE(sound.Initialized()) << c.name;
    // Even a late failure such as Unlock, with the device and both buffers already made, must
    // leave no user, device or buffer behind.
    EXPECT_EQ(sound_->GetdwCount(), 0u) << c.name;
    EXPECT_EQ(system_.LiveDevices(), 0) << c.name;
    EXPECT_EQ(system_.LiveBuffers(), 0) << c.name;
    system_.ClearCalls();
    sound.Play();
    sound.Stop();
    EXPECT_TRUE(system_.Calls().empty()) << c.name;
    // A bad file would fail again, so only the device failures are tried a second time.
    if (c.failing.empty()) continue;
    // Once the device works again, the next Init starts again from its creation.
    system_.FailOperation(c.failing, sound::DS_OK);
    system_.ClearCalls();
    EXPECT_TRUE(sound.Init()) << c.name;
    EXPECT_EQ(system_.Calls().front().operation, "DirectSoundCreate") << c.name;
    // Without this release the device would live on into the next case, whose Init would then not
    // create it and whose counts would not be 0.
    sound.Release();
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SoundComponents, AMissingFileSilencesOnlyItsOwnComponent) {
  TDSBuffer& first = Make("w01.wav");
  TDSBuffer& missing = Make("nothing.wav");
  TDSBuffer& third = Make("w03.wav");
  // The failed Init gave its use of the device back without disturbing the other two.
  EXPECT_EQ(sound_->GetdwCount(), 2u);
  system_.ClearCalls();
  first.Play();
  missing.Play();
  third.Play();
  EXPECT_EQ(Describe(system_.Calls(), [](const SoundCall& c) { return c.operation == "Play"; }),
            (std::vector<std::string>{"Play once", "Play once"}));
  // Each working Play logs GetStatus and then Play, and the missing one logs nothing, so the two
  // Plays stand at entries 1 and 3.
  EXPECT_EQ(system_.Calls()[1].label, "w01.wav");
  EXPECT_EQ(system_.Calls()[3].label, "w03.wav");
}

TEST_F(SoundComponents, FileNameAndStickyChangeOnlyWhileNotInitialised) {
  TDSBuffer& sound = Make("w01.wav");
  sound.SetFileName(Path("w02.wav"));
  sound.SetSticky(false);
  sound.SetChannels(sound::chStereo);
  EXPECT_EQ(sound.FileName(), Path("w01.wav"));
  EXPECT_TRUE(sound.Sticky());
  EXPECT_EQ(sound.GetChannels(), sound::chMono);
  // Release opens the settings again. It also lets the device go, as this is its only user, so the
  // next Init creates a primary buffer first; back() below picks the component's own. Its flags
  // lack 0x4000 against the sticky 0x140E2.
  sound.Release();
  sound.SetFileName(Path("w02.wav"));
  sound.SetSticky(false);
  system_.ClearCalls();
  ASSERT_TRUE(sound.Init());
  EXPECT_EQ(CallsOf("w02.wav"), (std::vector<std::string>{"Unlock 2205+0"}));  // labelled once written
  EXPECT_EQ(Describe(system_.Calls(), [](const SoundCall& c) { return c.operation == "CreateSoundBuffer"; }).back(),
            "CreateSoundBuffer flags=0x100E2 bytes=2205");
}

TEST_F(SoundComponents, CopiesThatCouldNotBeMadeAreSkipped) {
  system_.FailOperation("DuplicateSoundBuffer", sound::DSERR_OUTOFMEMORY);
  TDSBuffer& sound = Make("w07.wav", 3);
  // One buffer is enough for Init to succeed.
  ASSERT_TRUE(sound.Initialized());
  system_.ClearCalls();
  for (int i = 0; i < 3; ++i) sound.Play();
  // The turn still passes through the missing copies: the first Play sounds, the next two do
  // nothing, and the index is back at 0.
  EXPECT_EQ(BuffersPlayed().size(), 1u);
  EXPECT_EQ(sound.PlayIndex(), 0);
  sound.SetAllEnvironment(0, -600, 0);
  sound.Stop();
  EXPECT_EQ(CallsOf("w07.wav"), (std::vector<std::string>{"GetStatus", "Play once", "SetPan 0", "SetVolume -600",
                                                          "SetFrequency 0", "Stop", "SetCurrentPosition 0"}));
}

TEST_F(SoundComponents, SetAllEnvironmentSetsPanVolumeAndFrequencyOfEveryCopy) {
  TDSBuffer& sound = Make("w01.wav", 2);
  system_.ClearCalls();
  // Pan, volume and frequency belong to each copy by itself, so all copies must be set or the
  // sound would change from one Play to the next.
  sound.SetAllEnvironment(-2000, -300, 11025);
  EXPECT_EQ(CallsOf("w01.wav"), (std::vector<std::string>{"SetPan -2000", "SetVolume -300", "SetFrequency 11025",
                                                          "SetPan -2000", "SetVolume -300", "SetFrequency 11025"}));
  for (const SoundCall& c : system_.Calls()) EXPECT_EQ(c.result, sound::DS_OK) << c.operation;
}

TEST_F(SoundComponents, TheLastFormatSettingWrittenMakesThePrimaryFormat) {
  // This component is never initialised; its setters write to the shared device. Make then sets
  // mono on its own component, so the channels come from there while the rate and bits stay as
  // written here.
  TDSBuffer settings(form_, *sound_);
  settings.SetSamplesPerSec(sound::ss44100);
  settings.SetBitsPerSample(sound::bs16);
  settings.SetSpeakerConfig(sound::scStereoWide);
  Make("w01.wav");
  EXPECT_EQ(Describe(system_.Calls(),
                     [](const SoundCall& c) {
                       return c.operation == "SetFormat" || c.operation == "SetSpeakerConfig";
                     }),
            (std::vector<std::string>{"SetSpeakerConfig 0x140004", "SetFormat 1ch 44100Hz 16bit"}));
}

}  // namespace
