#pragma once
// The rules every software sound device shares, whatever plays the samples: argument checks,
// sample memory shared by duplicates, locking in two parts, the lost state, pan, volume and
// frequency. A device supplies the playing itself (SDL mixer, or the recording device's clock).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_device.h"

namespace sound {

// The state of a device that its buffers need after the device itself is released.
struct SoundDeviceState {
  virtual ~SoundDeviceState() = default;
  uint32_t cooperative_level = 0;
  // The primary buffer's format: what every buffer is mixed to.
  WaveFormatPcm primary_format{WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8};
};

// Sample memory of a secondary buffer, shared with its duplicates.
struct SampleStore {
  WaveFormatPcm format;
  std::vector<uint8_t> bytes;
  bool lost = false;
  // What the samples are known as (the recording device names buffers by their contents).
  std::string label;
};

class SoftwareBuffer : public SoundBuffer {
 public:
  // A primary buffer when store is null.
  SoftwareBuffer(std::shared_ptr<SoundDeviceState> device, uint32_t flags, std::shared_ptr<SampleStore> store);

  SoundResult GetStatus(uint32_t& status) override;
  SoundResult SetFormat(const void* format) override;
  SoundResult Lock(uint32_t offset, uint32_t bytes, void*& part1, uint32_t& bytes1, void*& part2, uint32_t& bytes2,
                   uint32_t flags) override;
  SoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override;
  SoundResult Restore() override;
  SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags) override;
  SoundResult Stop() override;
  SoundResult GetCurrentPosition(uint32_t& play, uint32_t& write) override;
  SoundResult SetCurrentPosition(uint32_t position) override;
  SoundResult SetPan(int32_t pan) override;
  SoundResult SetVolume(int32_t volume) override;
  SoundResult SetFrequency(uint32_t frequency) override;

  bool IsPrimary() const { return !store_; }
  uint32_t Flags() const { return flags_; }
  const std::shared_ptr<SampleStore>& Store() const { return store_; }
  const std::shared_ptr<SoundDeviceState>& Device() const { return device_; }
  int32_t Pan() const { return pan_; }
  int32_t Volume() const { return volume_; }
  // The playback rate in samples per second (the buffer's own rate unless changed).
  uint32_t Frequency() const;
  // Copies pan, volume and frequency from another buffer (a duplicate starts like its original).
  void CopyControls(const SoftwareBuffer& original);

 protected:
  // The playing itself, given by each device.
  virtual uint32_t PlayingBits() = 0;  // DSBSTATUS_PLAYING and DSBSTATUS_LOOPING
  virtual void StartPlaying(bool looping) = 0;
  virtual void StopPlaying() = 0;
  virtual uint32_t PlayPosition() = 0;  // bytes into the buffer
  virtual void MovePlayPosition(uint32_t bytes) = 0;
  virtual void SamplesWritten() {}
  virtual void ControlsChanged() {}
  virtual void ChangePrimaryFormat(const WaveFormatPcm& format) { device_->primary_format = format; }

 private:
  std::shared_ptr<SoundDeviceState> device_;
  uint32_t flags_;
  std::shared_ptr<SampleStore> store_;
  int32_t pan_ = 0;
  int32_t volume_ = 0;
  uint32_t frequency_ = DSBFREQUENCY_ORIGINAL;
  bool primary_playing_ = false;
};

// A device over SoftwareBuffer: it checks every argument and leaves making a buffer to its kind.
class SoftwareDevice : public SoundDevice {
 public:
  explicit SoftwareDevice(std::shared_ptr<SoundDeviceState> state);

  SoundResult SetCooperativeLevel(const void* window, uint32_t level) override;
  SoundResult GetCaps(SoundDeviceCaps& caps) override;
  SoundResult GetSpeakerConfig(uint32_t& config) override;
  SoundResult SetSpeakerConfig(uint32_t config) override;
  SoundResult CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) override;
  SoundResult DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) override;

  const std::shared_ptr<SoundDeviceState>& State() const { return state_; }

 protected:
  // store is null for the primary buffer.
  virtual std::unique_ptr<SoftwareBuffer> MakeBuffer(uint32_t flags, std::shared_ptr<SampleStore> store) = 0;

 private:
  std::shared_ptr<SoundDeviceState> state_;
  uint32_t speaker_config_ = DSSPEAKER_STEREO;
};

}  // namespace sound
