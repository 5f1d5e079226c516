// The Debian package made from this build (scripts/make-deb.sh), unpacked into a folder as its
// root: the files where Debian keeps a game's, the libraries found by the scan, a valid desktop
// entry and metainfo, manual pages made from the --help texts; and both programs started from the
// unpacked root, the game finding its data inside it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "form/unit1.h"
#include "tests/support/game_process.h"
#include "tests/support/program_run.h"
#include "tests/support/test_sheet.h"
#include "tests/support/x11_windows.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::RunProgram;

// A command run in the C locale (so that its messages and manual pages are plain ASCII).
ProgramResult Command(const std::vector<std::string>& args, const std::string& dir = {}) {
  return RunProgram(args, {.dir = dir, .env = {{"LC_ALL", "C"}}});
}

// A command's output without the line end.
std::string Line(const ProgramResult& result) { return result.out.substr(0, result.out.find('\n')); }

// Every "--option" a text names.
std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> options;
  const std::regex option("--[a-z][a-z-]*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

class Package : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string out = testing_support::MakeTempDir();
    const ProgramResult made =
        Command({"bash", LUMINARIO_SOURCE_DIR "/scripts/make-deb.sh", LUMINARIO_BINARY_DIR, out});
    ASSERT_EQ(made.exit_code, 0) << made.err;
    deb_ = new std::string(Line(made));
    root_ = new fs::path(testing_support::MakeTempDir());
    ASSERT_EQ(Command({"dpkg-deb", "-x", *deb_, root_->string()}).exit_code, 0);
  }
  static void TearDownTestSuite() {
    delete deb_;
    delete root_;
  }
  static std::string Field(const std::string& name) { return Line(Command({"dpkg-deb", "-f", *deb_, name})); }
  static inline std::string* deb_ = nullptr;
  static inline fs::path* root_ = nullptr;
};

TEST_F(Package, HoldsEveryFileWhereDebianKeepsAGamesOwnedByRoot) {
  ASSERT_TRUE(deb_ && root_);
  EXPECT_EQ(fs::path(*deb_).filename().string(),
            "luminario_" LUMINARIO_VERSION "-1_" + Line(Command({"dpkg", "--print-architecture"})) + ".deb");
  EXPECT_EQ(Field("Version"), LUMINARIO_VERSION "-1");
  EXPECT_EQ(Field("Section"), "games");
  // Debian's changelog speaks of this version.
  const fs::path changelog = *root_ / "usr/share/doc/luminario/changelog.Debian.gz";
  EXPECT_EQ(Line(Command({"zcat", changelog.string()})).find("luminario (" LUMINARIO_VERSION "-1) "), 0u);

  std::vector<std::string> files{"usr/games/luminario",
                                 "usr/games/luminario-sim",
                                 "usr/share/games/luminario/g01.bmp",
                                 "usr/share/applications/luminario.desktop",
                                 "usr/share/metainfo/io.github.luminario.Luminario.metainfo.xml",
                                 "usr/share/man/man6/luminario.6.gz",
                                 "usr/share/man/man6/luminario-sim.6.gz",
                                 "usr/share/doc/luminario/copyright",
                                 "usr/share/doc/luminario/changelog.Debian.gz"};
  for (int n = 1; n <= 13; ++n)
    files.push_back("usr/share/games/luminario/" + std::string(n < 10 ? "w0" : "w") + std::to_string(n) + ".wav");
  for (int size : {16, 32, 48, 64, 128, 256})
    files.push_back("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/luminario.png");
  for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(*root_ / file)) << file;

  // Nothing outside /usr, every entry owned by root.
  const std::string listing = Command({"dpkg-deb", "-c", *deb_}).out;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
    EXPECT_TRUE(line.find(" ./usr/") != std::string::npos || line.ends_with(" ./")) << line;
  }
  // The programs carry no symbols.
  const std::string kinds =
      Command({"file", "-L", (*root_ / "usr/games/luminario").string(), (*root_ / "usr/games/luminario-sim").string()})
          .out;
  EXPECT_EQ(kinds.find("not stripped"), std::string::npos) << kinds;
}

