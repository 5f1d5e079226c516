#pragma once
// The keys a key script or a player presses, by the codes the window's keyboard gives them: the
// letters in upper case, space and Esc.
#include <cstdint>

namespace sim {

using Key = uint16_t;

constexpr Key kLeverKey = 0x20;   // space
constexpr Key kEscapeKey = 0x1B;  // Esc: closes the machine
constexpr Key kStopKeys[3] = {'B', 'N', 'M'};
constexpr Key kBigFlagKey = 'Q', kRegFlagKey = 'W', kAutoModeKey = 'A', kDataPanelKey = 'V';

}  // namespace sim
