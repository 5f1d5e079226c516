// The WAV reader: loading a file whole, and finding the PCM format record and the samples.
#include "sound/wave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/sound/wav_bytes.h"

using namespace wav_bytes;
using sound::TWave;

namespace {

// One row of the table: an image, and where its format record and samples must be found, counted
// from the image's first byte.
struct ParseCase {
  const char* name;
  Bytes image;
  // True does not promise a format: the row with data first succeeds with a null format pointer.
  bool ok;
  long format_at;  // offset of Format in the image, -1 for null
  long data_at;    // offset of Data, -1 for null
  // The size after clipping to the image: a header claiming 1000 bytes over six real ones still
  // expects 6.
  uint32_t data_size;
};

// An even count, so no pad byte follows, and PcmWave(kSamples) is 12 + 8 + 16 + 8 + 6 = 50 bytes
// long.
const Bytes kSamples = {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xB0};
const Bytes kPcm = Format();

// The RIFF header takes 12 bytes and each chunk header 8, so the first chunk's content starts at
// 20. After a 16-byte fmt the data content is at 20 + 16 + 8 = 44; a three-byte LIST with its pad
// byte adds 8 + 4, giving 56. In the JUNK row 44 + 0xFFFFFFF0 would wrap to 28 in 32 bits, back
// inside the fmt record, so a wrapped position must not be followed.
std::vector<ParseCase> ParseCases() {
  const Bytes float_format = Format(3, 1, 22050, 32);
  // Fourteen bytes reach just to the end of the block alignment; thirteen cut that field in half.
  Bytes fmt13(kPcm.begin(), kPcm.begin() + 13);
  return {
      {"usual order", PcmWave(kSamples), true, 20, 44, 6},
      {"odd chunk between fmt and data, with its pad byte",
       Riff({{"fmt ", kPcm}, {"LIST", {'a', 'b', 'c'}}, {"data", kSamples}}), true, 20, 56, 6},
      {"data first ends the scan with no format", Riff({{"data", kSamples}, {"fmt ", kPcm}}), true, -1, 20, 6},
      {"empty data, then fmt", Riff({{"data", {}}, {"fmt ", kPcm}}), true, 28, 20, 0},
      {"fmt, then empty data: a later data is not taken", Riff({{"fmt ", kPcm}, {"data", {}}, {"data", kSamples}}),
       false, -1, -1, 0},
      {"format tag 3 (float)", Riff({{"fmt ", float_format}, {"data", kSamples}}), false, -1, -1, 0},
      {"format tag 2", Riff({{"fmt ", Format(2)}, {"data", kSamples}}), false, -1, -1, 0},
      {"fmt shorter than 14 bytes fails at once", Riff({{"fmt ", fmt13}, {"fmt ", kPcm}, {"data", kSamples}}), false,
       -1, -1, 0},
      {"a second fmt is skipped", Riff({{"fmt ", kPcm}, {"fmt ", float_format}, {"data", kSamples}}), true, 20, 68, 6},
      {"a second data is skipped", Riff({{"data", {}}, {"data", kSamples}, {"fmt ", kPcm}}), true, 42, 20, 0},
      {"not RIFF",
       [] {
         // Only the first letter changes, so nothing but the RIFF tag can make this row fail.
         Bytes b = PcmWave(kSamples);
         b[0] = 'X';
         return b;
       }(),
       false, -1, -1, 0},
      {"not WAVE", Riff({{"fmt ", kPcm}, {"data", kSamples}}, {}, "AVI "), false, -1, -1, 0},
      {"shorter than the header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}, false, -1, -1, 0},
      {"no data chunk", Riff({{"fmt ", kPcm}}), false, -1, -1, 0},
      {"RIFF length ends the body before data", Riff({{"fmt ", kPcm}, {"data", kSamples}}, 4 + 24), false, -1, -1, 0},
      {"RIFF length past the image: the next header is missing", Riff({{"fmt ", kPcm}}, 1000), false, -1, -1, 0},
      {"data longer than the file is cut at the end of the image", Riff({{"fmt ", kPcm}, {"data", kSamples, 1000}}),
       true, 20, 44, 6},
      {"data chunk length near 4 GiB", Riff({{"fmt ", kPcm}, {"data", kSamples, 0xFFFFFFFF}}), true, 20, 44, 6},
      {"a chunk whose length jumps past the image",
       Riff({{"fmt ", kPcm}, {"JUNK", {1, 2}, 0xFFFFFFF0}, {"data", kSamples}}), false, -1, -1, 0},
      {"fmt record cut by the end of the image", Riff({{"data", {}}, {"fmt ", fmt13, 16}}), false, -1, -1, 0},
  };
}

TEST(ParseWave, FindsFormatAndSamplesOrFails) {
  for (const ParseCase& c : ParseCases()) {
    TWave wave;
    // A failed load ends the whole table, as the checks below need an image; a failed EXPECT lets
    // the remaining rows run.
    ASSERT_TRUE(wave.LoadFromMemory(c.image.data(), static_cast<uint32_t>(c.image.size()))) << c.name;
    const uint8_t* format = nullptr;
    const uint8_t* data = nullptr;
    // A value no row expects, so a size left unwritten is noticed even where 0 is right.
    uint32_t size = 12345;
    EXPECT_EQ(wave.ParseWave(format, data, size), c.ok) << c.name;
    // Failing rows are checked for the result alone; their -1 offsets are not compared.
    if (!c.ok) continue;
    // The outputs point into the reader's own image, not into c.image, so offsets are taken from
    // here.
    const uint8_t* base = wave.Image();
    EXPECT_EQ(format == nullptr ? -1 : format - base, c.format_at) << c.name;
    EXPECT_EQ(data == nullptr ? -1 : data - base, c.data_at) << c.name;
    EXPECT_EQ(size, c.data_size) << c.name;
    if (data != nullptr) {
      // The samples must end inside the image even when the header claims more: the clipped rows
      // give 44 + 6 = 50, exactly the image's length.
      EXPECT_LE(data - base + static_cast<long>(size), static_cast<long>(c.image.size())) << c.name;
    }
  }
}

TEST(ParseWave, SamplesAreHandedOnUntouched) {
  TWave wave;
  const Bytes image = PcmWave(kSamples);
  wave.LoadFromMemory(image.data(), static_cast<uint32_t>(image.size()));
  const uint8_t* format = nullptr;
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(wave.ParseWave(format, data, size));
  EXPECT_EQ(Bytes(data, data + size), kSamples);
  EXPECT_EQ(Bytes(format, format + 16), kPcm);
}

// The outputs start at recognisable values, so a failing parse that cleared them to null or 0
// would be caught.
TEST(ParseWave, NothingLoadedFailsAndLeavesTheOutputs) {
  TWave wave;
  const uint8_t marker = 0;
  const uint8_t* format = &marker;
  const uint8_t* data = &marker;
  uint32_t size = 7;
  EXPECT_FALSE(wave.IsLoaded());
  EXPECT_FALSE(wave.ParseWave(format, data, size));
  EXPECT_EQ(format, &marker);
  EXPECT_EQ(data, &marker);
  EXPECT_EQ(size, 7u);
}

// Each test gets a new fixture, and the folder is removed with its files afterwards, so tests can
// reuse names such as a.wav. The process id keeps test programs running at the same time apart.
class WaveFiles : public ::testing::Test {
 protected:
  WaveFiles() {
    dir_ = std::filesystem::temp_directory_path() / ("wave_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~WaveFiles() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(WaveFiles, LoadsTheWholeFile) {
  const Bytes image = PcmWave(kSamples);
  WriteFile(Path("a.wav"), image);
  TWave wave;
  ASSERT_TRUE(wave.LoadWave(Path("a.wav")));
  EXPECT_TRUE(wave.IsLoaded());
  EXPECT_EQ(wave.Size(), image.size());
  wave.FreeWave();
  EXPECT_FALSE(wave.IsLoaded());
  EXPECT_EQ(wave.Size(), 0u);
}

// Being loaded and being parseable are separate: a file of zero bytes counts as loaded, and only
// the parse refuses it.
TEST_F(WaveFiles, AnEmptyFileIsLoadedButDoesNotParse) {
  WriteFile(Path("empty.wav"), {});
  TWave wave(Path("empty.wav"));
  EXPECT_TRUE(wave.IsLoaded());
  const uint8_t* format = nullptr;
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  EXPECT_FALSE(wave.ParseWave(format, data, size));
}

TEST_F(WaveFiles, AMissingFileOrAFolderLeavesTheReaderEmptyAndIsUnreadable) {
  WriteFile(Path("a.wav"), PcmWave(kSamples));
  TWave wave(Path("a.wav"));
  ASSERT_TRUE(wave.IsLoaded());
  EXPECT_EQ(wave.Error(), sound::WaveError::None);
  EXPECT_FALSE(wave.LoadWave(Path("missing.wav")));  // a failed reload empties the reader too
  EXPECT_FALSE(wave.IsLoaded());
  EXPECT_EQ(wave.Error(), sound::WaveError::Unreadable);
  TWave missing(Path("missing.wav"));
  EXPECT_FALSE(missing.IsLoaded());
  const uint8_t* format = nullptr;
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  // The failed parse must not replace the error of the load, which is still Unreadable afterwards.
  EXPECT_FALSE(missing.ParseWave(format, data, size));
  EXPECT_EQ(missing.Error(), sound::WaveError::Unreadable);
  TWave folder;
  EXPECT_FALSE(folder.LoadWave(dir_.string()));
  EXPECT_EQ(folder.Error(), sound::WaveError::Unreadable);
}

// A file far longer than any sound cue is refused unread, as an unreadable file (silent), whatever
// its header says: it would cost its size in memory and seconds of start-up. (Sparse files:
// nothing is written to disk.)
TEST_F(WaveFiles, AFileFarBiggerThanAnyCueIsRefusedUnreadAsUnreadable) {
  // The sizes are one byte over 64 MiB, 1 GiB, and 4 GiB + 16; the last would look like a 16-byte
  // file if its length were cut to 32 bits.
  for (const uint64_t size : {(uint64_t{64} << 20) + 1, uint64_t{1} << 30, (uint64_t{1} << 32) + 16}) {
    const std::string huge = Path("huge.wav");
    // Writing again truncates the file left by the previous round, so each size starts from a
    // valid 50-byte wave and only the length can be the reason for refusal.
    WriteFile(huge, PcmWave(kSamples));
    std::error_code error;
    std::filesystem::resize_file(huge, size, error);
    if (error) GTEST_SKIP() << "no sparse files here: " << error.message();
    TWave wave;
    EXPECT_FALSE(wave.LoadWave(huge)) << size;
    EXPECT_FALSE(wave.IsLoaded()) << size;
    EXPECT_EQ(wave.Error(), sound::WaveError::Unreadable) << size;
  }
}

// A pipe named like a sound file is refused without waiting for a writer; a regression that
// blocks is ended by the alarm rather than hanging the tests.
TEST_F(WaveFiles, APipeIsRefusedWithoutBlocking) {
  const std::string pipe = Path("pipe.wav");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The default action of SIGALRM ends the whole test program, not just this test.
  alarm(30);
  TWave wave;
  EXPECT_FALSE(wave.LoadWave(pipe));
  // Cancelled at once, or the pending alarm would kill whichever test is running 30 seconds later.
  alarm(0);
  EXPECT_FALSE(wave.IsLoaded());
  EXPECT_EQ(wave.Error(), sound::WaveError::Unreadable);
}

}  // namespace
