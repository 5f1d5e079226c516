#pragma once
// What the sound components of one machine share: the sound device, its primary buffer, the
// device's capabilities, the count of components using them and the primary format settings.
// Whoever builds the machine makes one, on the sound system it chose (SDL audio, silent or
// recording), and hands it to every component; it must outlive them.
#include <cstdint>
#include <memory>

#include "sound/sound_device.h"

namespace sound {

enum TChannels : uint8_t { chMono, chStereo };
enum TSamplesPerSec : uint8_t { ss8000, ss11025, ss22050, ss44100 };
enum TBitsPerSample : uint8_t { bs8, bs16 };
enum TSpeakerConfig : uint8_t {
  scHeadphone,
  scMono,
  scQuad,
  scStereo,
  scStereoWide,
  scStereoNarrow,
  scStereoMin,
  scStereoMax,
  scSurround
};

class TDirectSound {
 public:
  explicit TDirectSound(sound::SoundSystem& output) : FOutput(output) {}
  TDirectSound(const TDirectSound&) = delete;
  TDirectSound& operator=(const TDirectSound&) = delete;

  sound::SoundDevice* GetlpDS() const { return FlpDS.get(); }
  sound::SoundBuffer* GetlpPrimaryBuff() const { return FlpPrimaryBuff.get(); }
  sound::SoundDeviceCaps GetDSCaps() const { return FDSCaps; }
  uint32_t GetdwCount() const { return FdwCount; }

 private:
  // The components make, count and release the device themselves.
  friend class TCustomDSBuffer;
  friend class TDSBuffer;

  sound::SoundSystem& FOutput;
  std::unique_ptr<sound::SoundDevice> FlpDS;
  std::unique_ptr<sound::SoundBuffer> FlpPrimaryBuff;
  sound::SoundDeviceCaps FDSCaps{};
  uint32_t FdwCount = 0;
  TChannels FChannels = chStereo;
  TSamplesPerSec FSamplesPerSec = ss22050;
  TBitsPerSample FBitsPerSample = bs8;
  TSpeakerConfig FSpeakerConfig = scStereo;
};

}  // namespace sound
