/*
 * Checks each call on a sound buffer or device against the DirectSound-style rules, then hands
 * what is left to virtual hooks that a concrete device fills in. Buffers hold the device state by
 * shared pointer, so a cooperative level set on the device decides later whether a buffer's
 * SetFormat is allowed. A buffer with no sample store is the primary one, and methods branch on
 * that before they touch the store. Samples go in through Lock and then Unlock, and it is Unlock
 * that tells the device they changed.
 */
#include "sound/software_sound.h"

#include <algorithm>
#include <new>

namespace sound {

SoftwareBuffer::SoftwareBuffer(std::shared_ptr<SoundDeviceState> device, uint32_t flags,
                               std::shared_ptr<SampleStore> store)
    : device_(std::move(device)), flags_(flags), store_(std::move(store)) {}

// The rate is looked up at each call, so a primary buffer follows later format changes.
uint32_t SoftwareBuffer::Frequency() const {
  if (frequency_ != DSBFREQUENCY_ORIGINAL) return frequency_;
  return store_ ? store_->format.samples_per_sec : device_->primary_format.samples_per_sec;
}

// Skips the setters' capability and range checks, since the values already passed them on the
// original. ControlsChanged runs once, after all three are in place.
void SoftwareBuffer::CopyControls(const SoftwareBuffer& original) {
  pan_ = original.pan_;
  volume_ = original.volume_;
  frequency_ = original.frequency_;
  ControlsChanged();
}

SoundResult SoftwareBuffer::GetStatus(uint32_t& status) {
  if (IsPrimary()) {
    status = primary_playing_ ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    return DS_OK;
  }
  // A lost buffer reports only the loss, even if its device still counts it as playing.
  status = store_->lost ? DSBSTATUS_BUFFERLOST : PlayingBits();
  return DS_OK;
}

SoundResult SoftwareBuffer::SetFormat(const void* format) {
  if (!IsPrimary()) return DSERR_INVALIDCALL;
  if (format == nullptr) return DSERR_INVALIDPARAM;
  if (device_->cooperative_level < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  const WaveFormatPcm wanted = ReadWaveFormat(format);
  if (!IsPlayablePcm(wanted)) return DSERR_BADFORMAT;
  // Goes through a hook because a device may have converted samples or a stream to rebuild for the
  // new format.
  ChangePrimaryFormat(wanted);
  return DS_OK;
}

SoundResult SoftwareBuffer::Lock(uint32_t offset, uint32_t bytes, void*& part1, uint32_t& bytes1, void*& part2,
                                 uint32_t& bytes2, uint32_t flags) {
  // Cleared before any check, so a failed lock leaves null parts and zero sizes.
  part1 = part2 = nullptr;
  bytes1 = bytes2 = 0;
  // The mix is not ours to write to.
  if (IsPrimary()) return DSERR_PRIOLEVELNEEDED;
  if (store_->lost) return DSERR_BUFFERLOST;
  const auto size = static_cast<uint32_t>(store_->bytes.size());
  if (flags & DSBLOCK_ENTIREBUFFER) {
    offset = 0;
    bytes = size;
  }
  // More than the whole buffer would make the two parts overlap.
  if (bytes == 0 || bytes > size || offset >= size) return DSERR_INVALIDPARAM;
  uint8_t* samples = store_->bytes.data();
  bytes1 = std::min(bytes, size - offset);
  part1 = samples + offset;
  // The range wraps round the end. With 1000 bytes, an offset of 900 and 300 wanted, part1 gets
  // the last 100 bytes and part2 the first 200.
  if (bytes1 < bytes) {
    part2 = samples;
    bytes2 = bytes - bytes1;
  }
  return DS_OK;
}

// The caller wrote straight into the store, so there is nothing to copy back. The parts are only
// checked to lie within it.
SoundResult SoftwareBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
  if (IsPrimary()) return DSERR_INVALIDCALL;
  const uint8_t* begin = store_->bytes.data();
  const uint8_t* end = begin + store_->bytes.size();
  auto inside = [&](void* part, uint32_t bytes) {
    // A lock that did not wrap gives a null second part of zero bytes, which passes here.
    if (part == nullptr) return bytes == 0;
    const auto* p = static_cast<const uint8_t*>(part);
    return p >= begin && p <= end && bytes <= static_cast<uint32_t>(end - p);
  };
  if (part1 == nullptr || !inside(part1, bytes1) || !inside(part2, bytes2)) return DSERR_INVALIDPARAM;
  if (store_->lost) return DSERR_BUFFERLOST;
  SamplesWritten();
  return DS_OK;
}

SoundResult SoftwareBuffer::Restore() {
  if (IsPrimary()) return DS_OK;
  // The flag sits in the shared store, so restoring one buffer restores its duplicates too. The
  // bytes were kept, and the device is told to take them up again.
  if (store_->lost) {
    store_->lost = false;
    SamplesWritten();
  }
  return DS_OK;
}

SoundResult SoftwareBuffer::Play(uint32_t reserved, uint32_t /*priority*/, uint32_t flags) {
  if (reserved != 0) return DSERR_INVALIDPARAM;
  if (IsPrimary()) {
    // The primary buffer mixes for as long as it plays, so it can only play looped.
    if (!(flags & DSBPLAY_LOOPING)) return DSERR_INVALIDPARAM;
    primary_playing_ = true;
    return DS_OK;
  }
  if (store_->lost) return DSERR_BUFFERLOST;
  StartPlaying((flags & DSBPLAY_LOOPING) != 0);
  return DS_OK;
}

SoundResult SoftwareBuffer::Stop() {
  if (IsPrimary()) {
    primary_playing_ = false;
    return DS_OK;
  }
  StopPlaying();
  return DS_OK;
}

SoundResult SoftwareBuffer::GetCurrentPosition(uint32_t& play, uint32_t& write) {
  play = write = 0;
  if (IsPrimary()) return DS_OK;
  if (store_->lost) return DSERR_BUFFERLOST;
  play = PlayPosition();
  write = play;
  return DS_OK;
}

SoundResult SoftwareBuffer::SetCurrentPosition(uint32_t position) {
  if (IsPrimary()) return DSERR_INVALIDCALL;
  if (store_->lost) return DSERR_BUFFERLOST;
  if (position >= store_->bytes.size()) return DSERR_INVALIDPARAM;
  // Rounds down to a whole frame: with 4-byte frames, position 7 becomes 4.
  MovePlayPosition(position - position % store_->format.block_align);
  return DS_OK;
}

SoundResult SoftwareBuffer::SetPan(int32_t pan) {
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  pan_ = pan;
  ControlsChanged();
  return DS_OK;
}

SoundResult SoftwareBuffer::SetVolume(int32_t volume) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  volume_ = volume;
  ControlsChanged();
  return DS_OK;
}

