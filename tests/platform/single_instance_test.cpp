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

class Lock : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/luminario-lock-test-XXXXXX";
    runtime_ = mkdtemp(pattern);
    chmod(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("DISPLAY", ":42.0", 1);
  }
  void TearDown() override { std::filesystem::remove_all(runtime_); }
  std::string runtime_;
};

TEST_F(Lock, OnlyTheFirstHolderIsFirstUntilItGoes) {
  auto first = std::make_unique<platform::SingleInstance>("HogeHoge");
  EXPECT_TRUE(first->IsFirst());
  EXPECT_FALSE(platform::SingleInstance("HogeHoge").IsFirst());
  first.reset();
  EXPECT_TRUE(platform::SingleInstance("HogeHoge").IsFirst());
}

TEST_F(Lock, IsPrivateToTheUserAndTheDisplay) {
  platform::SingleInstance first("HogeHoge");
  ASSERT_TRUE(first.IsFirst());
  const std::string path = runtime_ + "/HogeHoge-local-42.lock";
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, getuid());
  setenv("DISPLAY", ":43", 1);
  EXPECT_TRUE(platform::SingleInstance("HogeHoge").IsFirst()) << "another display";
}

TEST_F(Lock, AnUnsafeFolderIsNotUsed) {
  // A runtime folder others can enter is passed over for a private one of our own.
  chmod(runtime_.c_str(), 0777);
  platform::SingleInstance first("HogeHoge");
  EXPECT_TRUE(first.IsFirst());
  EXPECT_FALSE(std::filesystem::exists(runtime_ + "/HogeHoge-local-42.lock"));
  const std::string own = "/tmp/luminario-" + std::to_string(getuid());
  struct stat st {};
  ASSERT_EQ(lstat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(platform::SingleInstance("HogeHoge").IsFirst());
}

TEST(DisplayServer, EverySpellingOfOneServerIsOneKey) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  for (const std::string& spelling : std::vector<std::string>{":97", ":97.0", ":97.3", "unix:97", "unix:97.0", "unix/:97", "localhost:97", "127.0.0.1:97.0", ":097",
        std::string(host) + ":97"})
    EXPECT_EQ(platform::DisplayServerKey(spelling), platform::DisplayServerKey(":97")) << spelling;
  for (const char* other : {":98", ":9", "otherhost:97", "tcp/otherhost:97.0"})
    EXPECT_NE(platform::DisplayServerKey(other), platform::DisplayServerKey(":97")) << other;
  EXPECT_EQ(platform::DisplayServerKey("otherhost:97.0"), platform::DisplayServerKey("otherhost:97"));
}

TEST_F(Lock, TwoSpellingsOfOneDisplayShareTheLock) {
  setenv("DISPLAY", ":97", 1);
  platform::SingleInstance first("HogeHoge");
  ASSERT_TRUE(first.IsFirst());
  for (const char* spelling : {":97.0", "unix:97", "localhost:97.0"}) {
    setenv("DISPLAY", spelling, 1);
    EXPECT_FALSE(platform::SingleInstance("HogeHoge").IsFirst()) << spelling;
  }
}

// Places for the lock inside a test folder: a runtime folder that is not private (so it is
// passed over), a shared folder where the user's private folder is made, and a cache folder.
class LockFallback : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/luminario-places-test-XXXXXX";
    root_ = mkdtemp(pattern);
    chmod(root_.c_str(), 0755);
    places_.runtime_dir = root_;  // 0755: not private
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
         mkdir(own.c_str(), 0700);
         // Not run as root: a folder open to others stands in for it.
         if (chown(own.c_str(), 65534, 65534) != 0) chmod(own.c_str(), 0777);
       }},
      {"a folder others can enter", [](const std::string& own) {
         mkdir(own.c_str(), 0700);
         chmod(own.c_str(), 0777);
       }},
      {"a link to a private folder",
       [](const std::string& own) {
         mkdir((own + "-real").c_str(), 0700);
         symlink((own + "-real").c_str(), own.c_str());
       }},
      {"a pipe", [](const std::string& own) { mkfifo(own.c_str(), 0600); }},
      {"a lock file that is a pipe",
       [](const std::string& own) {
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
    std::filesystem::remove_all(places_.shared_dir);
    std::filesystem::remove_all(root_ + "/home");
    std::filesystem::create_directories(places_.shared_dir);
    c.spoil(own_);
    platform::SingleInstance first("HogeHoge", places_);
    EXPECT_TRUE(first.IsFirst()) << c.what;
    EXPECT_TRUE(first.Problem().empty()) << c.what << ": " << first.Problem();
    EXPECT_EQ(first.LockPath(), places_.cache_dir + "/luminario/HogeHoge-local-42.lock") << c.what;
    EXPECT_FALSE(platform::SingleInstance("HogeHoge", places_).IsFirst()) << c.what << ": no lock held";
  }
}

TEST_F(LockFallback, WithNoPlaceAtAllTheCopySaysSoAndStarts) {
  std::filesystem::remove_all(places_.shared_dir);
  std::ofstream(places_.shared_dir) << "a file where a folder should be";
  places_.cache_dir.clear();
  platform::SingleInstance alone("HogeHoge", places_);
  EXPECT_TRUE(alone.IsFirst());
  EXPECT_TRUE(alone.LockPath().empty());
  EXPECT_NE(alone.Problem().find("without"), std::string::npos) << alone.Problem();
}

}  // namespace
