#pragma once
// The game's sound components. TCustomDSBuffer counts a component in and out of what the
// machine's components share (a TDirectSound: the sound device, its primary buffer, the device
// capabilities and the primary format). TDSBuffer is one sound effect: a WAV file loaded into a
// static buffer, played once or looped, from up to 16 copies that share the samples.
//
// Any failure releases the component and leaves it silent, and the game runs on; a component
// never shows a message (a file too big for memory is reported to its owner).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sound/sound_device.h"
#include "sound/direct_sound.h"

namespace sound {

class TWave;

// The device's speaker configuration code of a setting.
uint32_t SpeakerConfigCode(TSpeakerConfig config);

class TCustomDSBuffer {
 public:
  // window: the owner window's handle for the device's cooperative level; sound: what this
  // machine's components share.
  TCustomDSBuffer(const void* window, TDirectSound& sound);
  virtual ~TCustomDSBuffer();
  TCustomDSBuffer(const TCustomDSBuffer&) = delete;
  TCustomDSBuffer& operator=(const TCustomDSBuffer&) = delete;

  // Counts this component in; the first one also makes the device and its primary buffer.
  virtual bool Init();
  // Brings back a lost primary buffer.
  virtual bool Restore();
  // Counts this component out; the last one releases the primary buffer and the device.
  virtual void Release();
  virtual void Play() = 0;
  virtual void Stop() = 0;

  sound::SoundDevice* GetlpDS() const { return FSound.GetlpDS(); }
  sound::SoundBuffer* GetlpPrimaryBuff() const { return FSound.GetlpPrimaryBuff(); }
  sound::SoundDeviceCaps GetDSCaps() const { return FSound.GetDSCaps(); }
  uint32_t GetdwCount() const { return FSound.GetdwCount(); }
  bool Initialized() const { return FInitialized; }

  // The shared format settings; they change only while this component is not initialised, and
  // the value written last is the one the device is made with.
  TChannels GetChannels() const { return FSound.FChannels; }
  void SetChannels(TChannels value);
  TSamplesPerSec GetSamplesPerSec() const { return FSound.FSamplesPerSec; }
  void SetSamplesPerSec(TSamplesPerSec value);
  TBitsPerSample GetBitsPerSample() const { return FSound.FBitsPerSample; }
  void SetBitsPerSample(TBitsPerSample value);
  TSpeakerConfig GetSpeakerConfig() const { return FSound.FSpeakerConfig; }
  void SetSpeakerConfig(TSpeakerConfig value);

 protected:
  // The single failure exit: releases the component. The text names the failed step for a
  // reader of the code; it is neither shown nor kept.
  void DSBError(std::string_view text);

  // Shared by every component of the machine.
  TDirectSound& FSound;
  bool FInitialized = false;

 private:
  const void* FWindow;
};

class TDSBuffer : public TCustomDSBuffer {
 public:
  static constexpr int kMaxCount = 16;

  TDSBuffer(const void* window, TDirectSound& sound);
  ~TDSBuffer() override;

  // Loads FileName into a new static buffer and makes Count copies of it.
  bool Init() override;
  // Refills copy 0 from the file when its memory was lost.
  bool Restore() override;
  void Release() override;
  // Starts the next copy from the beginning (restarting it if it still plays).
  void Play() override;
  // Stops and rewinds every copy; the next Play uses copy 0.
  void Stop() override;

  // Writes samples into copy 0.
  bool SetWaveBuffer(const uint8_t* data, uint32_t length);
  // Rebuilds copies 1 to Count - 1 as duplicates of copy 0.
  void MultiplyBuffer();
  // Pan and volume in hundredths of a decibel, frequency in samples per second, for every copy.
  void SetAllEnvironment(int32_t pan, int32_t volume, uint32_t frequency);
  sound::SoundBuffer* GetBuffer() const { return FBuffers[static_cast<size_t>(FPlayIndex)].get(); }

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value);
  int Count() const { return FCount; }
  // 1 to 16; more than one copy turns looping off.
  void SetCount(int value);
  bool Loop() const { return FLoop; }
  // Looping keeps a single copy.
  void SetLoop(bool value);
  bool Sticky() const { return FSticky; }
  void SetSticky(bool value);
  int PlayIndex() const { return FPlayIndex; }

  // Called when the sound file is too big for memory; the component then stays silent and the
  // owner tells the player (a component shows no message itself).
  std::function<void()> OnOutOfMemory;

 private:
  void ReportOutOfMemory(const TWave& wave);

  std::string FFileName;
  int FCount = 1;
  int FPlayIndex = 0;
  bool FLoop = false;
  bool FSticky = false;
  std::array<std::unique_ptr<sound::SoundBuffer>, kMaxCount> FBuffers;
};

}  // namespace sound
