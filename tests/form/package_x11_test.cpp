// The two Debian packages made from this build (scripts/make-deb.sh), the game and the simulator,
// each unpacked into a folder as its root: each file in its package where Debian keeps it, the
// libraries found by the scan, a valid desktop entry and metainfo, manual pages made from the
// --help texts naming what the packages hold; and both programs started from their unpacked
// roots, the game finding its data inside its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// The paths of the regular files a package holds, from its root ("usr/...").
std::set<std::string> FilesOf(const fs::path& root) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

// The package names a Depends field lists, without their versions.
std::set<std::string> DependedOn(const std::string& depends) {
  std::set<std::string> named;
  std::istringstream items(depends);
  for (std::string item; std::getline(items >> std::ws, item, ',');) named.insert(item.substr(0, item.find(' ')));
  return named;
}

// The two packages made from this build, luminario (the game) and luminario-sim (the simulator),
// each unpacked into a folder of its own as its root.
class Package : public testing::Test {
 protected:
  struct Unpacked {
    std::string deb;
    fs::path root;
  };
  static void SetUpTestSuite() {
    const std::string out = testing_support::MakeTempDir();
    const ProgramResult made =
        Command({"bash", LUMINARIO_SOURCE_DIR "/scripts/make-deb.sh", LUMINARIO_BINARY_DIR, out});
    ASSERT_EQ(made.exit_code, 0) << made.err;
    packages_ = new std::map<std::string, Unpacked>;
    std::istringstream lines(made.out);
    for (std::string deb; std::getline(lines, deb);) {
      const std::string name = Line(Command({"dpkg-deb", "-f", deb, "Package"}));
      const fs::path root = testing_support::MakeTempDir();
      ASSERT_EQ(Command({"dpkg-deb", "-x", deb, root.string()}).exit_code, 0) << deb;
      (*packages_)[name] = {deb, root};
    }
  }
  static void TearDownTestSuite() { delete packages_; }
  void SetUp() override {
    ASSERT_TRUE(packages_ && packages_->contains("luminario") && packages_->contains("luminario-sim"));
  }
  static const fs::path& Root(const std::string& package) { return packages_->at(package).root; }
  static std::string Field(const std::string& package, const std::string& name) {
    return Line(Command({"dpkg-deb", "-f", packages_->at(package).deb, name}));
  }
  static inline std::map<std::string, Unpacked>* packages_ = nullptr;
};

// Both packages come from the source luminario at the version of this build, with Debian's
// revision after it, and say so in their names.
TEST_F(Package, BothAreOfThisVersionFromOneSource) {
  const std::string arch = Line(Command({"dpkg", "--print-architecture"}));
  const std::string version = Field("luminario", "Version");
  EXPECT_TRUE(version.starts_with(LUMINARIO_VERSION "-")) << version;
  for (const auto& [name, unpacked] : *packages_) {
    EXPECT_EQ(fs::path(unpacked.deb).filename().string(), name + "_" + version + "_" + arch + ".deb");
    EXPECT_EQ(Field(name, "Version"), version) << name;
    // Debian's changelog speaks of this version.
    const fs::path changelog = unpacked.root / "usr/share/doc" / name / "changelog.Debian.gz";
    EXPECT_EQ(Line(Command({"zcat", changelog.string()})).find("luminario (" + version + ") "), 0u) << name;
  }
  EXPECT_EQ(Field("luminario-sim", "Source"), "luminario");
  EXPECT_EQ(Field("luminario", "Section"), "games");
  EXPECT_NE(Field("luminario-sim", "Section"), "games");
}

