#pragma once
// Helpers shared by the simulator's tests: a folder with an asset sheet, and a whole simulation
// played with its trace captured.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "sim/simulation.h"
#include "tests/support/test_sheet.h"

namespace sim_testing {

// One asset folder for the whole test program.
inline const std::string& AssetDir() {
  static const std::string dir = testing_support::MakeAssetDir();
  return dir;
}

struct Played {
  sim::SimulationResult result;
  std::string trace;
};

// Plays the simulation with the test sheet, capturing its trace.
inline Played PlayWithTrace(sim::SimulationSettings settings) {
  std::FILE* file = std::tmpfile();
  if (!file) throw std::runtime_error("no temporary file");
  settings.asset_dir = AssetDir();
  settings.trace = file;
  Played played;
  played.result = sim::RunSimulation(settings);
  std::fflush(file);
  std::rewind(file);
  char block[1 << 16];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) played.trace.append(block, n);
  std::fclose(file);
  return played;
}

}  // namespace sim_testing
