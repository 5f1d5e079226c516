// Loading Windows bitmap files.
#include <gtest/gtest.h>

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
        EXPECT_EQ(image.Pixels().Pixel(x, y), Gradient(x, y)) << (top_down ? "top-down " : "bottom-up ") << x << "," << y;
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
  const std::string text = "this is not a picture at all, just some words in a file";
  const Case cases[] = {
      {"cut.bmp", truncated, "cut short"},
      {"header.bmp", header_only, "not a Windows bitmap"},
      {"text.bmp", std::vector<uint8_t>(text.begin(), text.end()), "not a Windows bitmap"},
  };
  for (const Case& c : cases) {
    const std::string path = testing::TempDir() + c.name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                static_cast<std::streamsize>(c.bytes.size()));
    TBitmap image;
    try {
      image.LoadFromFile(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(c.fault), std::string::npos) << e.Message();
    }
  }
  TBitmap image;
  EXPECT_THROW(image.LoadFromFile(testing::TempDir() + "no-such-file.bmp"), Exception);
  // A folder where the file should be.
  EXPECT_THROW(image.LoadFromFile(testing::TempDir()), Exception);
}

}  // namespace
