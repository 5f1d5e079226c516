// The lock that marks a running copy: one holder per user and display, gone with its holder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/single_instance.h"

namespace {

// The lock's places inside a private test folder, so that tests never meet a real copy's lock.
class Lock : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the finished name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/luminario-lock-test-XXXXXX";
    root_ = mkdtemp(pattern);
    places_.shared_dir = root_;
    places_.cache_dir = root_ + "/home/.cache";
    // Only the path is worked out here. The folder itself is left for the lock to make, so the
    // test of its mode sees what the lock chose.
    own_ = root_ + "/luminario-" + std::to_string(getuid());
    setenv("DISPLAY", ":42.0", 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string root_, own_;
  platform::LockPlaces places_;
};

TEST_F(Lock, OnlyTheFirstHolderIsFirstUntilItGoes) {
  // Held through a pointer so that reset() can end the first holder in the middle of the test.
  auto first = std::make_unique<platform::SingleInstance>("HogeHoge", places_);
  EXPECT_TRUE(first->IsFirst());
  // This copy is a temporary and is gone by the end of the statement, so it cannot be what the
  // later check meets.
  EXPECT_FALSE(platform::SingleInstance("HogeHoge", places_).IsFirst());
  first.reset();
  EXPECT_TRUE(platform::SingleInstance("HogeHoge", places_).IsFirst());
}

TEST_F(Lock, IsPrivateToTheUserAndTheDisplay) {
  platform::SingleInstance first("HogeHoge", places_);
  ASSERT_TRUE(first.IsFirst());
  // SetUp's ":42.0" becomes "local-42": a display without a host is named local, and the screen
  // number is dropped.
  const std::string path = own_ + "/HogeHoge-local-42.lock";
  EXPECT_EQ(first.LockPath(), path);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, getuid());
  // lstat looks at the name itself; stat would follow a link and report the mode of the folder
  // behind it.
  ASSERT_EQ(lstat(own_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's folder in the shared one";
  // The first copy still holds the lock for display 42, so being first here shows that the new
  // DISPLAY leads to another lock.
  setenv("DISPLAY", ":43", 1);
  EXPECT_TRUE(platform::SingleInstance("HogeHoge", places_).IsFirst()) << "another display";
}

// A place spoiled when the first copy starts and mended when the next one does: the copies still
// meet, in the place both could have.
TEST_F(Lock, ACopyThatFindsAPlaceTheFirstCouldNotHaveStillFindsTheLock) {
  ASSERT_EQ(mkdir(own_.c_str(), 0700), 0);
  // The umask can take bits away from mkdir's mode but not from chmod's, so the open mode is set
  // in a second step.
  chmod(own_.c_str(), 0777);
  platform::SingleInstance first("HogeHoge", places_);
  ASSERT_TRUE(first.IsFirst());
  chmod(own_.c_str(), 0700);
  // The user's folder is usable by now, yet a copy that settled for it at once would miss the lock
  // held elsewhere and count itself first as well.
  platform::SingleInstance second("HogeHoge", places_);
  EXPECT_FALSE(second.IsFirst());
  EXPECT_EQ(second.LockPath(), first.LockPath());
}

// Two copies of one user on one display, started from different environments (a desktop's
// launcher and a terminal, say), find the same lock: where it is kept follows from the user and
// the display alone.
TEST(LockPlace, TheSameWhateverTheEnvironmentOfTheCopy) {
  // A display of this test alone, so that other tests running at the same time never meet it.
  setenv("DISPLAY", (":" + std::to_string(100000 + getpid())).c_str(), 1);
  char pattern[] = "/tmp/luminario-environment-test-XXXXXX";
  const std::string private_dir = mkdtemp(pattern);
  // Copied into a string because later setenv calls may change or free what getenv returned.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  struct Environment {
    const char* what;
    void (*apply)(const std::string& private_dir);
  };
  const Environment environments[] = {
      {"a runtime folder", [](const std::string& dir) { setenv("XDG_RUNTIME_DIR", dir.c_str(), 1); }},
      {"no runtime folder", [](const std::string&) { unsetenv("XDG_RUNTIME_DIR"); }},
      {"another home", [](const std::string& dir) { setenv("HOME", (dir + "/home").c_str(), 1); }},
      {"another cache", [](const std::string& dir) { setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1); }},
      {"another temporary folder", [](const std::string& dir) { setenv("TMPDIR", dir.c_str(), 1); }},
  };
  // All 25 ordered pairs are tried, a change paired with itself included, since the order decides
  // which copy makes the lock.
  for (const Environment& first_copy : environments) {
    for (const Environment& next_copy : environments) {
      first_copy.apply(private_dir);
      auto first = std::make_unique<platform::SingleInstance>("HogeHoge");
      ASSERT_TRUE(first->IsFirst()) << first_copy.what;
      // Applied on top of the first copy's change, which is not undone until the pair is finished.
      next_copy.apply(private_dir);
      EXPECT_FALSE(platform::SingleInstance("HogeHoge").IsFirst()) << first_copy.what << ", then " << next_copy.what;
      // Let go before the next round, whose first copy must find the lock free.
      first.reset();
      setenv("HOME", home.c_str(), 1);
      unsetenv("XDG_RUNTIME_DIR");
      unsetenv("XDG_CACHE_HOME");
      unsetenv("TMPDIR");
    }
  }
  // Taken once more, with the variables put back, only to learn the path of the lock file to be
  // removed.
  const platform::SingleInstance last("HogeHoge");
  const std::string lock_name = std::filesystem::path(last.LockPath()).filename().string();
  unlink(last.LockPath().c_str());
  // The lock has the same file name in the cache folder. If none was made there, unlink fails and
  // nothing is lost.
  unlink((platform::LockPlaces::ForThisUser().cache_dir + "/luminario/" + lock_name).c_str());
  std::filesystem::remove_all(private_dir);
}

