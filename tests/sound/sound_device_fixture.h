#pragma once
// A sound device with its primary buffer playing in the game's format, and secondary buffers
// filled with given samples: for the tests of the devices and of the game's mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "sound/sound_device.h"
#include "tests/sound/wav_bytes.h"

namespace sound_device_fixture {

using namespace sound;
using wav_bytes::Bytes;

inline const Bytes kFormat = wav_bytes::Format();  // mono, 22050 Hz, 8 bits

struct Device {
  std::unique_ptr<SoundDevice> device;
  std::unique_ptr<SoundBuffer> primary;

  explicit Device(SoundSystem& system) {
    EXPECT_EQ(system.CreateDevice(device), DS_OK);
    int window = 0;
    EXPECT_EQ(device->SetCooperativeLevel(&window, DSSCL_PRIORITY), DS_OK);
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_PRIMARYBUFFER;
    EXPECT_EQ(device->CreateSoundBuffer(desc, primary), DS_OK);
    EXPECT_EQ(primary->SetFormat(kFormat.data()), DS_OK);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  }

  std::unique_ptr<SoundBuffer> Secondary(const Bytes& samples, const void* format = kFormat.data()) {
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.buffer_bytes = static_cast<uint32_t>(samples.size());
    desc.format = format;
    std::unique_ptr<SoundBuffer> buffer;
    if (device->CreateSoundBuffer(desc, buffer) != DS_OK) return nullptr;
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(buffer->Lock(0, desc.buffer_bytes, p1, n1, p2, n2, 0), DS_OK);
    std::copy(samples.begin(), samples.end(), static_cast<uint8_t*>(p1));
    EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
    return buffer;
  }
};

}  // namespace sound_device_fixture
