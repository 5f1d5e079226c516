#pragma once
// `luminario-sim exact`: the machine's figures computed from its own lottery, stop control and
// evaluation for each way of stopping, as a table for a reader or as one JSON object.
#include <array>
#include <memory>
#include <string>

#include "sim/figures/exact_machine.h"
#include "sim/figures/exact_solver.h"

namespace exact {

struct ExactReport {
  std::unique_ptr<MachineTables> tables;
  std::array<Figures, kWays.size()> ways;  // in the order of kWays
  double seconds = 0;                      // the whole computation, on one core
};

// Builds the tables and solves every way of stopping.
ExactReport ComputeExactReport();
// The same, worked out once a process on first use (about a second), for the simulation's
// players and summaries.
const ExactReport& MachineExactReport();
const Figures& MachineFigures(Way way);

std::string ExactText(const ExactReport& report);
std::string ExactJson(const ExactReport& report);

}  // namespace exact