TEST_F(Package, DependsOnTheLibrariesTheScanFoundAndOnTheFonts) {
  ASSERT_TRUE(deb_ && root_);
  const std::string depends = Field("Depends");
  std::set<std::string> named;
  std::istringstream items(depends);
  for (std::string item; std::getline(items >> std::ws, item, ',');) named.insert(item.substr(0, item.find(' ')));
  for (const char* package : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libcairo2",
                              "libfontconfig1", "libx11-6", "fonts-liberation2", "fonts-ipafont-gothic"})
    EXPECT_TRUE(named.contains(package)) << package << " in: " << depends;
}

TEST_F(Package, DesktopEntryAndMetainfoAreValid) {
  ASSERT_TRUE(deb_ && root_);
  const fs::path entry = *root_ / "usr/share/applications/luminario.desktop";
  const ProgramResult desktop = Command({"desktop-file-validate", entry.string()});
  EXPECT_EQ(desktop.exit_code, 0) << desktop.out << desktop.err;
  const ProgramResult metainfo =
      Command({"appstreamcli", "validate", "--no-net",
               (*root_ / "usr/share/metainfo/io.github.luminario.Luminario.metainfo.xml").string()});
  EXPECT_EQ(metainfo.exit_code, 0) << metainfo.out << metainfo.err;
  const std::string exec = R"(Exec="/usr/games/luminario" --assets "/usr/share/games/luminario")";
  EXPECT_EQ(Command({"grep", "-qxF", exec, entry.string()}).exit_code, 0) << exec;
}

// Each manual page is the program's --help: every option the help names, the page names too.
TEST_F(Package, ManualPagesNameEveryOptionOfTheHelp) {
  ASSERT_TRUE(deb_ && root_);
  for (const char* program : {"luminario", "luminario-sim"}) {
    const ProgramResult help = Command({(*root_ / "usr/games" / program).string(), "--help"});
    ASSERT_EQ(help.exit_code, 0) << program;
    const fs::path page = *root_ / "usr/share/man/man6" / (std::string(program) + ".6.gz");
    const ProgramResult shown =
        RunProgram({"man", "-l", page.string()}, {.env = {{"LC_ALL", "C"}, {"MANWIDTH", "200"}, {"MANPAGER", "cat"}}});
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    EXPECT_NE(shown.out.find(std::string(program) + " - "), std::string::npos) << shown.out;
    const std::set<std::string> in_help = LongOptions(help.out);
    EXPECT_FALSE(in_help.empty()) << help.out;
    for (const std::string& option : in_help)
      EXPECT_TRUE(LongOptions(shown.out).contains(option)) << program << ": " << option << " not in\n" << shown.out;
  }
}

TEST_F(Package, TheSimulatorPlaysFromTheUnpackedRoot) {
  ASSERT_TRUE(deb_ && root_);
  const ProgramResult played =
      Command({(*root_ / "usr/games/luminario-sim").string(), "--games", "3000", "--no-progress"},
              testing_support::MakeTempDir());
  EXPECT_EQ(played.exit_code, 0) << played.err;
  EXPECT_NE(played.out.find("3000"), std::string::npos) << played.out;
}

// Started from a folder that has nothing of it, the game finds its data in the unpacked root's
// /usr/share/games/luminario, beside its own /usr/games.
TEST_F(Package, TheGameStartsFromTheUnpackedRootOnItsData) {
  ASSERT_TRUE(deb_ && root_);
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  testing_support::GameProcess game(testing_support::MakeTempDir(), {}, nullptr,
                                    (*root_ / "usr/games/luminario").string());
  EXPECT_TRUE(x.WaitForViewableWindow(kMainCaption)) << game.Stderr();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
}

}  // namespace
