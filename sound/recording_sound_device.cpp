/*
 * Logs sound calls with their arguments and results, can make a named operation fail, and derives
 * play positions from a clock. The system creates the device and the device creates the buffers;
 * both route their calls through a Record helper that asks the system for an injected failure,
 * otherwise runs the software implementation, and then logs the outcome. Samples are recognised by
 * content when written, which gives log entries and MarkLost a readable label. Devices and buffers
 * hold a reference to the system, so it must outlive them.
 */
#include "sound/recording_sound_device.h"

#include <functional>

#include "platform/clock.h"
#include "sound/software_sound.h"

namespace sound {
namespace {

// The longest result, 0xFFFFFFFF, is 10 characters and fits with its terminator.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// A buffer whose playing follows the clock: a sound played once ends after its length.
class RecordingBuffer final : public SoftwareBuffer {
 public:
  RecordingBuffer(RecordingSoundSystem& system, std::shared_ptr<SoundDeviceState> device, uint32_t flags,
                  std::shared_ptr<SampleStore> store)
      : SoftwareBuffer(std::move(device), flags, std::move(store)), system_(system), id_(system.NextBufferId()) {
    system_.BufferMade(1);
    // Only secondary stores are tracked, so MarkLost does not reach the primary buffer.
    if (!IsPrimary()) system_.Track(Store());
  }
  ~RecordingBuffer() override {
    system_.BufferMade(-1);
    // An injected failure for Release changes only the logged result; the buffer is destroyed all
    // the same.
    Record("Release", "", [] { return DS_OK; });
  }
  RecordingBuffer(const RecordingBuffer&) = delete;
  RecordingBuffer& operator=(const RecordingBuffer&) = delete;

  int Id() const { return id_; }

  SoundResult GetStatus(uint32_t& status) override {
    // An injected failure skips the base call, so the output is set here to be defined in either
    // case. Lock and GetCurrentPosition do the same.
    status = 0;
    return Record("GetStatus", "", [&] { return SoftwareBuffer::GetStatus(status); });
  }
  SoundResult SetFormat(const void* format) override {
    std::string args;
    // A null format is still passed on and logged with empty arguments; a valid one reads like
    // "2ch 22050Hz 8bit".
    if (format != nullptr) {
      const WaveFormatPcm f = ReadWaveFormat(format);
      args = std::to_string(f.channels) + "ch " + std::to_string(f.samples_per_sec) + "Hz " +
             std::to_string(f.bits_per_sample) + "bit";
    }
    return Record("SetFormat", args, [&] { return SoftwareBuffer::SetFormat(format); });
  }
  SoundResult Lock(uint32_t offset, uint32_t bytes, void*& part1, uint32_t& bytes1, void*& part2, uint32_t& bytes2,
                   uint32_t flags) override {
    part1 = part2 = nullptr;
    bytes1 = bytes2 = 0;
    return Record("Lock", std::to_string(offset) + "+" + std::to_string(bytes),
                  [&] { return SoftwareBuffer::Lock(offset, bytes, part1, bytes1, part2, bytes2, flags); });
  }
  SoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override {
    return Record("Unlock", std::to_string(bytes1) + "+" + std::to_string(bytes2),
                  [&] { return SoftwareBuffer::Unlock(part1, bytes1, part2, bytes2); });
  }
  SoundResult Restore() override {
    return Record("Restore", "", [&] { return SoftwareBuffer::Restore(); });
  }
  SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags) override {
    return Record("Play", (flags & DSBPLAY_LOOPING) ? "looping" : "once",
                  [&] { return SoftwareBuffer::Play(reserved, priority, flags); });
  }
  SoundResult Stop() override {
    return Record("Stop", "", [&] { return SoftwareBuffer::Stop(); });
  }
  SoundResult GetCurrentPosition(uint32_t& play, uint32_t& write) override {
    play = write = 0;
    return Record("GetCurrentPosition", "", [&] { return SoftwareBuffer::GetCurrentPosition(play, write); });
  }
  SoundResult SetCurrentPosition(uint32_t position) override {
    return Record("SetCurrentPosition", std::to_string(position),
                  [&] { return SoftwareBuffer::SetCurrentPosition(position); });
  }
  SoundResult SetPan(int32_t pan) override {
    return Record("SetPan", std::to_string(pan), [&] { return SoftwareBuffer::SetPan(pan); });
  }
  SoundResult SetVolume(int32_t volume) override {
    return Record("SetVolume", std::to_string(volume), [&] { return SoftwareBuffer::SetVolume(volume); });
  }
  SoundResult SetFrequency(uint32_t frequency) override {
    return Record("SetFrequency", std::to_string(frequency), [&] { return SoftwareBuffer::SetFrequency(frequency); });
  }

