#pragma once
// SHA-256 of a byte string, as lowercase hex: the fingerprint of a trace or a key script.
#include <string>
#include <string_view>

namespace sim {

std::string Sha256Hex(std::string_view bytes);

}  // namespace sim
