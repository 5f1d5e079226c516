// The file that keeps the player's settings and records: what its lines may say, how a broken or
// hostile file is read (defaults, never a hang or a crash), and how it is written (whole or not at all).
#include "app/player_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/user_data_folder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_sheet.h"

namespace {

using testing_support::ScopedEnv;

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PlayerFile, KeepsWhatItCanReadAndLeavesOutTheRest) {
  constexpr char kNul[] = "skip=\0"
                          "5\nspeed=6";
  struct Case {
    std::string text;
    std::optional<double> scale;
    std::optional<int> speed, skip;
    PlayerRecords records;
  };
  const Case cases[] = {
      {"scale=2\nspeed=5\nskip=3\nbest_credit=1234\nlongest_run=4567\nbig_bonuses=12\nreg_bonuses=8\n",
       2,
       5,
       3,
       {1234, 4567, 12, 8}},
      {"", {}, {}, {}, {}},
      {"  speed = 0 \r\n# skip=4\nskip=10", {}, 0, 10, {}},
      {"speed=100\nskip=11\nscale=0\nscale=65", {}, {}, {}, {}},  // out of range: defaults
      {"speed=-1\nskip=+3\nscale=1e1\nbest_credit=1e3\nlongest_run=0x10", {}, {}, {}, {}},
      // A scale may be a fraction, written with a point whatever the locale.
      {"scale=1.5", 1.5, {}, {}, {}},
      {"scale = 1.25 ", 1.25, {}, {}, {}},
      {"scale=2.", {}, {}, {}, {}},
      {"scale=1,5", {}, {}, {}, {}},
      {"scale=.5", {}, {}, {}, {}},
      {"scale=0.75", {}, {}, {}, {}},  // below 1
      {"scale=64.5", {}, {}, {}, {}},
      {"best_credit=1000000000\nbig_bonuses=99999999999999999999\nreg_bonuses=999999999",
       {},
       {},
       {},
       {0, 0, 0, 999999999}},
      {"speed\n=4\nspeed:4\nSPEED=4\nspeed=4=4\nfavourite=7", {}, {}, {}, {}},
      {"speed=3\nspeed=4", {}, 4, {}, {}},  // the last line wins
      {std::string(kNul, sizeof kNul - 1), {}, 6, {}, {}},
      {"\xff\xfe garbage\nskip=2", {}, {}, 2, {}},
      // A byte order mark an editor put first hides nothing of the first line.
      {"\xef\xbb\xbfspeed=4\nskip=2", {}, 4, 2, {}},
      {"\xef\xbb\xbf\xef\xbb\xbfspeed=4", {}, {}, {}, {}},  // only one
  };
  for (const Case& c : cases) {
    const PlayerFile file = ParsePlayerFile(c.text);
    EXPECT_EQ(file.scale, c.scale) << c.text;
    EXPECT_EQ(file.speed, c.speed) << c.text;
    EXPECT_EQ(file.skip, c.skip) << c.text;
    EXPECT_EQ(file.records.best_credit, c.records.best_credit) << c.text;
    EXPECT_EQ(file.records.longest_run, c.records.longest_run) << c.text;
    EXPECT_EQ(file.records.big_bonuses, c.records.big_bonuses) << c.text;
    EXPECT_EQ(file.records.reg_bonuses, c.records.reg_bonuses) << c.text;
  }
  // What the game writes, it reads back the same.
  const PlayerFile written = ParsePlayerFile(cases[0].text);
  const PlayerFile again = ParsePlayerFile(PlayerFileText(written));
  EXPECT_EQ(PlayerFileText(again), PlayerFileText(written));
  EXPECT_EQ(again.scale, 2);
  EXPECT_EQ(again.records.reg_bonuses, 8);
  // A whole scale is written as older versions wrote it; a fraction as the player wrote it.
  EXPECT_NE(PlayerFileText(written).find("\nscale=2\n"), std::string::npos) << PlayerFileText(written);
  PlayerFile fraction;
  fraction.scale = 1.5;
  EXPECT_NE(PlayerFileText(fraction).find("\nscale=1.5\n"), std::string::npos) << PlayerFileText(fraction);
  EXPECT_EQ(ParsePlayerFile(PlayerFileText(fraction)).scale, 1.5);
}

TEST(PlayerFile, ABrokenOrHostileFileMeansDefaultsAndIsLeftAloneUnlessItCouldBeRead) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    bool replaceable;
    const char* problem;  // part of it; "" for none
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}, true, ""},
      {"garbage", [](const std::string& path) { std::ofstream(path) << "\x01\x02\xff speed=abc\n\n="; }, true, ""},
      {"a folder", [](const std::string& path) { mkdir(path.c_str(), 0700); }, false, "folder"},
      // Nothing ever writes to the pipe: a game that opened it blocking would hang.
      {"a pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, false, "not a regular file"},
      {"a link to itself", [](const std::string& path) { symlink(path.c_str(), path.c_str()); }, false,
       "cannot be opened"},
      // A gigabyte of nothing (sparse: no disk is used) is not read.
      {"far too big",
       [](const std::string& path) {
         std::ofstream(path) << "speed=5\n";
         if (truncate(path.c_str(), 1LL << 30) != 0) std::perror("truncate");
       },
       false, "far larger"},
  };
  for (const Case& c : cases) {
    const std::string path = testing_support::MakeTempDir() + "/player.txt";
    c.make(path);
    const LoadedPlayerFile loaded = LoadPlayerFile(path);
    EXPECT_EQ(loaded.replaceable, c.replaceable) << c.what;
    EXPECT_FALSE(loaded.file.speed) << c.what;
    EXPECT_EQ(loaded.file.records.best_credit, 0) << c.what;
    if (*c.problem == '\0') {
      EXPECT_EQ(loaded.problem, "") << c.what;
    } else {
      EXPECT_NE(loaded.problem.find(path), std::string::npos) << c.what << ": " << loaded.problem;
      EXPECT_NE(loaded.problem.find(c.problem), std::string::npos) << c.what << ": " << loaded.problem;
    }
  }
}

