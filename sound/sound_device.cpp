/*
 * Decodes wave format records byte by byte, checks formats and speaker settings against fixed
 * limits, and supplies a sound system without a device. A raw record goes through ReadWaveFormat,
 * and IsPlayablePcm then judges the copy. The checks keep no state.
 */
#include "sound/sound_device.h"

#include <cstring>

namespace sound {
namespace {

class NoSoundSystem final : public SoundSystem {
 public:
  SoundResult CreateDevice(std::unique_ptr<SoundDevice>& device) override {
    // Any device the caller still held is destroyed, so failure leaves null.
    device.reset();
    return DSERR_NODRIVER;
  }
};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The upper half is widened before shifting, since a promoted int could overflow. Bytes 44 AC 00
// 00 give 44100.
uint32_t Le32(const uint8_t* p) { return static_cast<uint32_t>(Le16(p)) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

}  // namespace

WaveFormatPcm ReadWaveFormat(const void* record) {
  const auto* p = static_cast<const uint8_t*>(record);
  WaveFormatPcm format;
  format.format_tag = Le16(p);
  format.channels = Le16(p + 2);
  format.samples_per_sec = Le32(p + 4);
  format.avg_bytes_per_sec = Le32(p + 8);
  format.block_align = Le16(p + 12);
  format.bits_per_sample = Le16(p + 14);
  return format;
}

bool IsPlayablePcm(const WaveFormatPcm& format) {
  if (format.format_tag != WAVE_FORMAT_PCM) return false;
  if (format.channels != 1 && format.channels != 2) return false;
  if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return false;
  if (format.samples_per_sec < DSBFREQUENCY_MIN || format.samples_per_sec > DSBFREQUENCY_MAX) return false;
  if (format.block_align != format.channels * format.bits_per_sample / 8) return false;
  // The earlier checks cap this product at 4 * 200000, so it cannot wrap.
  return format.avg_bytes_per_sec == format.block_align * format.samples_per_sec;
}

bool IsValidSpeakerConfig(uint32_t config) {
  const uint32_t code = config & 0xFF;
  const uint32_t angle = config >> 16;
  if (config & 0xFF00) return false;
  if (code < DSSPEAKER_HEADPHONE || code > DSSPEAKER_SURROUND) return false;
  if (angle == 0) return true;
  // 0x001E0004 passes: stereo at 30 degrees.
  return code == DSSPEAKER_STEREO && angle >= 5 && angle <= 180;
}

SoundSystem& SilentSoundSystem() {
  static NoSoundSystem system;
  return system;
}

}  // namespace sound
