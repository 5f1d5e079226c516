#pragma once
// SHA-256 of a byte string, as lowercase hex (OpenSSL's): the fingerprint of a trace, a key
// script or a summary.
#include <string>
#include <string_view>

namespace sim {

std::string Sha256Hex(std::string_view bytes);

}  // namespace sim
