// The window's icons read from the assets folder: each file is used only when it is a PNG picture
// no larger than the icon its name gives; anything else under an icon's name is left out with the
// reason, without blocking on it, without decoding a picture too large for it, and the rest are
// used. Missing icons are no fault.
#include "app/window_icons.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "layout/icon_files.h"
#include "tests/support/test_sheet.h"

namespace {

// A PNG of the given size, every pixel half-transparent red.
void WritePng(const std::string& path, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

// The start of a PNG that declares width x height, and nothing of its pixels.
void WritePngHeader(const std::string& path, uint32_t width, uint32_t height) {
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA; a CRC that is never checked
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(WindowIcons, EveryIconFileIsReadSmallestFirst) {
  const std::string dir = testing_support::MakeTempDir();
  for (int size : icon_files::kSizes) WritePng(dir + "/" + icon_files::FileName(size), size, size);
  const WindowIcons loaded = LoadWindowIcons(dir);
  EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
  ASSERT_EQ(loaded.icons.size(), icon_files::kSizes.size());
  for (size_t i = 0; i < loaded.icons.size(); ++i) {
    EXPECT_EQ(loaded.icons[i].width, icon_files::kSizes[i]);
    EXPECT_EQ(loaded.icons[i].height, icon_files::kSizes[i]);
  }
  // Straight (not premultiplied) colour: full red at half alpha.
  EXPECT_EQ(loaded.icons[0].argb[0] >> 24, 0x80u);
  EXPECT_EQ(loaded.icons[0].argb[0] & 0xFFFFFF, 0xFF0000u);
  EXPECT_TRUE(LoadWindowIcons(testing_support::MakeTempDir()).problems.empty()) << "no icons at all";
}

TEST(WindowIcons, WhatIsNoUsableIconIsLeftOutWithTheReason) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* problem;
  };
  const Case cases[] = {
      // Too large for an X request: sent, it would end the program with BadLength.
      {"2048 x 2048", [](const std::string& path) { WritePng(path, 2048, 2048); }, "2048 x 2048"},
      {"wider than its name", [](const std::string& path) { WritePng(path, 17, 16); }, "17 x 16"},
      // Refused by its header alone: decoding it would take a quarter of a gigabyte.
      {"8192 x 8192", [](const std::string& path) { WritePngHeader(path, 8192, 8192); }, "8192 x 8192"},
      {"empty by its header", [](const std::string& path) { WritePngHeader(path, 0, 16); }, "0 x 16"},
      // Nothing ever writes to the pipe: reading it as a file would wait for ever.
      {"a pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
      {"a folder", [](const std::string& path) { mkdir(path.c_str(), 0700); }, "folder"},
      {"a link to itself", [](const std::string& path) { symlink(path.c_str(), path.c_str()); },
       "Too many levels of symbolic links"},
      {"not a PNG", [](const std::string& path) { std::ofstream(path) << "GIF89a, not a PNG at all"; }, "not a PNG"},
      {"pixels cut off",
       [](const std::string& path) {
         WritePng(path, 16, 16);
         if (truncate(path.c_str(), 60) != 0) std::perror("truncate");
       },
       "not a PNG"},
      {"far bigger than an icon",
       [](const std::string& path) {
         WritePng(path, 16, 16);
         if (truncate(path.c_str(), 64 << 20) != 0) std::perror("truncate");
       },
       "far bigger"},
  };
  alarm(60);  // a regression that blocks ends the tests rather than hanging them
  for (const Case& c : cases) {
    const std::string dir = testing_support::MakeTempDir();
    const std::string path = dir + "/" + icon_files::FileName(16);
    c.make(path);
    WritePng(dir + "/" + icon_files::FileName(32), 32, 32);
    const WindowIcons loaded = LoadWindowIcons(dir);
    ASSERT_EQ(loaded.icons.size(), 1u) << c.what << ": the good icon is used, the other is not";
    EXPECT_EQ(loaded.icons[0].width, 32) << c.what;
    ASSERT_EQ(loaded.problems.size(), 1u) << c.what;
    EXPECT_NE(loaded.problems[0].find(path + ": "), std::string::npos) << c.what << ": " << loaded.problems[0];
    EXPECT_NE(loaded.problems[0].find(c.problem), std::string::npos) << c.what << ": " << loaded.problems[0];
  }
  alarm(0);
}

}  // namespace
