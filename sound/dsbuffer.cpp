/*
 * Loads WAV effects into sound buffers and keeps one shared device alive for as long as a
 * component is counted in. Init counts the component in before the steps that can fail, so
 * DSBError can undo a failure through the virtual Release. A TDSBuffer then fills copy 0 and
 * duplicates it; Play takes the copies in turn, and Restore refills copy 0 after a loss.
 * FInitialized gates both sides: playback calls do nothing without it, and the file name, sticky
 * flag and format settings change only without it.
 */
#include "sound/dsbuffer.h"

#include <algorithm>
#include <cstring>

#include "sound/wave.h"

namespace sound {

namespace {

constexpr uint32_t kSecondaryFlags =
    DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
static_assert(kSecondaryFlags == 0x000100E2);

uint16_t ChannelCount(TChannels channels) { return channels == chMono ? 1 : 2; }

uint32_t SampleRate(TSamplesPerSec rate) {
  constexpr uint32_t kRates[] = {8000, 11025, 22050, 44100};
  return kRates[rate];
}

uint16_t SampleBits(TBitsPerSample bits) { return bits == bs8 ? 8 : 16; }

}  // namespace

// The table is indexed by the enumerator, so its order must follow TSpeakerConfig.
uint32_t SpeakerConfigCode(TSpeakerConfig config) {
  constexpr uint32_t kCodes[] = {DSSPEAKER_HEADPHONE, DSSPEAKER_MONO, DSSPEAKER_QUAD, DSSPEAKER_STEREO,  0x00140004,
                                 0x000A0004,          0x00050004,     0x00B40004,     DSSPEAKER_SURROUND};
  return kCodes[config];
}

// ---- TCustomDSBuffer ----

TCustomDSBuffer::TCustomDSBuffer(const void* window, TDirectSound& sound) : FSound(sound), FWindow(window) {}

// A derived component releases its own buffers in its destructor; this only counts it out.
TCustomDSBuffer::~TCustomDSBuffer() { TCustomDSBuffer::Release(); }

// Release is virtual, so a failure inside the base Init also drops a TDSBuffer's copies. Reporting
// twice, as SetWaveBuffer and then Init do, counts out only once because Release clears
// FInitialized. Callers must return straight afterwards, since the buffers are gone.
void TCustomDSBuffer::DSBError(std::string_view /*text*/) { Release(); }

bool TCustomDSBuffer::Init() {
  Release();
  // Counting in comes before any failure exit; Release would otherwise skip the decrement and
  // leave a half-made device behind.
  ++FSound.FdwCount;
  FInitialized = true;
  // A later component shares the existing device, so format settings written since it was made
  // have no effect on it.
  if (FSound.FlpDS) return true;

  if (FSound.FOutput.CreateDevice(FSound.FlpDS) != DS_OK) {
    DSBError("DirectSoundの作成に失敗");
    return false;
  }
  if (FSound.FlpDS->SetCooperativeLevel(FWindow, DSSCL_PRIORITY) != DS_OK) {
    DSBError("協調レベルの設定に失敗");
    return false;
  }
  FSound.FDSCaps = {};
  FSound.FDSCaps.size = kSoundDeviceCapsSize;
  if (FSound.FlpDS->GetCaps(FSound.FDSCaps) != DS_OK) {
    DSBError("サウンド・デバイスのハードウェア性能を取得に失敗");
    return false;
  }
  if (FSound.FlpDS->SetSpeakerConfig(SpeakerConfigCode(FSound.FSpeakerConfig)) != DS_OK) {
    DSBError("スピーカーの設定に失敗");
    return false;
  }
  if (!FSound.FlpPrimaryBuff) {
    SoundBufferDesc desc;
    desc.size = kSoundBufferDescSize;
    desc.flags = DSBCAPS_PRIMARYBUFFER;
    if (FSound.FlpDS->CreateSoundBuffer(desc, FSound.FlpPrimaryBuff) != DS_OK) {
      DSBError("プライマリ・バッファの作成に失敗");
      return false;
    }
    WaveFormatPcm format;
    format.format_tag = WAVE_FORMAT_PCM;
    format.channels = ChannelCount(FSound.FChannels);
    format.samples_per_sec = SampleRate(FSound.FSamplesPerSec);
    format.bits_per_sample = SampleBits(FSound.FBitsPerSample);
    // The default settings (stereo, 22050 Hz, 8 bits) give 2 * 1 = 2 bytes per block and 44100
    // bytes per second.
    format.block_align = static_cast<uint16_t>(format.channels * (format.bits_per_sample / 8));
    format.avg_bytes_per_sec = format.block_align * format.samples_per_sec;
    if (FSound.FlpPrimaryBuff->SetFormat(&format) != DS_OK) {
      DSBError("フォーマットの設定に失敗");
      return false;
    }
  }
  FSound.FlpPrimaryBuff->Play(0, 0, DSBPLAY_LOOPING);
  return true;
}

bool TCustomDSBuffer::Restore() {
  if (!FInitialized) return false;
  uint32_t status = 0;
  // A device whose primary buffer was never made (a component failed while making it) has no
  // status to read: that is a failure like any other.
  if (!FSound.FlpPrimaryBuff || FSound.FlpPrimaryBuff->GetStatus(status) != DS_OK) {
    DSBError("RestoreでGetStatusに失敗");
    return false;
  }
  if (status & DSBSTATUS_BUFFERLOST) FSound.FlpPrimaryBuff->Restore();
  return true;
}

void TCustomDSBuffer::Release() {
  if (!FInitialized) return;
  // The primary buffer goes before the device that made it.
  if (--FSound.FdwCount == 0) {
    FSound.FlpPrimaryBuff.reset();
    FSound.FlpDS.reset();
  }
  FInitialized = false;
}

// This setter and the next three test only this component's flag. While another component holds
// the device, a new value is stored but waits until a device is next made.
void TCustomDSBuffer::SetChannels(TChannels value) {
  if (!FInitialized) FSound.FChannels = value;
}

void TCustomDSBuffer::SetSamplesPerSec(TSamplesPerSec value) {
  if (!FInitialized) FSound.FSamplesPerSec = value;
}

void TCustomDSBuffer::SetBitsPerSample(TBitsPerSample value) {
  if (!FInitialized) FSound.FBitsPerSample = value;
}

void TCustomDSBuffer::SetSpeakerConfig(TSpeakerConfig value) {
  if (!FInitialized) FSound.FSpeakerConfig = value;
}

// ---- TDSBuffer ----

TDSBuffer::TDSBuffer(const void* window, TDirectSound& sound) : TCustomDSBuffer(window, sound) {}

// Releases the copies while the derived part still exists. That clears FInitialized, so the base
// destructor's Release returns at once and the count drops by one, not two.
TDSBuffer::~TDSBuffer() {
  FFileName.clear();
  TDSBuffer::Release();
}

bool TDSBuffer::Init() {
  if (!TCustomDSBuffer::Init()) return false;
  SoundBufferDesc desc;
  desc.size = kSoundBufferDescSize;
  desc.flags = kSecondaryFlags | (FSticky ? DSBCAPS_STICKYFOCUS : 0);

  TWave wave;
  if (!wave.LoadWave(FFileName)) {
    // Runs before DSBError, so the owner's callback still sees the component as initialised.
    ReportOutOfMemory(wave);
    DSBError("Waveファイルの読み込みに失敗");
    return false;
  }
  // Both pointers come from wave, which has to stay in scope until SetWaveBuffer has copied the
  // samples.
  const uint8_t* format = nullptr;
  const uint8_t* data = nullptr;
  if (!wave.ParseWave(format, data, desc.buffer_bytes)) {
    DSBError("データ取得に失敗");
    return false;
  }
  desc.format = format;
  if (FSound.FlpDS->CreateSoundBuffer(desc, FBuffers[0]) != DS_OK) {
    DSBError("セカンダリ・バッファの作成に失敗");
    return false;
  }
  if (!SetWaveBuffer(data, desc.buffer_bytes)) {
    DSBError("サウンド・バッファへの書きこみに失敗");
    return false;
  }
  MultiplyBuffer();
  return true;
}

// Copy 0 must exist. A lock may come back in two parts: with length 1000 and parts of 600 and 400,
// the second copy starts at data + 600. Since first is at most length, length - first cannot wrap.
bool TDSBuffer::SetWaveBuffer(const uint8_t* data, uint32_t length) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0;
  uint32_t bytes2 = 0;
  if (FBuffers[0]->Lock(0, length, part1, bytes1, part2, bytes2, 0) != DS_OK) {
    DSBError("Lockに失敗");
    return false;
  }
  // Never copy more than the caller's samples, whatever the device hands out.
  const uint32_t first = std::min(bytes1, length);
  if (part1 != nullptr && first != 0) std::memcpy(part1, data, first);
  if (part2 != nullptr) {
    const uint32_t second = std::min(bytes2, length - first);
    if (second != 0) std::memcpy(part2, data + first, second);
  }
  // Unlock gets the sizes Lock returned, not the clamped amounts copied.
  if (FBuffers[0]->Unlock(part1, bytes1, part2, bytes2) != DS_OK) {
    DSBError("Unlockに失敗");
    return false;
  }
  return true;
}

