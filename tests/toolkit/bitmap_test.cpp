// Loading Windows bitmap files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/exception.h"

using namespace toolkit;

namespace {

class BmpFile {
 public:
  // A BMP of the given depth; pixels(x, y) gives each pixel's colour (24 bits) or palette index.
  template <class PixelFn>
  BmpFile(int width, int height, int bits, bool top_down, const std::vector<TColor>& palette, PixelFn pixel) {
    const uint32_t stride = ((width * bits + 31) / 32) * 4;
    const uint32_t data_offset = 54 + 4 * static_cast<uint32_t>(palette.size());
    bytes_.assign(data_offset + stride * height, 0);
    bytes_[0] = 'B';
    bytes_[1] = 'M';
    Put32(2, static_cast<uint32_t>(bytes_.size()));
    Put32(10, data_offset);
    Put32(14, 40);
    Put32(18, static_cast<uint32_t>(width));
    Put32(22, static_cast<uint32_t>(top_down ? -height : height));
    bytes_[26] = 1;
    bytes_[28] = static_cast<uint8_t>(bits);
    Put32(46, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
      bytes_[54 + 4 * i] = BlueOf(palette[i]);
      bytes_[54 + 4 * i + 1] = GreenOf(palette[i]);
      bytes_[54 + 4 * i + 2] = RedOf(palette[i]);
    }
    for (int y = 0; y < height; ++y) {
      uint8_t* row = bytes_.data() + data_offset + stride * (top_down ? y : height - 1 - y);
      for (int x = 0; x < width; ++x) {
        const TColor c = pixel(x, y);
        if (bits == 24) {
          row[3 * x] = BlueOf(c);
          row[3 * x + 1] = GreenOf(c);
          row[3 * x + 2] = RedOf(c);
        } else {
          row[x] = static_cast<uint8_t>(c);
        }
      }
    }
  }
  std::vector<uint8_t>& bytes() { return bytes_; }
  std::string Write(const std::string& name) const {
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    return path;
  }

 private:
  void Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t> bytes_;
};

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

// A 32-bit picture with bit-field masks after its header.
std::vector<uint8_t> WithMasks(uint32_t red, uint32_t green, uint32_t blue) {
  std::vector<uint8_t> bytes = BmpFile(4, 2, 32, false, {}, [](int, int) { return TColor{0}; }).bytes();
  bytes.insert(bytes.begin() + 54, 12, 0);
  Put32(bytes, 54, red);
  Put32(bytes, 58, green);
  Put32(bytes, 62, blue);
  Put32(bytes, 10, 66);
  Put32(bytes, 30, 3);
  return bytes;
}

std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The loader's error for a file, or "" when it loads.
std::string LoadError(const std::string& path) {
  TBitmap image;
  try {
    image.LoadFromFile(path);
    return "";
  } catch (const Exception& e) {
    return e.Message();
  }
}

TColor Gradient(int x, int y) { return RGB(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 20), 0x55); }

