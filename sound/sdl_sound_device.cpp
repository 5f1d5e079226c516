// The sound device over SDL audio. SDL's audio thread runs our mixer: every playing buffer is
// mixed in the primary buffer's format (mono, 22050 Hz, 8 bits in this game), which an audio
// stream converts to whatever the hardware took. Each buffer's samples are converted to the mix
// rate and channels once, when they are written, so mixing only adds them up; a limiter keeps the
// sum of several loud sounds from reaching either end of the sample range.
//
// A device can go away while the game runs (a USB headset pulled out, a sound server restarted).
// SDL says so with its device events, which may come on any thread: they are only noted there.
// The next call of the game's sound then closes the lost device, and the game goes on silently;
// when SDL reports a device added, the next call opens the default device again and the looping
// sounds play on from where they were.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "sound/mix_limiter.h"
#include "sound/software_sound.h"

namespace sound {
namespace {

constexpr int kMixFrames = 256;
// The loudest sample let out: two steps short of the ends of the 8-bit range (1 and 255 are
// where a clipped wave flattens; 2 and 254 leave a step of room for rounding).
constexpr float kMixCeiling = 126.0f / 128.0f;
// How long the mix takes to come back to full level after a peak was turned down.
constexpr double kReleaseSeconds = 0.08;

SDL_AudioFormat SdlFormatOf(const WaveFormatPcm& format) {
  return format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

// Hundredths of a decibel to a gain factor.
float GainOf(int32_t hundredths_db) { return std::pow(10.0f, static_cast<float>(hundredths_db) / 2000.0f); }

class Mixer;

// What the mixer knows of a playing buffer. Guarded by the mixer's lock.
struct Voice {
  const SampleStore* store = nullptr;
  bool playing = false;
  bool looping = false;
  double position = 0;  // in frames of the converted samples
  double step = 1;      // converted frames per mixed frame
  float left_gain = 1, right_gain = 1;
};

// The converted samples of a store: float, at the mix rate and channel count.
struct MixSamples {
  std::vector<float> samples;
  int channels = 1;
  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

class Mixer final : public SoundDeviceState {
 public:
  explicit Mixer(const SoundSystem& system) : system_(system) {}
  ~Mixer() override {
    if (audio_initialised_) SDL_DelEventWatch(&Mixer::WatchDevices, this);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
    if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_initialised_ = true;
    SDL_AddEventWatch(&Mixer::WatchDevices, this);
    return OpenDevice();
  }

  // On the game's thread, before it uses the sound: a lost device is closed, and a device that
  // came back is opened.
  void FollowDevice() {
    // A device lost before its id was known to the event watch (at once, as it opened) says so
    // by its status alone.
    const bool lost = lost_.exchange(false, std::memory_order_acq_rel) ||
                      (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED);
    if (lost && device_ != 0) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
      {
        // A sound played once would have ended by the time a device comes back.
        std::lock_guard lock(mutex_);
        for (Voice* voice : voices_)
          if (!voice->looping) voice->playing = false;
      }
      std::fputs("luminario: the sound device was lost; the game goes on without sound until one comes back\n", stderr);
    }
    if (device_ == 0 && added_.exchange(false, std::memory_order_acq_rel)) {
      if (OpenDevice()) std::fputs("luminario: a sound device came back; the sound is on again\n", stderr);
    }
  }

 private:
  // SDL's event watch, on whatever thread reported the event.
  static int WatchDevices(void* mixer, SDL_Event* event) {
    auto* self = static_cast<Mixer*>(mixer);
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
        event->adevice.which == self->open_id_.load(std::memory_order_acquire))
      self->lost_.store(true, std::memory_order_release);
    if (event->type == SDL_AUDIODEVICEADDED && event->adevice.iscapture == 0)
      self->added_.store(true, std::memory_order_release);
    return 0;
  }

  bool OpenDevice() {
    // Devices added before this one opened (SDL names every device present at start) are no news.
    added_.store(false, std::memory_order_release);
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = [](void* mixer, Uint8* out, int bytes) { static_cast<Mixer*>(mixer)->Fill(out, bytes); };
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) return false;
    open_id_.store(device_, std::memory_order_release);
    {
      std::lock_guard lock(mutex_);
      obtained_ = obtained;
      if (!RebuildStream()) return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 public:
  std::mutex& Mutex() { return mutex_; }

  void Add(Voice* voice) {
    std::lock_guard lock(mutex_);
    voices_.push_back(voice);
  }
  void Remove(Voice* voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
  }

  // Converts a store's samples to the mix format (outside the lock), then hands them over.
  void Convert(const SampleStore& store) {
    MixSamples converted = ConvertToMix(store, primary_format);
    std::lock_guard lock(mutex_);
    converted_[&store] = std::move(converted);
  }
  void Forget(const SampleStore* store) {
    std::lock_guard lock(mutex_);
    converted_.erase(store);
  }

  // Only the UI thread writes the primary format; the audio thread reads it under the lock.
  void SetPrimaryFormat(const WaveFormatPcm& format) {
    std::vector<const SampleStore*> stores;
    {
      std::lock_guard lock(mutex_);
      primary_format = format;
      limiter_ = MakeLimiter();
      RebuildStream();
      for (Voice* voice : voices_) {
        if (std::find(stores.begin(), stores.end(), voice->store) == stores.end()) stores.push_back(voice->store);
      }
    }
    for (const SampleStore* store : stores) Convert(*store);
  }

  // The converted frames of a store (under the lock).
  size_t FramesOf(const SampleStore* store) const {
    auto it = converted_.find(store);
    return it == converted_.end() ? 0 : it->second.Frames();
  }
  uint32_t MixRate() const { return primary_format.samples_per_sec; }

 private:
  static MixSamples ConvertToMix(const SampleStore& store, const WaveFormatPcm& mix) {
    MixSamples result;
    result.channels = mix.channels;
    const WaveFormatPcm& from = store.format;
    const size_t whole = store.bytes.size() - store.bytes.size() % from.block_align;
    if (whole == 0) return result;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(SdlFormatOf(from), static_cast<Uint8>(from.channels), static_cast<int>(from.samples_per_sec),
                           AUDIO_F32SYS, static_cast<Uint8>(mix.channels), static_cast<int>(mix.samples_per_sec));
    if (stream == nullptr) return result;
    if (SDL_AudioStreamPut(stream, store.bytes.data(), static_cast<int>(whole)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
      result.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
      const int got =
          SDL_AudioStreamGet(stream, result.samples.data(), static_cast<int>(result.samples.size() * sizeof(float)));
      result.samples.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
      result.samples.resize(result.samples.size() - result.samples.size() % static_cast<size_t>(mix.channels));
    }
    SDL_FreeAudioStream(stream);
    return result;
  }

  MixLimiter MakeLimiter() const { return MixLimiter(kMixCeiling, kReleaseSeconds * primary_format.samples_per_sec); }

  bool RebuildStream() {
    if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
    const WaveFormatPcm& mix = primary_format;
    stream_ =
        SDL_NewAudioStream(SdlFormatOf(mix), static_cast<Uint8>(mix.channels), static_cast<int>(mix.samples_per_sec),
                           obtained_.format, obtained_.channels, obtained_.freq);
    return stream_ != nullptr;
  }

  // SDL's audio thread.
  void Fill(Uint8* out, int bytes) {
    std::lock_guard lock(mutex_);
    if (stream_ == nullptr) {
      SDL_memset(out, obtained_.silence, static_cast<size_t>(bytes));
      return;
    }
    while (SDL_AudioStreamAvailable(stream_) < bytes) {
      if (!MixChunk()) break;
    }
    const int got = SDL_AudioStreamGet(stream_, out, bytes);
    if (got < bytes)
      SDL_memset(out + std::max(got, 0), obtained_.silence, static_cast<size_t>(bytes - std::max(got, 0)));
    // Muted, the mix is made and taken all the same, so every sound keeps its time.
    if (system_.Muted()) SDL_memset(out, obtained_.silence, static_cast<size_t>(bytes));
  }

  bool MixChunk() {
    const int channels = primary_format.channels;
    mix_.assign(static_cast<size_t>(kMixFrames * channels), 0.0f);
    for (Voice* voice : voices_) {
      if (voice->playing) MixVoice(*voice, channels);
    }
    limiter_.Process(mix_, channels);
    const bool eight_bits = primary_format.bits_per_sample == 8;
    out_.resize(mix_.size() * (eight_bits ? 1 : 2));
    // Full-scale steps, so a sound alone (below the limiter's ceiling) comes out with exactly its
    // own samples.
    for (size_t i = 0; i < mix_.size(); ++i) {
      if (eight_bits) {
        out_[i] = static_cast<Uint8>(std::clamp(std::lround(mix_[i] * 128.0f) + 128, 0L, 255L));
      } else {
        const auto s = static_cast<int16_t>(std::clamp(std::lround(mix_[i] * 32768.0f), -32768L, 32767L));
        out_[2 * i] = static_cast<Uint8>(s & 0xFF);
        out_[2 * i + 1] = static_cast<Uint8>((s >> 8) & 0xFF);
      }
    }
    return SDL_AudioStreamPut(stream_, out_.data(), static_cast<int>(out_.size())) == 0;
  }

  void MixVoice(Voice& voice, int channels) {
    auto it = converted_.find(voice.store);
    if (it == converted_.end() || it->second.Frames() == 0) {
      voice.playing = false;
      return;
    }
    // Samples still in the mix format of before a SetFormat are skipped until converted anew.
    if (it->second.channels != channels) return;
    const MixSamples& source = it->second;
    const size_t frames = source.Frames();
    for (int f = 0; f < kMixFrames && voice.playing; ++f) {
      const auto index = static_cast<size_t>(voice.position);
      const double fraction = voice.position - static_cast<double>(index);
      const size_t next = index + 1 < frames ? index + 1 : (voice.looping ? 0 : index);
      for (int c = 0; c < channels; ++c) {
        const float a = source.samples[index * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        const float b = source.samples[next * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        const float sample = a + static_cast<float>(fraction) * (b - a);
        float gain =
            channels == 1 ? (voice.left_gain + voice.right_gain) / 2 : (c == 0 ? voice.left_gain : voice.right_gain);
        mix_[static_cast<size_t>(f * channels + c)] += sample * gain;
      }
      voice.position += voice.step;
      if (voice.position >= static_cast<double>(frames)) {
        if (voice.looping) {
          voice.position = std::fmod(voice.position, static_cast<double>(frames));
        } else {
          // A sound played once stops at its end and rewinds.
          voice.playing = false;
          voice.position = 0;
        }
      }
    }
  }

  const SoundSystem& system_;
  std::mutex mutex_;
  bool audio_initialised_ = false;
  SDL_AudioDeviceID device_ = 0;  // 0 while there is none (never opened, or lost)
  // The device the events are compared with, and what they said; the event watch writes them.
  std::atomic<SDL_AudioDeviceID> open_id_{0};
  std::atomic<bool> lost_{false}, added_{false};
  SDL_AudioSpec obtained_{};
  SDL_AudioStream* stream_ = nullptr;
  std::vector<Voice*> voices_;
  std::unordered_map<const SampleStore*, MixSamples> converted_;
  std::vector<float> mix_;
  MixLimiter limiter_ = MakeLimiter();
  std::vector<Uint8> out_;
};

class SdlBuffer final : public SoftwareBuffer {
 public:
  SdlBuffer(std::shared_ptr<Mixer> mixer, uint32_t flags, std::shared_ptr<SampleStore> store)
      : SoftwareBuffer(mixer, flags, store), mixer_(std::move(mixer)) {
    if (IsPrimary()) return;
    voice_.store = Store().get();
    UpdateGains();
    mixer_->Add(&voice_);
  }
  ~SdlBuffer() override {
    if (IsPrimary()) return;
    mixer_->Remove(&voice_);
    // The last holder of the samples takes their converted copy with it.
    if (Store().use_count() == 1) mixer_->Forget(Store().get());
  }
  SdlBuffer(const SdlBuffer&) = delete;
  SdlBuffer& operator=(const SdlBuffer&) = delete;

 protected:
  uint32_t PlayingBits() override {
    mixer_->FollowDevice();
    std::lock_guard lock(mixer_->Mutex());
    if (!voice_.playing) return 0;
    return DSBSTATUS_PLAYING | (voice_.looping ? DSBSTATUS_LOOPING : 0);
  }
  void StartPlaying(bool looping) override {
    mixer_->FollowDevice();
    std::lock_guard lock(mixer_->Mutex());
    voice_.playing = true;
    voice_.looping = looping;
  }
  void StopPlaying() override {
    mixer_->FollowDevice();
    std::lock_guard lock(mixer_->Mutex());
    voice_.playing = false;
  }
  uint32_t PlayPosition() override {
    std::lock_guard lock(mixer_->Mutex());
    const WaveFormatPcm& format = Store()->format;
    const double source_frame = voice_.position * format.samples_per_sec / static_cast<double>(mixer_->MixRate());
    const auto frame = static_cast<uint32_t>(source_frame);
    const auto frames = static_cast<uint32_t>(Store()->bytes.size() / format.block_align);
    return std::min(frame, frames > 0 ? frames - 1 : 0) * format.block_align;
  }
  void MovePlayPosition(uint32_t bytes) override {
    std::lock_guard lock(mixer_->Mutex());
    const WaveFormatPcm& format = Store()->format;
    voice_.position = static_cast<double>(bytes / format.block_align) * mixer_->MixRate() / format.samples_per_sec;
    const auto frames = static_cast<double>(mixer_->FramesOf(Store().get()));
    if (voice_.position >= frames) voice_.position = 0;
  }
  void SamplesWritten() override { mixer_->Convert(*Store()); }
  void ControlsChanged() override { UpdateGains(); }
  void ChangePrimaryFormat(const WaveFormatPcm& format) override { mixer_->SetPrimaryFormat(format); }

 private:
  void UpdateGains() {
    if (IsPrimary()) return;
    const float volume = GainOf(Volume());
    const float left = volume * (Pan() > 0 ? GainOf(-Pan()) : 1.0f);
    const float right = volume * (Pan() < 0 ? GainOf(Pan()) : 1.0f);
    const double step = static_cast<double>(Frequency()) / Store()->format.samples_per_sec;
    std::lock_guard lock(mixer_->Mutex());
    voice_.left_gain = left;
    voice_.right_gain = right;
    voice_.step = step;
  }

  std::shared_ptr<Mixer> mixer_;
  Voice voice_;
};

class SdlDevice final : public SoftwareDevice {
 public:
  explicit SdlDevice(std::shared_ptr<Mixer> mixer) : SoftwareDevice(mixer), mixer_(std::move(mixer)) {}

 protected:
  std::unique_ptr<SoftwareBuffer> MakeBuffer(uint32_t flags, std::shared_ptr<SampleStore> store) override {
    return std::make_unique<SdlBuffer>(mixer_, flags, std::move(store));
  }

 private:
  std::shared_ptr<Mixer> mixer_;
};

class SdlAudioSystem final : public SoundSystem {
 public:
  SoundResult CreateDevice(std::unique_ptr<SoundDevice>& device) override {
    device.reset();
    auto mixer = std::make_shared<Mixer>(*this);
    if (!mixer->Open()) return DSERR_NODRIVER;
    device = std::make_unique<SdlDevice>(std::move(mixer));
    return DS_OK;
  }
};

}  // namespace

SoundSystem& SdlSoundSystem() {
  static SdlAudioSystem system;
  return system;
}

}  // namespace sound
