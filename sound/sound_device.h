#pragma once
// A DirectSound-like sound device: one primary buffer whose format is the mix format, and static
// secondary buffers holding whole sounds, mixed into it. Results are DirectSound-style codes:
// 0 is success, anything else a failure.
//
// Devices are made by a sound system object chosen by whoever builds the machine: SDL audio, a
// silent system that has no device (as on a machine without sound), or a recording system for
// tests (sound/recording_sound_device.h).
#include <atomic>
#include <cstdint>
#include <memory>

namespace sound {

using SoundResult = int32_t;

constexpr SoundResult SoundError(uint32_t code) { return static_cast<SoundResult>(code); }

inline constexpr SoundResult DS_OK = 0;
inline constexpr SoundResult DSERR_ALLOCATED = SoundError(0x8878000A);
inline constexpr SoundResult DSERR_CONTROLUNAVAIL = SoundError(0x8878001E);
inline constexpr SoundResult DSERR_INVALIDPARAM = SoundError(0x80070057);
inline constexpr SoundResult DSERR_INVALIDCALL = SoundError(0x88780032);
inline constexpr SoundResult DSERR_GENERIC = SoundError(0x80004005);
inline constexpr SoundResult DSERR_PRIOLEVELNEEDED = SoundError(0x88780046);
inline constexpr SoundResult DSERR_OUTOFMEMORY = SoundError(0x8007000E);
inline constexpr SoundResult DSERR_BADFORMAT = SoundError(0x88780064);
inline constexpr SoundResult DSERR_NODRIVER = SoundError(0x88780078);
inline constexpr SoundResult DSERR_BUFFERLOST = SoundError(0x88780096);

// Cooperative levels.
inline constexpr uint32_t DSSCL_NORMAL = 1;
inline constexpr uint32_t DSSCL_PRIORITY = 2;
inline constexpr uint32_t DSSCL_EXCLUSIVE = 3;
inline constexpr uint32_t DSSCL_WRITEPRIMARY = 4;

// Buffer description flags.
inline constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr uint32_t DSBCAPS_STATIC = 0x2;
inline constexpr uint32_t DSBCAPS_STICKYFOCUS = 0x4000;
inline constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

// Buffer status bits, play and lock flags.
inline constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
inline constexpr uint32_t DSBSTATUS_BUFFERLOST = 0x2;
inline constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
inline constexpr uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

// Limits of pan (hundredths of a decibel, left to right), volume (attenuation in hundredths of a
// decibel) and frequency (samples per second; 0 = the buffer's own rate).
inline constexpr int32_t DSBPAN_LEFT = -10000, DSBPAN_RIGHT = 10000;
inline constexpr int32_t DSBVOLUME_MIN = -10000, DSBVOLUME_MAX = 0;
inline constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0, DSBFREQUENCY_MIN = 100, DSBFREQUENCY_MAX = 200000;
inline constexpr uint32_t DSBSIZE_MIN = 4, DSBSIZE_MAX = 0x0FFFFFFF;

// Speaker configurations: the code in the low byte; stereo may carry an angle in degrees (5 to
// 180) in the high word.
inline constexpr uint32_t DSSPEAKER_HEADPHONE = 1, DSSPEAKER_MONO = 2, DSSPEAKER_QUAD = 3, DSSPEAKER_STEREO = 4,
                          DSSPEAKER_SURROUND = 5;

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

// The PCM wave format record, 16 bytes, laid out as in a WAV file's "fmt " chunk.
struct WaveFormatPcm {
  uint16_t format_tag = WAVE_FORMAT_PCM;
  uint16_t channels = 0;
  uint32_t samples_per_sec = 0;
  uint32_t avg_bytes_per_sec = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
};
static_assert(sizeof(WaveFormatPcm) == 16);

// Reads a format record from any address (a record inside a WAV file image is not aligned).
WaveFormatPcm ReadWaveFormat(const void* record);
// A PCM format the device mixes: 1 or 2 channels, 8 or 16 bits, a rate within the frequency
// limits, block alignment and bytes per second consistent with them.
bool IsPlayablePcm(const WaveFormatPcm& format);

// The device capability record: 96 bytes, its first field its size.
struct SoundDeviceCaps {
  uint32_t size;
  uint32_t flags;
  uint32_t min_secondary_sample_rate;
  uint32_t max_secondary_sample_rate;
  uint32_t primary_buffers;
  uint32_t max_hw_mixing_all_buffers, max_hw_mixing_static_buffers, max_hw_mixing_streaming_buffers;
  uint32_t free_hw_mixing_all_buffers, free_hw_mixing_static_buffers, free_hw_mixing_streaming_buffers;
  uint32_t max_hw_3d_all_buffers, max_hw_3d_static_buffers, max_hw_3d_streaming_buffers;
  uint32_t free_hw_3d_all_buffers, free_hw_3d_static_buffers, free_hw_3d_streaming_buffers;
  uint32_t total_hw_mem_bytes, free_hw_mem_bytes, max_contig_free_hw_mem_bytes;
  uint32_t unlock_transfer_rate_hw_buffers;
  uint32_t play_cpu_overhead_sw_buffers;
  uint32_t reserved1, reserved2;
};
static_assert(sizeof(SoundDeviceCaps) == 96);
inline constexpr uint32_t kSoundDeviceCapsSize = 96;

// The capability flags a software mixer reports: every primary and secondary format, any rate.
inline constexpr uint32_t DSCAPS_PRIMARYMONO = 0x1, DSCAPS_PRIMARYSTEREO = 0x2, DSCAPS_PRIMARY8BIT = 0x4,
                          DSCAPS_PRIMARY16BIT = 0x8, DSCAPS_CONTINUOUSRATE = 0x10, DSCAPS_EMULDRIVER = 0x20,
                          DSCAPS_SECONDARYMONO = 0x100, DSCAPS_SECONDARYSTEREO = 0x200, DSCAPS_SECONDARY8BIT = 0x400,
                          DSCAPS_SECONDARY16BIT = 0x800;

// A buffer description in its basic, 20-byte form (size, flags, buffer bytes, reserved, format),
// the size the description's size field must carry. A primary buffer has no bytes and no format;
// a secondary buffer's format is a PCM record at any address (as found in a WAV file image).
inline constexpr uint32_t kSoundBufferDescSize = 20;
struct SoundBufferDesc {
  uint32_t size = kSoundBufferDescSize;
  uint32_t flags = 0;
  uint32_t buffer_bytes = 0;
  uint32_t reserved = 0;
  const void* format = nullptr;
};

// A sound buffer; destroying it releases it.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  virtual SoundResult GetStatus(uint32_t& status) = 0;
  // The primary buffer only: the format everything is mixed to.
  virtual SoundResult SetFormat(const void* format) = 0;
  // Gives the region [offset, offset + bytes) of the samples, in two parts when it runs past the
  // end of the buffer (the second part then starts at 0; otherwise it is null with 0 bytes).
  virtual SoundResult Lock(uint32_t offset, uint32_t bytes, void*& part1, uint32_t& bytes1, void*& part2,
                           uint32_t& bytes2, uint32_t flags) = 0;
  virtual SoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
  // A lost buffer's memory comes back, its contents undefined until written again.
  virtual SoundResult Restore() = 0;
  virtual SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
  virtual SoundResult Stop() = 0;
  virtual SoundResult GetCurrentPosition(uint32_t& play, uint32_t& write) = 0;
  virtual SoundResult SetCurrentPosition(uint32_t position) = 0;
  virtual SoundResult SetPan(int32_t pan) = 0;
  virtual SoundResult SetVolume(int32_t volume) = 0;
  virtual SoundResult SetFrequency(uint32_t frequency) = 0;
};