 protected:
  // No timer ends a sound. The first query after its length has passed notices the end, rewinds it
  // and reports it as stopped, so code that needs the playing state must ask here rather than read
  // playing_.
  uint32_t PlayingBits() override {
    if (!playing_) return 0;
    if (!looping_ && system_.Now() - started_ >= RemainingMs()) {
      playing_ = false;
      start_position_ = 0;
      return 0;
    }
    return DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
  }
  // Playing again in the same mode leaves a running sound where it is, which is why
  // TDSBuffer::Play stops and rewinds first. The position must be read before started_ and
  // looping_ change, because it is computed from them.
  void StartPlaying(bool looping) override {
    if (PlayingBits() == 0 || looping != looping_) {
      start_position_ = PlayPosition();
      started_ = system_.Now();
    }
    playing_ = true;
    looping_ = looping;
  }
  void StopPlaying() override {
    // Saved before playing_ is cleared, as PlayPosition returns the old start position once the
    // sound is stopped. A later start resumes from here.
    start_position_ = PlayPosition();
    playing_ = false;
  }
  // Adds the bytes played since started_ to the start position, wraps at the buffer's end and
  // rounds down to a whole block. At 44100 bytes per second with 2-byte blocks and a 44100-byte
  // buffer, 1010 ms after starting at 0 gives 44541, then 441, then 440. The store must not be
  // empty while playing.
  uint32_t PlayPosition() override {
    if (PlayingBits() == 0) return start_position_;
    const uint64_t size = Store()->bytes.size();
    const uint64_t played = uint64_t{system_.Now() - started_} * BytesPerSecond() / 1000;
    const uint64_t position = (start_position_ + played) % size;
    return static_cast<uint32_t>(position - position % Store()->format.block_align);
  }
  void MovePlayPosition(uint32_t bytes) override {
    start_position_ = bytes;
    // Restarts the time base, or the time already played would be added to the new position.
    started_ = system_.Now();
  }
  void SamplesWritten() override { system_.LabelWritten(*Store()); }

 private:
  uint64_t BytesPerSecond() const { return uint64_t{Frequency()} * Store()->format.block_align; }
  // Time from the start position to the end, rounded up so that a sound does not end before its
  // last bytes. At 44100 bytes per second, 4410 bytes take 100 ms and 4412 take 101. The byte rate
  // must not be zero.
  uint32_t RemainingMs() const {
    const uint64_t left = Store()->bytes.size() - start_position_;
    return static_cast<uint32_t>((left * 1000 + BytesPerSecond() - 1) / BytesPerSecond());
  }

  SoundResult Record(const std::string& operation, const std::string& arguments,
                     const std::function<SoundResult()>& call) {
    // An injected failure replaces the call, so the buffer's state stays untouched. The label is
    // read after the call, so an operation that led to SamplesWritten is logged under the new
    // name.
    SoundResult result = system_.InjectedFailure(operation);
    if (result == DS_OK) result = call();
    system_.Log(id_, IsPrimary() ? "primary" : Store()->label, operation, arguments, result);
    return result;
  }

  RecordingSoundSystem& system_;
  int id_;
  bool playing_ = false;
  bool looping_ = false;
  uint32_t started_ = 0;
  uint32_t start_position_ = 0;
};

// The device logs under buffer number 0 and an empty label. Its destructor writes to the log
// directly, so injected failures do not apply to its Release.
class RecordingDevice final : public SoftwareDevice {
 public:
  explicit RecordingDevice(RecordingSoundSystem& system)
      : SoftwareDevice(std::make_shared<SoundDeviceState>()), system_(system) {
    system_.DeviceMade(1);
  }
  ~RecordingDevice() override {
    system_.DeviceMade(-1);
    system_.Log(0, "", "Release", "", DS_OK);
  }
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;