// The game where Debian keeps a game's; the simulator where any user's and root's PATH finds it,
// with its manual page and the guide to its trace and nothing else. Every entry is under /usr,
// owned by root, and the programs carry no symbols.
TEST_F(Package, EachHoldsItsFilesWhereDebianKeepsThemOwnedByRoot) {
  std::vector<std::string> game{"usr/games/luminario",
                                "usr/share/games/luminario/g01.bmp",
                                "usr/share/applications/luminario.desktop",
                                "usr/share/metainfo/io.github.luminario.Luminario.metainfo.xml",
                                "usr/share/man/man6/luminario.6.gz",
                                "usr/share/doc/luminario/copyright",
                                "usr/share/doc/luminario/changelog.Debian.gz"};
  for (int n = 1; n <= 13; ++n)
    game.push_back("usr/share/games/luminario/" + std::string(n < 10 ? "w0" : "w") + std::to_string(n) + ".wav");
  for (int size : {16, 32, 48, 64, 128, 256})
    game.push_back("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                   "/apps/luminario.png");
  const std::set<std::string> game_files = FilesOf(Root("luminario"));
  for (const std::string& file : game) EXPECT_TRUE(game_files.contains(file)) << file;
  EXPECT_EQ(FilesOf(Root("luminario-sim")),
            (std::set<std::string>{"usr/bin/luminario-sim", "usr/share/man/man1/luminario-sim.1.gz",
                                   "usr/share/doc/luminario-sim/trace-format.md.gz",
                                   "usr/share/doc/luminario-sim/copyright",
                                   "usr/share/doc/luminario-sim/changelog.Debian.gz"}));
  // The guide is the tree's, compressed as Debian compresses documents.
  std::ifstream tree_guide(LUMINARIO_SOURCE_DIR "/docs/trace-format.md");
  std::stringstream guide;
  guide << tree_guide.rdbuf();
  EXPECT_EQ(Command({"zcat", (Root("luminario-sim") / "usr/share/doc/luminario-sim/trace-format.md.gz").string()}).out,
            guide.str());

  for (const auto& [name, unpacked] : *packages_) {
    std::istringstream lines(Command({"dpkg-deb", "-c", unpacked.deb}).out);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_NE(line.find(" root/root "), std::string::npos) << name << ": " << line;
      EXPECT_TRUE(line.find(" ./usr/") != std::string::npos || line.ends_with(" ./")) << name << ": " << line;
    }
  }
  const std::string kinds = Command({"file", "-L", (Root("luminario") / "usr/games/luminario").string(),
                                     (Root("luminario-sim") / "usr/bin/luminario-sim").string()})
                                .out;
  EXPECT_EQ(kinds.find("not stripped"), std::string::npos) << kinds;
}

// The libraries come from dpkg-shlibdeps. The game's are the display's and the sound's, with the
// fonts it finds through fontconfig; the simulator needs only the C and C++ runtime and the
// libraries of its digests and compressed outputs, so a compute node installs no display.
TEST_F(Package, EachDependsOnTheLibrariesItsProgramsUse) {
  const std::string game = Field("luminario", "Depends");
  for (const char* package : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libcairo2",
                              "libfontconfig1", "libx11-6", "fonts-liberation2", "fonts-ipafont-gothic"})
    EXPECT_TRUE(DependedOn(game).contains(package)) << package << " in: " << game;

  const std::string sim = Field("luminario-sim", "Depends");
  for (const char* package : {"libc6", "libstdc++6", "libssl3", "libzstd1", "zlib1g"})
    EXPECT_TRUE(DependedOn(sim).contains(package)) << package << " in: " << sim;
  const std::set<std::string> allowed{"libc6", "libgcc-s1", "libstdc++6", "libssl3", "libzstd1", "zlib1g"};
  // A build with the sanitizers links their runtimes too.
#ifdef __SANITIZE_ADDRESS__
  constexpr bool kSanitized = true;
#else
  constexpr bool kSanitized = false;
#endif
  for (const std::string& package : DependedOn(sim))
    EXPECT_TRUE(allowed.contains(package) ||
                (kSanitized && (package.starts_with("libasan") || package.starts_with("libubsan"))))
        << package << " in: " << sim;
}

TEST_F(Package, DesktopEntryAndMetainfoAreValid) {
  const fs::path entry = Root("luminario") / "usr/share/applications/luminario.desktop";
  const ProgramResult desktop = Command({"desktop-file-validate", entry.string()});
  EXPECT_EQ(desktop.exit_code, 0) << desktop.out << desktop.err;
  const ProgramResult metainfo =
      Command({"appstreamcli", "validate", "--no-net",
               (Root("luminario") / "usr/share/metainfo/io.github.luminario.Luminario.metainfo.xml").string()});
  EXPECT_EQ(metainfo.exit_code, 0) << metainfo.out << metainfo.err;
  const std::string exec = R"(Exec="/usr/games/luminario" --assets "/usr/share/games/luminario")";
  EXPECT_EQ(Command({"grep", "-qxF", exec, entry.string()}).exit_code, 0) << exec;
}