// The sound device; destroying it releases it (buffers still held stay valid but silent).
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // window: the owner window's handle (any non-null value identifying it).
  virtual SoundResult SetCooperativeLevel(const void* window, uint32_t level) = 0;
  virtual SoundResult GetCaps(SoundDeviceCaps& caps) = 0;
  virtual SoundResult GetSpeakerConfig(uint32_t& config) = 0;
  virtual SoundResult SetSpeakerConfig(uint32_t config) = 0;
  virtual SoundResult CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) = 0;
  // A new buffer sharing the original's samples, stopped at position 0.
  virtual SoundResult DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) = 0;
};

// What makes devices: one per kind of sound output.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  virtual SoundResult CreateDevice(std::unique_ptr<SoundDevice>& device) = 0;

  // A muted system's devices go on mixing exactly as before (a sound ends when it would have
  // ended, and its buffer says so), and only what reaches the speakers is silence. It may be
  // switched at any time, from the user-interface thread, for every device at once.
  void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  bool Muted() const { return muted_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> muted_{false};
};

// A system must outlive the devices it makes.
SoundSystem& SdlSoundSystem();
// A machine without a sound device: creating one fails with DSERR_NODRIVER.
SoundSystem& SilentSoundSystem();

bool IsValidSpeakerConfig(uint32_t config);

}  // namespace sound
