#pragma once
// Helpers shared by the simulator's tests: a whole simulation played with its trace captured.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "sim/simulation.h"

namespace sim_testing {

struct Played {
  sim::SimulationResult result;
  std::string trace;
};

// Plays the simulation, capturing its trace.
inline Played PlayWithTrace(sim::SimulationSettings settings) {
  std::FILE* file = std::tmpfile();
  if (!file) throw std::runtime_error("no temporary file");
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
