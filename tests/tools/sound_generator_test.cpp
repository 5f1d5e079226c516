// The generated sounds: every file a mono 8-bit 22050 Hz PCM WAVE of a fitting length, clean
// levels, one-shots that start and end in silence, and bonus tunes that loop without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/generated_assets.h"

namespace {

// With one channel and one byte per sample, this is also the number of data bytes per second,
// which the length check relies on.
constexpr int kRate = 22050;

// The zero defaults make a file without a format chunk fail the format checks, and one without a
// data chunk fail as empty.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0, block_align = 0;
  std::vector<uint8_t> samples;
};

// Reads a little-endian number by starting at its highest byte. The bytes 0x22 0x56 give 0x56
// first, then 0x5622 = 22050. Nothing is checked here, so the caller must know that at + bytes
// lies within the file.
uint32_t Word(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

// Parses a RIFF WAVE file; fails the test when its structure is wrong.
Wav ParseWav(const std::string& path) {
  const auto b = testing_support::ReadBytes(path);
  Wav wav;
  EXPECT_GE(b.size(), 44u) << path;
  // EXPECT_GE lets the function go on, and the fatal ASSERT macros cannot be used in a function
  // that returns a value, so this return guards the header reads below.
  if (b.size() < 44) return wav;
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << path;
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << path;
  // The RIFF length leaves out its own 8-byte header: a file of 1044 bytes stores 1036.
  EXPECT_EQ(Word(b, 4, 4) + 8, b.size()) << path << ": RIFF length";
  // Chunks begin after the 12 bytes of "RIFF", length and "WAVE". The condition makes sure a
  // chunk's 8-byte id and length can be read.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const uint32_t n = Word(b, at + 4, 4);
    const size_t body = at + 8;
    EXPECT_LE(body + n, b.size()) << path << ": chunk " << id;
    // A chunk that claims more than the file holds has already been reported; stopping here avoids
    // reading past the end.
    if (body + n > b.size()) break;
    if (id == "fmt ") {
      wav.format = static_cast<int>(Word(b, body, 2));
      wav.channels = static_cast<int>(Word(b, body + 2, 2));
      wav.rate = static_cast<int>(Word(b, body + 4, 4));
      wav.block_align = static_cast<int>(Word(b, body + 12, 2));
      wav.bits = static_cast<int>(Word(b, body + 14, 2));
    } else if (id == "data") {
      wav.samples.assign(b.begin() + static_cast<long>(body), b.begin() + static_cast<long>(body + n));
    }
    // Chunks are padded to an even size and the padding is not part of n: n = 5 advances by 6, n =
    // 4 by 4.
    at = body + ((n + 1) & ~1u);
  }
  return wav;
}

// Sizes of the steps between neighbouring samples, sorted.
std::vector<int> SortedSteps(const std::vector<uint8_t>& s) {
  std::vector<int> steps;
  // Samples are promoted to int before subtracting, so a falling step does not wrap. Fewer than
  // two samples give an empty list.
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps;
}

// Both length limits are inclusive. A looping sound is excused from starting and ending in
// silence.
struct Expected {
  const char* file;
  double min_seconds, max_seconds;
  bool loops;
};

constexpr Expected kSounds[] = {
    {"w01.wav", 0.05, 0.5, false},     // medal into the slot
    {"w02.wav", 1.1, 1.5, false},      // BIG fanfare
    {"w03.wav", 0.1, 1.0, false},      // chime
    {"w04.wav", 0.2, 0.79, false},     // replay jingle
    {"w05.wav", 0.1, 0.6, false},      // lever
    {"w06.wav", 0.03, 0.3, false},     // reel stop
    {"w07.wav", 0.005, 0.014, false},  // payout tick, one every 14 ms
    {"w08.wav", 0.03, 0.3, false},     // data button
    {"w09.wav", 8.0, 20.0, true},      // JAC music
    {"w10.wav", 0.5, 0.9, false},      // REG / JAC-in fanfare
    {"w11.wav", 8.0, 20.0, true},      // BIG music
    {"w12.wav", 0.1, 0.6, false},      // notice stop
    {"w13.wav", 0.02, 0.2, false},     // toggle
};

