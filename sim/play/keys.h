#pragma once
// The keys a key script or a player presses, by the codes of the machine's key table.
#include <cstdint>

#include "machine/key_table.h"

namespace sim {

using Key = keys::Code;

constexpr Key kLeverKey = keys::OfInput(Input::Lever).code;
constexpr Key kEscapeKey = keys::OfInput(std::nullopt).code;  // closes the machine
constexpr Key kStopKeys[3] = {keys::OfInput(Input::Stop1).code, keys::OfInput(Input::Stop2).code,
                              keys::OfInput(Input::Stop3).code};
constexpr Key kBigFlagKey = keys::OfInput(Input::BigFlagKey).code, kRegFlagKey = keys::OfInput(Input::RegFlagKey).code,
              kAutoModeKey = keys::OfInput(Input::AutoMode).code, kDataPanelKey = keys::OfInput(Input::DataPanel).code;

}  // namespace sim