// Clears all slots above 0, not just those below FCount, so going from 8 copies to 3 frees the
// five surplus ones. A failed duplicate is not reported; Play, Stop and SetAllEnvironment skip
// empty slots.
void TDSBuffer::MultiplyBuffer() {
  for (size_t i = 1; i < FBuffers.size(); ++i) FBuffers[i].reset();
  if (!FSound.FlpDS || !FBuffers[0]) return;
  for (int i = 1; i < FCount; ++i) FSound.FlpDS->DuplicateSoundBuffer(*FBuffers[0], FBuffers[static_cast<size_t>(i)]);
}

bool TDSBuffer::Restore() {
  if (!TCustomDSBuffer::Restore()) return false;
  uint32_t status = 0;
  if (FBuffers[0]->GetStatus(status) != DS_OK) {
    DSBError("RestoreでGetStatusに失敗");
    return false;
  }
  if (status & DSBSTATUS_BUFFERLOST) {
    // The memory has to be restored before it can be locked and written again. The duplicates
    // share copy 0's samples, so one refill serves them too.
    FBuffers[0]->Restore();
    TWave wave(FFileName);
    ReportOutOfMemory(wave);
    const uint8_t* format = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!wave.ParseWave(format, data, length)) {
      DSBError("Restoreでデータ取得に失敗");
      return false;
    }
    if (!SetWaveBuffer(data, length)) {
      DSBError("Restoreでサウンド・バッファへの書きこみに失敗");
      return false;
    }
  }
  return true;
}

