#pragma once
// A sound system for tests: its devices behave like the SDL one (same checks, same results) but
// play nothing. Every call is logged with the clock's time, a buffer's play state follows the
// clock (a sound played once ends after its length), buffers can be marked lost, and any
// operation can be made to fail.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sound/sound_device.h"

namespace sound {

struct SampleStore;

struct SoundCall {
  uint32_t time = 0;      // the clock's time at the call
  int buffer = 0;         // 0 for the device; buffers are numbered 1, 2, ... as they are made
  std::string label;      // the buffer's samples' label, "primary", or "" for the device
  std::string operation;  // "DirectSoundCreate", "CreateSoundBuffer", "Play", "Stop", ...
  std::string arguments;
  SoundResult result = DS_OK;
};

class RecordingSoundSystem final : public SoundSystem {
 public:
  // The clock times the calls and the playing of the sounds.
  explicit RecordingSoundSystem(platform::Clock& clock);
  ~RecordingSoundSystem() override;
  RecordingSoundSystem(const RecordingSoundSystem&) = delete;
  RecordingSoundSystem& operator=(const RecordingSoundSystem&) = delete;

  SoundResult CreateDevice(std::unique_ptr<SoundDevice>& device) override;

  const std::vector<SoundCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // A buffer whose samples equal these once written is labelled so (a test writes each sound file
  // with its own samples and so knows which component a buffer belongs to).
  void LabelSamples(const std::string& label, std::vector<uint8_t> samples);
  // Every later call of the operation fails with this result; DS_OK makes it succeed again.
  void FailOperation(const std::string& operation, SoundResult result);
  // Marks the samples labelled so lost (all buffers sharing them).
  void MarkLost(const std::string& label);
  int LiveDevices() const { return live_devices_; }
  int LiveBuffers() const { return live_buffers_; }

  // For the recording device and its buffers.
  SoundResult InjectedFailure(const std::string& operation) const;
  void Log(int buffer, const std::string& label, const std::string& operation, const std::string& arguments,
           SoundResult result);
  uint32_t Now() const { return clock_.Now(); }
  int NextBufferId() { return ++buffers_made_; }
  void Track(const std::shared_ptr<SampleStore>& store);
  void LabelWritten(SampleStore& store) const;
  void DeviceMade(int delta) { live_devices_ += delta; }
  void BufferMade(int delta) { live_buffers_ += delta; }

 private:
  platform::Clock& clock_;
  std::vector<SoundCall> calls_;
  std::map<std::string, SoundResult> failures_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> labels_;
  std::vector<std::weak_ptr<SampleStore>> stores_;
  int buffers_made_ = 0;
  int live_devices_ = 0;
  int live_buffers_ = 0;
};

}  // namespace sound
