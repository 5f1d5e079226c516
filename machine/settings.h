#pragma once
// What a player or an analyst chooses before a machine starts: the generator's seed and the data
// panel's two settings. Their defaults are written here and nowhere else.
#include <cstdint>
#include <optional>

namespace settings {

// Speed: milliseconds added to every frame (0 .. 99). Skip: the index of the reels' step (0 .. 10).
constexpr int kDefaultSpeed = 2;
constexpr int kMaxSpeed = 99;
constexpr int kDefaultSkip = 7;
constexpr int kMaxSkip = 10;

}  // namespace settings

struct MachineSettings {
  // The generator's seed; the calendar time in seconds when absent.
  std::optional<uint32_t> seed;
  int speed = settings::kDefaultSpeed;
  int skip = settings::kDefaultSkip;
  friend bool operator==(const MachineSettings&, const MachineSettings&) = default;
};
