#pragma once
// printf-style formatting into a string, for the lines of the summaries and tables.
#include <cstdio>
#include <string>

namespace sim {

// One formatted line of at most 511 bytes (the figures' lines are far shorter).
inline std::string Format(const char* format, auto... args) {
  char line[512];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

}  // namespace sim