TEST(PlayerFile, IsWrittenWholeIntoFoldersItMakesAndNeverCut) {
  const std::string home = testing_support::MakeTempDir();
  const std::filesystem::path path = std::filesystem::path(home) / "deep" / "luminario" / "player.txt";
  PlayerFile file;
  file.speed = 9;
  file.records.longest_run = 77;
  ASSERT_EQ(SavePlayerFile(path, {}, file), "");
  EXPECT_EQ(Read(path), PlayerFileText(file));
  struct stat info {};
  ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "a data folder the game makes is its owner's alone";
  file.speed = 3;
  ASSERT_EQ(SavePlayerFile(path, {}, file), "");
  EXPECT_EQ(LoadPlayerFile(path).file.speed, 3);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1)
      << "no temporary file is left beside it";

  // A folder where the file should be, or a file where its folder should be: a reason, no change.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_NE(SavePlayerFile(path, {}, file).find(path.string()), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
  const std::filesystem::path blocked = std::filesystem::path(home) / "file" / "luminario" / "player.txt";
  std::ofstream(std::filesystem::path(home) / "file") << "not a folder";
  EXPECT_NE(SavePlayerFile(blocked, {}, file), "");
  EXPECT_EQ(Read(std::filesystem::path(home) / "file"), "not a folder");
}

// Two copies of the game (on two displays) started from the same file; the one that closes last
// keeps the other's records too: the better best credit and longest run, the bonuses of both, and
// a setting that only one of them changed.
TEST(PlayerFile, TheCopyThatSavesLastKeepsTheBestOfBoth) {
  struct Case {
    const char* what;
    PlayerFile loaded, saved, now, kept;
  };
  const auto file = [](std::optional<int> speed, std::optional<int> skip, PlayerRecords records) {
    PlayerFile f;
    f.speed = speed;
    f.skip = skip;
    f.records = records;
    return f;
  };
  const Case cases[] = {
      {"the other reached more", file(2, 7, {100, 5, 1, 1}), file(2, 7, {363, 12, 3, 1}), file(2, 7, {150, 6, 2, 2}),
       file(2, 7, {363, 12, 4, 2})},
      {"this one reached more", file(2, 7, {}), file(2, 7, {200, 4, 0, 1}), file(2, 7, {300, 9, 0, 0}),
       file(2, 7, {300, 9, 0, 1})},
      {"a setting each", file(2, 7, {}), file(5, 7, {}), file(2, 3, {}), file(5, 3, {})},
      {"the same setting: this one's", file(2, 7, {}), file(5, 7, {}), file(9, 7, {}), file(9, 7, {})},
      {"totals stop at the largest", file({}, {}, {0, 0, kMaxRecord - 1, 0}), file({}, {}, {0, 0, kMaxRecord, 0}),
       file({}, {}, {0, 0, kMaxRecord, 0}), file({}, {}, {0, 0, kMaxRecord, 0})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerFileText(MergedPlayerFile(c.loaded, c.saved, c.now)), PlayerFileText(c.kept)) << c.what;
  // A fractional scale this copy chose is kept whole, not cut to a whole number.
  PlayerFile scaled = file(2, 7, {});
  scaled.scale = 1.5;
  EXPECT_EQ(PlayerFileText(MergedPlayerFile(file(2, 7, {}), file(2, 7, {}), scaled)), PlayerFileText(scaled));

  // Saving reads the file again: what the other copy saved meanwhile stays.
  const std::filesystem::path path = std::filesystem::path(testing_support::MakeTempDir()) / "player.txt";
  const PlayerFile loaded = file(2, 7, {});
  std::ofstream(path) << "speed=2\nskip=7\nbest_credit=363\nlongest_run=12\nbig_bonuses=1\n";
  ASSERT_EQ(SavePlayerFile(path, loaded, file(2, 7, {50, 3, 1, 0})), "");
  EXPECT_EQ(Read(path), PlayerFileText(file(2, 7, {363, 12, 2, 0})));
  // A file gone meanwhile: this copy's records, counted from what it started with.
  std::filesystem::remove(path);
  ASSERT_EQ(SavePlayerFile(path, file(2, 7, {10, 2, 4, 4}), file(2, 7, {50, 3, 5, 4})), "");
  EXPECT_EQ(Read(path), PlayerFileText(file(2, 7, {50, 3, 5, 4})));
  // One that can no longer be read is left alone, with the reason.
  std::filesystem::remove(path);
  mkfifo(path.c_str(), 0600);
  EXPECT_NE(SavePlayerFile(path, loaded, loaded).find("not a regular file"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST(PlayerFile, LivesInTheUsersDataFolder) {
  struct Case {
    const char* data_home;  // nullptr: not set
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/luminario"},
      {nullptr, "/home/p", "/home/p/.local/share/luminario"},
      {"", "/home/p", "/home/p/.local/share/luminario"},
      {"relative/data", "/home/p", "/home/p/.local/share/luminario"},  // ignored, as the rules ask
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home ? c.data_home : "");
    ScopedEnv home("HOME", c.home ? c.home : "");
    if (!c.data_home) unsetenv("XDG_DATA_HOME");
    if (!c.home) unsetenv("HOME");
    EXPECT_EQ(platform::UserDataFolder().string(), c.folder) << (c.data_home ? c.data_home : "(unset)");
    EXPECT_EQ(PlayerFilePath().string(), *c.folder ? std::string(c.folder) + "/player.txt" : "");
  }
}

}  // namespace