// Each program with its manual page in its package: the game's in section 6, the simulator's, a
// command like any other, in section 1.
struct Program {
  const char* package;
  const char* path;  // the program, from the package's root
  const char* page;  // its manual page, likewise
};
constexpr Program kGame{"luminario", "usr/games/luminario", "usr/share/man/man6/luminario.6.gz"};
constexpr Program kSimulator{"luminario-sim", "usr/bin/luminario-sim", "usr/share/man/man1/luminario-sim.1.gz"};

// A manual page as man shows it, in plain ASCII on wide lines.
std::string ShownPage(const fs::path& page) {
  const ProgramResult shown =
      RunProgram({"man", "-l", page.string()}, {.env = {{"LC_ALL", "C"}, {"MANWIDTH", "200"}, {"MANPAGER", "cat"}}});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  return shown.out;
}

// The lines of a shown page's section, from its heading to the next.
std::string Section(const std::string& page, const std::string& heading) {
  const size_t start = page.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  const std::regex next_heading("\n[A-Z]");
  std::smatch end;
  const auto from = page.begin() + static_cast<std::ptrdiff_t>(start + heading.size() + 1);
  return std::regex_search(from, page.end(), end, next_heading) ? std::string(from, end[0].first)
                                                                : std::string(from, page.end());
}

// Each manual page is the program's --help: every option the help names, the page names too.
TEST_F(Package, ManualPagesNameEveryOptionOfTheHelp) {
  for (const Program& program : {kGame, kSimulator}) {
    const ProgramResult help = Command({(Root(program.package) / program.path).string(), "--help"});
    ASSERT_EQ(help.exit_code, 0) << program.package;
    const std::string shown = ShownPage(Root(program.package) / program.page);
    EXPECT_NE(shown.find(std::string(program.package) + " - "), std::string::npos) << shown;
    const std::set<std::string> in_help = LongOptions(help.out);
    EXPECT_FALSE(in_help.empty()) << help.out;
    for (const std::string& option : in_help)
      EXPECT_TRUE(LongOptions(shown).contains(option)) << program.package << ": " << option << " not in\n" << shown;
  }
}

// What a page's FILES names under /usr is in its package: the game's data folder, the guide to the
// simulator's trace (which the simulator's own help names by its place in the source tree only).
// The game's page names the file that remembers its player.
TEST_F(Package, ManualPagesNameUnderFilesWhatThePackagesHold) {
  const std::regex installed_path("/usr/[A-Za-z0-9_./-]*[A-Za-z0-9_]");
  for (const auto& [program, named] : {std::pair{kGame, "/usr/share/games/luminario"},
                                       std::pair{kSimulator, "/usr/share/doc/luminario-sim/trace-format.md.gz"}}) {
    const std::string shown = ShownPage(Root(program.package) / program.page);
    const std::string files = Section(shown, "FILES");
    EXPECT_NE(files.find(named), std::string::npos) << program.package << ":\n" << shown;
    for (auto it = std::sregex_iterator(files.begin(), files.end(), installed_path); it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(fs::exists(Root(program.package) / it->str().substr(1))) << program.package << ": " << it->str();
    EXPECT_EQ(shown.find("docs/"), std::string::npos) << program.package << ":\n" << shown;
  }
  const std::string game_files = Section(ShownPage(Root("luminario") / kGame.page), "FILES");
  EXPECT_NE(game_files.find("/luminario/player.txt"), std::string::npos) << game_files;
}

TEST_F(Package, TheSimulatorPlaysFromTheUnpackedRoot) {
  const ProgramResult played =
      Command({(Root("luminario-sim") / kSimulator.path).string(), "--games", "3000", "--no-progress"},
              testing_support::MakeTempDir());
  EXPECT_EQ(played.exit_code, 0) << played.err;
  EXPECT_NE(played.out.find("3000"), std::string::npos) << played.out;
}

// Started from a folder that has nothing of it, the game finds its data in the unpacked root's
// /usr/share/games/luminario, beside its own /usr/games.
TEST_F(Package, TheGameStartsFromTheUnpackedRootOnItsData) {
  testing_support::XConnection x;
  ASSERT_TRUE(x.Ok()) << "no X display";
  testing_support::GameProcess game(testing_support::MakeTempDir(), {}, nullptr,
                                    (Root("luminario") / kGame.path).string());
  EXPECT_TRUE(x.WaitForViewableWindow(kMainCaption)) << game.Stderr();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
}

}  // namespace