SoundResult SoftwareBuffer::SetFrequency(uint32_t frequency) {
  if (IsPrimary() || !(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  frequency_ = frequency;
  ControlsChanged();
  return DS_OK;
}

SoftwareDevice::SoftwareDevice(std::shared_ptr<SoundDeviceState> state) : state_(std::move(state)) {}

SoundResult SoftwareDevice::SetCooperativeLevel(const void* window, uint32_t level) {
  // The window is only tested for null and is not kept.
  if (window == nullptr || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  state_->cooperative_level = level;
  return DS_OK;
}

SoundResult SoftwareDevice::GetCaps(SoundDeviceCaps& caps) {
  // The caller must fill in the size before the call. The reset below clears it, so it is set
  // again.
  if (caps.size != kSoundDeviceCapsSize) return DSERR_INVALIDPARAM;
  caps = SoundDeviceCaps{};
  caps.size = kSoundDeviceCapsSize;
  // Everything is mixed in software: every format, any rate, no hardware buffers.
  caps.flags = DSCAPS_PRIMARYMONO | DSCAPS_PRIMARYSTEREO | DSCAPS_PRIMARY8BIT | DSCAPS_PRIMARY16BIT |
               DSCAPS_CONTINUOUSRATE | DSCAPS_EMULDRIVER | DSCAPS_SECONDARYMONO | DSCAPS_SECONDARYSTEREO |
               DSCAPS_SECONDARY8BIT | DSCAPS_SECONDARY16BIT;
  caps.min_secondary_sample_rate = DSBFREQUENCY_MIN;
  caps.max_secondary_sample_rate = DSBFREQUENCY_MAX;
  caps.primary_buffers = 1;
  return DS_OK;
}

SoundResult SoftwareDevice::GetSpeakerConfig(uint32_t& config) {
  config = speaker_config_;
  return DS_OK;
}

SoundResult SoftwareDevice::SetSpeakerConfig(uint32_t config) {
  if (!IsValidSpeakerConfig(config)) return DSERR_INVALIDPARAM;
  speaker_config_ = config;
  return DS_OK;
}

SoundResult SoftwareDevice::CreateSoundBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) {
  buffer.reset();
  if (desc.size != kSoundBufferDescSize || desc.reserved != 0) return DSERR_INVALIDPARAM;
  if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
    if (desc.buffer_bytes != 0 || desc.format != nullptr || (desc.flags & DSBCAPS_CTRLFREQUENCY))
      return DSERR_INVALIDPARAM;
    // The level stays 0 until SetCooperativeLevel succeeds, so that call must come before a
    // primary buffer is made. Secondary buffers do not need it.
    if (state_->cooperative_level == 0) return DSERR_PRIOLEVELNEEDED;
    buffer = MakeBuffer(desc.flags, nullptr);
    return DS_OK;
  }
  if (desc.format == nullptr) return DSERR_INVALIDPARAM;
  if (desc.buffer_bytes < DSBSIZE_MIN || desc.buffer_bytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
  const WaveFormatPcm format = ReadWaveFormat(desc.format);
  if (!IsPlayablePcm(format)) return DSERR_BADFORMAT;
  auto store = std::make_shared<SampleStore>();
  store->format = format;
  try {
    // Fills the buffer with silence: 8-bit samples are unsigned with their middle at 0x80, 16-bit
    // ones are signed around 0.
    store->bytes.assign(desc.buffer_bytes, format.bits_per_sample == 8 ? 0x80 : 0);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  buffer = MakeBuffer(desc.flags, std::move(store));
  return DS_OK;
}

SoundResult SoftwareDevice::DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) {
  duplicate.reset();
  auto* source = dynamic_cast<SoftwareBuffer*>(&original);
  // A buffer of another implementation fails the cast, and one from another device holds a
  // different state pointer.
  if (source == nullptr || source->Device() != state_) return DSERR_INVALIDPARAM;
  if (source->IsPrimary()) return DSERR_INVALIDCALL;
  // Both buffers now share one store, so samples written or lost through either affect both, while
  // pan, volume and frequency are separate from here on.
  std::unique_ptr<SoftwareBuffer> copy = MakeBuffer(source->Flags(), source->Store());
  // Done after construction, so that ControlsChanged reaches the finished buffer's own override.
  copy->CopyControls(*source);
  duplicate = std::move(copy);
  return DS_OK;
}

}  // namespace sound
