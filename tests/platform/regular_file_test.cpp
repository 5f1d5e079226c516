// The game's files are opened without waiting and used only when they are plain files: whatever
// else stands under the name is refused at once, with the reason, and nothing is read from it.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::RegularFile;

TEST(RegularFile, OnlyAPlainFileIsOpenedAndNothingElseBlocksOrIsRead) {
  const std::string dir = testing::TempDir() + "regular-file-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  std::ofstream(dir + "/plain") << "twelve bytes";
  mkdir((dir + "/folder").c_str(), 0700);
  mkfifo((dir + "/pipe").c_str(), 0600);
  symlink("loop", (dir + "/loop").c_str());
  struct Case {
    const char* name;
    RegularFile::Fault fault;
    const char* problem;
  };
  const Case cases[] = {
      {"plain", RegularFile::Fault::None, ""},
      {"missing", RegularFile::Fault::Missing, "the file does not exist"},
      {"folder", RegularFile::Fault::Folder, "this is a folder, not a test file"},
      // Nothing ever writes to the pipe: an open that waited for a writer would hang here.
      {"pipe", RegularFile::Fault::NotRegular, "not a regular file (a pipe or a device?), not a test file"},
      {"loop", RegularFile::Fault::CannotOpen, "cannot be opened (Too many levels of symbolic links)"},
      {"/dev/null", RegularFile::Fault::NotRegular, "not a regular file"},
  };
  alarm(30);  // a regression that blocks ends the tests rather than hanging them
  for (const Case& c : cases) {
    const std::string path = c.name[0] == '/' ? c.name : dir + "/" + c.name;
    const RegularFile file(path);
    EXPECT_EQ(file.GetFault(), c.fault) << c.name;
    const std::string problem = file.Problem("a test file");
    if (*c.problem == '\0')
      EXPECT_EQ(problem, "") << c.name;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    char byte = 0;
    EXPECT_EQ(file.ReadAt(0, &byte, 1), c.fault == RegularFile::Fault::None) << c.name;
  }
  alarm(0);
  const RegularFile plain(dir + "/plain");
  EXPECT_EQ(plain.Size(), 12u);
  char tail[6] = {};
  EXPECT_TRUE(plain.ReadAt(6, tail, 6));
  EXPECT_EQ(std::string(tail, 6), " bytes");
  EXPECT_FALSE(plain.ReadAt(6, tail, 7)) << "past the end";
  std::filesystem::remove_all(dir);
}

}  // namespace