TEST(DisplayServer, EverySpellingOfOneServerIsOneKey) {
  // One byte less than the array is offered, so the last one stays zero and the name is terminated
  // even when cut short.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  for (const std::string& spelling :
       std::vector<std::string>{":97", ":97.0", ":97.3", "unix:97", "unix:97.0", "unix/:97", "localhost:97",
                                "127.0.0.1:97.0", ":097", std::string(host) + ":97"})
    EXPECT_EQ(platform::DisplayServerKey(spelling), platform::DisplayServerKey(":97")) << spelling;
  // ":9" is the beginning of ":97", so a key compared or cut by prefix would be caught here.
  for (const char* other : {":98", ":9", "otherhost:97", "tcp/otherhost:97.0"})
    EXPECT_NE(platform::DisplayServerKey(other), platform::DisplayServerKey(":97")) << other;
  EXPECT_EQ(platform::DisplayServerKey("otherhost:97.0"), platform::DisplayServerKey("otherhost:97"));
}

TEST_F(Lock, TwoSpellingsOfOneDisplayShareTheLock) {
  setenv("DISPLAY", ":97", 1);
  platform::SingleInstance first("HogeHoge", places_);
  ASSERT_TRUE(first.IsFirst());
  for (const char* spelling : {":97.0", "unix:97", "localhost:97.0"}) {
    setenv("DISPLAY", spelling, 1);
    EXPECT_FALSE(platform::SingleInstance("HogeHoge", places_).IsFirst()) << spelling;
  }
}

// Places for the lock inside a test folder: a shared folder where the user's private folder is
// made, and a cache folder.
class LockFallback : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/luminario-places-test-XXXXXX";
    root_ = mkdtemp(pattern);
    // mkdtemp makes the folder with mode 0700; this lets other users reach the shared folder below
    // it.
    chmod(root_.c_str(), 0755);
    places_.shared_dir = root_ + "/shared";
    places_.cache_dir = root_ + "/home/.cache";
    std::filesystem::create_directories(places_.shared_dir);
    own_ = places_.shared_dir + "/luminario-" + std::to_string(getuid());
    setenv("DISPLAY", ":42", 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string root_, own_;
  platform::LockPlaces places_;
};

TEST_F(LockFallback, AnUnusableFirstPlaceFallsBackToTheUsersCache) {
  struct Case {
    const char* what;
    void (*spoil)(const std::string& own);
  };
  const Case cases[] = {
      {"another user's folder",
       [](const std::string& own) {
         // The mode is the right one, so when chown succeeds the owner alone is what spoils the
         // folder.
         mkdir(own.c_str(), 0700);
         // Not run as root: a folder open to others stands in for it.
         if (chown(own.c_str(), 65534, 65534) != 0) chmod(own.c_str(), 0777);
       }},
      {"a folder others can enter",
       [](const std::string& own) {
         mkdir(own.c_str(), 0700);
         chmod(own.c_str(), 0777);
       }},
      {"a link to a private folder",
       [](const std::string& own) {
         mkdir((own + "-real").c_str(), 0700);
         // Behind the link stands a folder that would pass, so it is refused only if the link
         // itself is looked at.
         symlink((own + "-real").c_str(), own.c_str());
       }},
      {"a pipe", [](const std::string& own) { mkfifo(own.c_str(), 0600); }},
      {"a lock file that is a pipe",
       [](const std::string& own) {
         // The folder is in order here, so the refusal has to come from the lock file. Its name
         // must match the display set in SetUp and the name given to the copies.
         mkdir(own.c_str(), 0700);
         mkfifo((own + "/HogeHoge-local-42.lock").c_str(), 0600);
       }},
      {"a lock file that is a link",
       [](const std::string& own) {
         mkdir(own.c_str(), 0700);
         symlink("/tmp/elsewhere.lock", (own + "/HogeHoge-local-42.lock").c_str());
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from nothing: a folder, link or lock file left by the one before would make
    // mkdir or symlink fail and leave the wrong case in place.
    std::filesystem::remove_all(places_.shared_dir);
    std::filesystem::remove_all(root_ + "/home");
    std::filesystem::create_directories(places_.shared_dir);
    c.spoil(own_);
    platform::SingleInstance first("HogeHoge", places_);
    EXPECT_TRUE(first.IsFirst()) << c.what;
    EXPECT_TRUE(first.Problem().empty()) << c.what << ": " << first.Problem();
    EXPECT_EQ(first.LockPath(), places_.cache_dir + "/luminario/HogeHoge-local-42.lock") << c.what;
    // Being first is also what a copy without any lock reports, so a second copy has to be turned
    // away to prove that one is held.
    EXPECT_FALSE(platform::SingleInstance("HogeHoge", places_).IsFirst()) << c.what << ": no lock held";
  }
}

TEST_F(LockFallback, WithNoPlaceAtAllTheCopySaysSoAndStarts) {
  std::filesystem::remove_all(places_.shared_dir);
  // With a plain file under this name no folder can be made below it, not even by root, whom
  // permissions would not stop.
  std::ofstream(places_.shared_dir) << "a file where a folder should be";
  places_.cache_dir.clear();
  platform::SingleInstance alone("HogeHoge", places_);
  // True although nothing is held, so only the empty path and the problem text tell this from a
  // real first copy.
  EXPECT_TRUE(alone.IsFirst());
  EXPECT_TRUE(alone.LockPath().empty());
  EXPECT_NE(alone.Problem().find("without"), std::string::npos) << alone.Problem();
}

}  // namespace
