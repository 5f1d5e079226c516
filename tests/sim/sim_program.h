#pragma once
// The simulator as a program, run the way a user runs it, without the progress bar.
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace sim_testing {

inline const std::string kSim = LUMINARIO_BINARY_DIR "/luminario-sim";

inline testing_support::ProgramResult Sim(std::vector<std::string> args,
                                          const testing_support::ProgramOptions& options = {}) {
  args.insert(args.begin(), {kSim, "--no-progress"});
  return testing_support::RunProgram(args, options);
}

// Writes `text` to a file `name` in `dir`, and gives its path.
inline std::string WriteFileIn(const std::string& dir, const std::string& name, const std::string& text) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace sim_testing
