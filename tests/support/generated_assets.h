#pragma once
// Runs the asset generators, built in the same build folder as the tests (into fresh temporary
// folders from MakeTempDir).
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_sheet.h"

namespace testing_support {

// Runs a program of the build folder with the given arguments; returns its exit status.
inline int RunGenerator(const std::string& program, const std::vector<std::string>& args) {
  std::string command = std::string("'") + LUMINARIO_BINARY_DIR + "/" + program + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