class SoundGenerator : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = testing_support::MakeTempDir();
    ASSERT_EQ(testing_support::RunGenerator("gen-sounds", {dir_}), 0)
        << "gen-sounds must be built in " << LUMINARIO_BINARY_DIR;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  static std::string dir_;
};

std::string SoundGenerator::dir_;

TEST_F(SoundGenerator, EverySoundIsMono8BitPcmOfAFittingLengthAndCleanLevel) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.file);
    const Wav wav = ParseWav(dir_ + "/" + e.file);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, kRate);
    EXPECT_EQ(wav.bits, 8);
    EXPECT_EQ(wav.block_align, 1);
    // Fatal, because the extremes, front() and back() below need at least one sample.
    ASSERT_FALSE(wav.samples.empty());
    const double seconds = static_cast<double>(wav.samples.size()) / kRate;
    EXPECT_GE(seconds, e.min_seconds);
    EXPECT_LE(seconds, e.max_seconds);

    const auto [low, high] = std::minmax_element(wav.samples.begin(), wav.samples.end());
    // Unsigned 8-bit samples rest at 128 and end at 0 and 255; the levels must stay within 6 to
    // 249.
    EXPECT_GT(*low, 5) << "clipped";
    EXPECT_LT(*high, 250) << "clipped";
    EXPECT_GT(*high - *low, 60) << "too quiet";
    double sum = 0;
    for (uint8_t s : wav.samples) sum += s;
    EXPECT_NEAR(sum / static_cast<double>(wav.samples.size()), 128.0, 0.5) << "DC offset";
    if (!e.loops) {
      EXPECT_NEAR(wav.samples.front(), 128, 2) << "starts with a click";
      EXPECT_NEAR(wav.samples.back(), 128, 2) << "ends with a click";
    }
  }
}

TEST_F(SoundGenerator, BonusTunesLoopWithoutAClick) {
  for (const char* file : {"w09.wav", "w11.wav"}) {
    SCOPED_TRACE(file);
    const Wav wav = ParseWav(dir_ + "/" + file);
    ASSERT_GT(wav.samples.size(), 1000u);
    const std::vector<int> steps = SortedSteps(wav.samples);
    // The steps are sorted upwards, so this is the 90th percentile: 1001 samples give 1000 steps
    // and index 900.
    const int typical = steps[steps.size() * 9 / 10];
    // When looped, the last sample is followed by the first, so that jump may be no larger than an
    // ordinary step. The floor of 2 tolerates rounding in a tune whose typical step is 0 or 1.
    EXPECT_LE(std::abs(wav.samples.back() - wav.samples.front()), std::max(typical, 2));
    // Not silence at the joint: the tune plays straight through it.
    EXPECT_GT(steps.back(), 10);
  }
}

TEST_F(SoundGenerator, TheMedalTickRisesAtOnce) {
  const Wav wav = ParseWav(dir_ + "/w07.wav");
  ASSERT_FALSE(wav.samples.empty());
  // Loudness is the distance from the resting level 128 in either direction. The strict comparison
  // keeps the first of several equal peaks.
  size_t loudest = 0;
  for (size_t i = 0; i < wav.samples.size(); ++i)
    if (std::abs(wav.samples[i] - 128) > std::abs(wav.samples[loudest] - 128)) loudest = i;
  // In whole numbers 22050 * 2 / 1000 is 44, so the peak must be among samples 0 to 43.
  EXPECT_LT(loudest, static_cast<size_t>(kRate * 2 / 1000)) << "the peak comes within 2 ms";
}

TEST_F(SoundGenerator, SameSourcesGiveTheSameFiles) {
  const std::string again = testing_support::MakeTempDir();
  ASSERT_EQ(testing_support::RunGenerator("gen-sounds", {again}), 0);
  for (const Expected& e : kSounds)
    EXPECT_TRUE(testing_support::ReadBytes(dir_ + "/" + e.file) == testing_support::ReadBytes(again + "/" + e.file))
        << e.file;
  std::filesystem::remove_all(again);
}

}  // namespace