  SoundResult SetCooperativeLevel(const void* window, uint32_t level) override {
    return Record("SetCooperativeLevel", std::to_string(level),
                  [&] { return SoftwareDevice::SetCooperativeLevel(window, level); });
  }
  SoundResult GetCaps(SoundDeviceCaps& caps) override {
    return Record("GetCaps", std::to_string(caps.size), [&] { return SoftwareDevice::GetCaps(caps); });
  }
  SoundResult GetSpeakerConfig(uint32_t& config) override {
    return Record("GetSpeakerConfig", "", [&] { return SoftwareDevice::GetSpeakerConfig(config); });
  }
  SoundResult SetSpeakerConfig(uint32_t config) override {
    return Record("SetSpeakerConfig", Hex(config), [&] { return SoftwareDevice::SetSpeakerConfig(config); });
  }
  SoundResult CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) override {
    // A sticky-free effect buffer from TDSBuffer logs its flags as 0x100E2.
    const std::string args = "flags=" + Hex(desc.flags) + " bytes=" + std::to_string(desc.buffer_bytes);
    SoundResult result =
        Record("CreateSoundBuffer", args, [&] { return SoftwareDevice::CreateSoundBuffer(desc, buffer); });
    // After an injected failure the base has not touched the pointer, so the reset keeps a
    // caller's earlier buffer from passing for the new one.
    if (result != DS_OK) buffer.reset();
    return result;
  }
  SoundResult DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) override {
    // A buffer of another class yields null here and is logged without a source number.
    auto* source = dynamic_cast<RecordingBuffer*>(&original);
    const std::string args = source ? "of " + std::to_string(source->Id()) : "";
    SoundResult result =
        Record("DuplicateSoundBuffer", args, [&] { return SoftwareDevice::DuplicateSoundBuffer(original, duplicate); });
    if (result != DS_OK) duplicate.reset();
    return result;
  }

 protected:
  // Supplies the recording class wherever the base asks for a buffer, handing on the device's
  // shared state.
  std::unique_ptr<SoftwareBuffer> MakeBuffer(uint32_t flags, std::shared_ptr<SampleStore> store) override {
    return std::make_unique<RecordingBuffer>(system_, State(), flags, std::move(store));
  }

 private:
  SoundResult Record(const std::string& operation, const std::string& arguments,
                     const std::function<SoundResult()>& call) {
    SoundResult result = system_.InjectedFailure(operation);
    if (result == DS_OK) result = call();
    system_.Log(0, "", operation, arguments, result);
    return result;
  }

  RecordingSoundSystem& system_;
};

}  // namespace

RecordingSoundSystem::RecordingSoundSystem(platform::Clock& clock) : clock_(clock) {}
RecordingSoundSystem::~RecordingSoundSystem() = default;

SoundResult RecordingSoundSystem::CreateDevice(std::unique_ptr<SoundDevice>& device) {
  // Destroying a device passed in comes first, so its Release is logged ahead of the new creation.
  device.reset();
  SoundResult result = InjectedFailure("DirectSoundCreate");
  if (result == DS_OK) device = std::make_unique<RecordingDevice>(*this);
  Log(0, "", "DirectSoundCreate", "", result);
  return result;
}

// Matching happens only when samples are written, so labels must be registered before then.
void RecordingSoundSystem::LabelSamples(const std::string& label, std::vector<uint8_t> samples) {
  labels_.emplace_back(label, std::move(samples));
}

// The name must equal the one given to Record, or "DirectSoundCreate" for the device itself. A
// failure applies to all buffers and devices until DS_OK lifts it.
void RecordingSoundSystem::FailOperation(const std::string& operation, SoundResult result) {
  if (result == DS_OK)
    failures_.erase(operation);
  else
    failures_[operation] = result;
}

void RecordingSoundSystem::MarkLost(const std::string& label) {
  for (const auto& weak : stores_) {
    if (auto store = weak.lock(); store && store->label == label) store->lost = true;
  }
}

SoundResult RecordingSoundSystem::InjectedFailure(const std::string& operation) const {
  auto it = failures_.find(operation);
  return it == failures_.end() ? DS_OK : it->second;
}

void RecordingSoundSystem::Log(int buffer, const std::string& label, const std::string& operation,
                               const std::string& arguments, SoundResult result) {
  calls_.push_back({Now(), buffer, label, operation, arguments, result});
}

// Weak pointers let samples be freed with their buffers, and expired entries are dropped at each
// addition. A store tracked twice does no harm, as MarkLost just sets its flag again.
void RecordingSoundSystem::Track(const std::shared_ptr<SampleStore>& store) {
  std::erase_if(stores_, [](const std::weak_ptr<SampleStore>& s) { return s.expired(); });
  stores_.push_back(store);
}

// Compares the whole contents, length included. The first registered match wins, and without a
// match the store keeps the label it had.
void RecordingSoundSystem::LabelWritten(SampleStore& store) const {
  for (const auto& [label, samples] : labels_) {
    if (samples == store.bytes) {
      store.label = label;
      return;
    }
  }
}

}  // namespace sound