void TDSBuffer::ReportOutOfMemory(const TWave& wave) {
  if (wave.Error() == WaveError::OutOfMemory && OnOutOfMemory) OnOutOfMemory();
}

void TDSBuffer::Release() {
  if (!FInitialized) return;
  // The copies go first, because the base Release may destroy the device.
  for (auto& buffer : FBuffers) buffer.reset();
  TCustomDSBuffer::Release();
}

void TDSBuffer::Play() {
  if (!FInitialized) return;
  // A copy that could not be duplicated stays silent; its turn passes to the next one.
  if (SoundBuffer* buffer = FBuffers[static_cast<size_t>(FPlayIndex)].get()) {
    uint32_t status = 0;
    if (buffer->GetStatus(status) != DS_OK) {
      DSBError("Play()でGetStatusに失敗");
      return;
    }
    // Play on a buffer that is already playing would not restart it, hence the stop and rewind.
    if (status & DSBSTATUS_PLAYING) {
      buffer->Stop();
      buffer->SetCurrentPosition(0);
    }
    // A lost buffer is refilled now and sounds at the next Play.
    if (buffer->Play(0, 0, FLoop ? DSBPLAY_LOOPING : 0) == DSERR_BUFFERLOST) Restore();
  }
  // With three copies the index runs 0, 1, 2, 0. Restore may have released the component just
  // above, so buffer must not be used from here on.
  if (++FPlayIndex >= FCount) FPlayIndex = 0;
}

void TDSBuffer::Stop() {
  if (!FInitialized) return;
  for (int i = 0; i < FCount; ++i) {
    if (SoundBuffer* buffer = FBuffers[static_cast<size_t>(i)].get()) {
      buffer->Stop();
      buffer->SetCurrentPosition(0);
    }
  }
  FPlayIndex = 0;
}

// The values go straight to the copies that exist now and are not kept in the component.
void TDSBuffer::SetAllEnvironment(int32_t pan, int32_t volume, uint32_t frequency) {
  if (!FInitialized) return;
  for (int i = 0; i < FCount; ++i) {
    if (SoundBuffer* buffer = FBuffers[static_cast<size_t>(i)].get()) {
      buffer->SetPan(pan);
      buffer->SetVolume(volume);
      buffer->SetFrequency(frequency);
    }
  }
}

// Restore reloads from FFileName, so the name must keep matching the samples in copy 0.
void TDSBuffer::SetFileName(const std::string& value) {
  if (!FInitialized) FFileName = value;
}

// SetCount and SetLoop call each other, but the recursion ends at once: SetCount calls SetLoop
// only with false, and SetLoop calls SetCount only for true. A value of 0 becomes 1 and 40 becomes
// 16. Resetting FPlayIndex keeps it below the new count.
void TDSBuffer::SetCount(int value) {
  FCount = std::clamp(value, 1, kMaxCount);
  if (FCount > 1) SetLoop(false);
  FPlayIndex = 0;
  if (FInitialized) MultiplyBuffer();
}

void TDSBuffer::SetLoop(bool value) {
  if (value) SetCount(1);
  FLoop = value;
}

// The flag is read only when Init creates copy 0.
void TDSBuffer::SetSticky(bool value) {
  if (!FInitialized) FSticky = value;
}

}  // namespace sound
