/*
 * Makes the sheet whose pixels tell their own position, and the temporary folders that hold it.
 * SheetColour and SheetPosition are inverses and must change together. Folders are listed under a
 * mutex and removed by one exit handler.
 */
#include "tests/support/test_sheet.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace testing_support {

// For example, x 300 and y 600 give red 44, green 88 and blue 0x85.
toolkit::TColor SheetColour(int x, int y) {
  // 9 bits of x and 10 bits of y; the top bit of blue marks a sheet colour.
  const unsigned r = x & 0xFF, g = y & 0xFF, b = 0x80 | ((x >> 8) & 1) | (((y >> 8) & 3) << 1);
  return (r << 16) | (g << 8) | b;
}

bool SheetPosition(toolkit::TColor colour, int& x, int& y) {
  const unsigned b = colour & 0xFF;
  // Bits 3 to 6 of blue must be clear as well; on false, x and y are left untouched.
  if ((b & 0xF8) != 0x80) return false;
  x = static_cast<int>(((colour >> 16) & 0xFF) | ((b & 1) << 8));
  y = static_cast<int>(((colour >> 8) & 0xFF) | (((b >> 1) & 3) << 8));
  return true;
}

void WriteTestSheet(const std::string& path, int width, int height) {
  // BMP rows are padded to a multiple of four bytes: 485 pixels take 1455 bytes, stored as 1456.
  const uint32_t stride = (width * 3 + 3) & ~3u;
  const uint32_t data_size = stride * height;
  std::vector<uint8_t> file(54 + data_size, 0);
  const auto put32 = [&file](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, data_size);
  for (int y = 0; y < height; ++y) {
    // A positive height means the rows are stored bottom first, so y 0 goes last.
    uint8_t* row = file.data() + 54 + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const toolkit::TColor c = SheetColour(x, y);
      row[3 * x] = c & 0xFF;
      row[3 * x + 1] = (c >> 8) & 0xFF;
      row[3 * x + 2] = (c >> 16) & 0xFF;
    }
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

namespace {

// The folders made by this test program, removed when it exits.
std::mutex made_dirs_mutex;
std::vector<std::string>& MadeDirs() {
  static std::vector<std::string> dirs;
  return dirs;
}

void RemoveMadeDirs() {
  std::lock_guard lock(made_dirs_mutex);
  std::error_code ignored;
  for (const std::string& dir : MadeDirs()) std::filesystem::remove_all(dir, ignored);
  MadeDirs().clear();
}

}  // namespace

std::string MakeTempDir() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/luminario-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) throw std::runtime_error("mkdtemp failed");
  std::lock_guard lock(made_dirs_mutex);
  // Calling MadeDirs first builds its static list before the handler is registered, so at exit the
  // handler runs before the list is destroyed.
  if (MadeDirs().empty()) std::atexit(RemoveMadeDirs);
  MadeDirs().push_back(dir);
  return dir;
}

std::string MakeAssetDir() {
  const std::string dir = MakeTempDir();
  WriteTestSheet(dir + "/g01.bmp");
  return dir;
}

}  // namespace testing_support
