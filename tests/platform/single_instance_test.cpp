// The lock that marks a running copy: one holder per user and display, gone with its holder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
  const std::string path = runtime_ + "/HogeHoge-_42.0.lock";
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
  EXPECT_FALSE(std::filesystem::exists(runtime_ + "/HogeHoge-_42.0.lock"));
  const std::string own = "/tmp/luminario-" + std::to_string(getuid());
  struct stat st {};
  ASSERT_EQ(lstat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(platform::SingleInstance("HogeHoge").IsFirst());
}

}  // namespace
