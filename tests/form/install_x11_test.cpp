// `make install` into a staging folder (DESTDIR), then the installed game started from a folder
// that has nothing of it, as a desktop would start it; then `make uninstall` takes it all away.
// `make install` installs what the build made and builds nothing: from a tree not built it refuses.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "layout/icon_files.h"
#include "form/unit1.h"
#include "tests/support/game_process.h"
#include "tests/support/test_sheet.h"
#include "tests/support/x11_windows.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameProcess;

int Make(const std::string& target, const std::string& destdir) {
  const std::string command = "make -s -C '" LUMINARIO_SOURCE_DIR "' " + target +
                              " BUILD='" LUMINARIO_BINARY_DIR "' PREFIX=/usr/local DESTDIR='" + destdir +
                              "' >/dev/null";
  return std::system(command.c_str());
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The width and height a PNG file declares in its header.
std::array<int, 2> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  return {be32(16), be32(20)};
}

TEST(Install, TheInstalledGameStartsFromAnyFolderAndUninstallTakesItAway) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  const std::string stage = testing_support::MakeTempDir();
  ASSERT_EQ(Make("install", stage), 0);

  const fs::path prefix = fs::path(stage) / "usr/local";
  std::vector<fs::path> files{prefix / "bin/luminario",
                              prefix / "bin/luminario-sim",
                              prefix / "share/luminario/g01.bmp",
                              prefix / "share/applications/luminario.desktop",
                              prefix / "share/man/man6/luminario.6.gz",
                              prefix / "share/man/man1/luminario-sim.1.gz",
                              prefix / "share/doc/luminario-sim/trace-format.md",
                              prefix / "share/metainfo/io.github.luminario.Luminario.metainfo.xml"};
  for (int n = 1; n <= 13; ++n)
    files.push_back(prefix / "share/luminario" / ((n < 10 ? "w0" : "w") + std::to_string(n) + ".wav"));
  for (int size : icon_files::kSizes) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = prefix / "share/icons/hicolor" / square / "apps/luminario.png";
    files.push_back(icon);
    files.push_back(prefix / "share/luminario" / icon_files::FileName(size));
    EXPECT_EQ(PngSize(icon), (std::array<int, 2>{size, size})) << icon;
  }
  for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(file)) << file;

  // The desktop entry names the final place (without the staging folder) and the icon by name.
  const std::string entry = ReadText(prefix / "share/applications/luminario.desktop");
  for (const char* line : {"Name=Luminario\n", "Name[ja]=ルミナリオ\n", "Icon=luminario\n", "Categories=Game;\n",
                           "Exec=\"/usr/local/bin/luminario\" --assets \"/usr/local/share/luminario\"\n",
                           "Path=/usr/local/share/luminario\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << "in:\n" << entry;

  // Started from an empty folder, the installed game finds its data beside itself; started as the
  // desktop entry does, with --assets, likewise.
  const std::string elsewhere = testing_support::MakeTempDir();
  const std::string data = (prefix / "share/luminario").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"--assets", data}}) {
    GameProcess game(elsewhere, args, nullptr, (prefix / "bin/luminario").string());
    EXPECT_TRUE(x.WaitForViewableWindow(kMainCaption)) << game.Stderr();
    game.Signal(SIGTERM);  // closes the window like its close box
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  }

  ASSERT_EQ(Make("uninstall", stage), 0);
  for (const fs::path& file : files) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists(prefix / "share/luminario"));
  EXPECT_FALSE(fs::exists(prefix / "share/doc/luminario-sim"));
}

// From a build folder without the programs (never built, or cleaned), `make install` builds
// nothing and installs nothing: it says what is missing and to run make first.
TEST(Install, InstallsOnlyWhatWasBuiltAndNeverBuilds) {
  const std::string empty_build = testing_support::MakeTempDir();
  const std::string stage = testing_support::MakeTempDir();
  const std::string command =
      "make -s -C '" LUMINARIO_SOURCE_DIR "' install BUILD='" + empty_build + "' DESTDIR='" + stage + "' 2>&1";
  FILE* make = popen(command.c_str(), "r");
  ASSERT_NE(make, nullptr);
  std::string said;
  for (char buffer[256]; std::fgets(buffer, sizeof buffer, make) != nullptr;) said += buffer;
  EXPECT_NE(pclose(make), 0) << said;
  EXPECT_NE(said.find("not built: " + empty_build + "/luminario "), std::string::npos) << said;
  EXPECT_NE(said.find("Run make first"), std::string::npos) << said;
  EXPECT_TRUE(fs::is_empty(stage));
  EXPECT_TRUE(fs::is_empty(empty_build));
}

}  // namespace