TEST(Bitmap, Loads24BitImagesBottomUpAndTopDown) {
  for (const bool top_down : {false, true}) {
    // 5 pixels a row: rows are padded to 16 bytes.
    const std::string path = BmpFile(5, 3, 24, top_down, {}, Gradient).Write(top_down ? "td.bmp" : "bu.bmp");
    TBitmap image;
    image.LoadFromFile(path);
    ASSERT_EQ(image.Width(), 5);
    ASSERT_EQ(image.Height(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(image.Pixels().Pixel(x, y), Gradient(x, y))
            << (top_down ? "top-down " : "bottom-up ") << x << "," << y;
  }
}

TEST(Bitmap, Loads8BitImagesThroughThePalette) {
  const std::vector<TColor> palette{clBlack, clSilver, clLime, 0x123456};
  const std::string path =
      BmpFile(3, 2, 8, false, palette, [](int x, int y) { return static_cast<TColor>((x + y) % 4); }).Write("p8.bmp");
  TBitmap image;
  image.LoadFromFile(path);
  EXPECT_EQ(image.Pixels().Pixel(0, 0), clBlack);
  EXPECT_EQ(image.Pixels().Pixel(1, 0), clSilver);
  EXPECT_EQ(image.Pixels().Pixel(2, 1), 0x123456u);
}

TEST(Bitmap, BrokenFilesAreReportedByNameAndFault) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
  };
  BmpFile good(40, 30, 24, false, {}, Gradient);
  std::vector<uint8_t> truncated = good.bytes();
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> header_only = good.bytes();
  header_only.resize(30);
  std::vector<uint8_t> header_wraps = good.bytes();
  Put32(header_wraps, 14, 0xFFFFFFF5);  // 14 more wraps a 32-bit offset round to 3
  std::vector<uint8_t> pixels_in_headers = good.bytes();
  Put32(pixels_in_headers, 10, 20);
  std::vector<uint8_t> padded_far = good.bytes();
  padded_far.resize(padded_far.size() + (1 << 20));
  const std::string text = "this is not a picture at all, just some words in a file";
  const Case cases[] = {
      {"cut.bmp", truncated, "cut short"},
      {"header.bmp", header_only, "not a Windows bitmap"},
      {"text.bmp", std::vector<uint8_t>(text.begin(), text.end()), "not a Windows bitmap"},
      {"wrap.bmp", header_wraps, "unsupported bitmap header"},
      {"inside.bmp", pixels_in_headers, "overlaps the headers"},
      {"masks.bmp", WithMasks(0x000000FF, 0x0000FF00, 0x00FF0000), "bit-field colour masks"},
      {"padded.bmp", padded_far, "far bigger than a 40 x 30 picture"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteBytes(c.name, c.bytes);
    const std::string error = LoadError(path);
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
  }
  // Plain masks, and a few bytes of padding after the pixels, are fine.
  EXPECT_EQ(LoadError(WriteBytes("plain-masks.bmp", WithMasks(0x00FF0000, 0x0000FF00, 0x000000FF))), "");
  std::vector<uint8_t> padded = good.bytes();
  padded.resize(padded.size() + 2);
  EXPECT_EQ(LoadError(WriteBytes("padded-a-little.bmp", padded)), "");
  TBitmap image;
  EXPECT_THROW(image.LoadFromFile(testing::TempDir() + "no-such-file.bmp"), Exception);
  // A folder where the file should be.
  EXPECT_THROW(image.LoadFromFile(testing::TempDir()), Exception);
}

// Hostile files are refused without blocking on them or reading them whole. A regression that
// blocks is ended by the alarm rather than hanging the tests.
TEST(Bitmap, APipeOrAHugeSparseFileIsRefusedUnread) {
  const std::string pipe = testing::TempDir() + "pipe.bmp";
  unlink(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  alarm(30);
  EXPECT_NE(LoadError(pipe).find("not a regular file"), std::string::npos) << LoadError(pipe);
  alarm(0);
  unlink(pipe.c_str());

  // A valid header for the asset sheet's size, then 2 GB of nothing (no disk is used).
  std::vector<uint8_t> header = BmpFile(485, 661, 24, false, {}, Gradient).bytes();
  header.resize(54);
  const std::string sparse = WriteBytes("sparse.bmp", header);
  ASSERT_EQ(truncate(sparse.c_str(), 2LL << 30), 0);
  EXPECT_NE(LoadError(sparse).find("far bigger than a 485 x 661 picture"), std::string::npos) << LoadError(sparse);
  unlink(sparse.c_str());
}

// The size check sees the picture's size from its header alone: refusing it leaves the picture as
// it was, so a huge file of the wrong size is never read nor given memory.
TEST(Bitmap, ASizeCheckRefusesAPictureByItsHeader) {
  // 16384 x 16384 at 24 bits: a correct bitmap of 768 MiB, a sparse hole that takes no disk.
  std::vector<uint8_t> header = BmpFile(1, 1, 24, false, {}, Gradient).bytes();
  header.resize(54);
  Put32(header, 18, 16384);
  Put32(header, 22, 16384);
  const std::string huge = WriteBytes("huge.bmp", header);
  ASSERT_EQ(truncate(huge.c_str(), 54 + 16384LL * 16384 * 3), 0);
  TBitmap image(PixelStorage::On, 2, 2);
  int seen_width = 0, seen_height = 0;
  const auto only_40_by_30 = [&](int width, int height) {
    seen_width = width;
    seen_height = height;
    if (width != 40 || height != 30) throw Exception("not 40 x 30");
  };
  EXPECT_THROW(image.LoadFromFile(huge, only_40_by_30), Exception);
  EXPECT_EQ(seen_width, 16384);
  EXPECT_EQ(seen_height, 16384);
  EXPECT_EQ(image.Width(), 2);
  EXPECT_EQ(image.Height(), 2);
  unlink(huge.c_str());

  image.LoadFromFile(BmpFile(40, 30, 24, false, {}, Gradient).Write("forty.bmp"), only_40_by_30);
  EXPECT_EQ(image.Width(), 40);
  EXPECT_EQ(image.Pixels().Pixel(1, 2), Gradient(1, 2));
}

}  // namespace
