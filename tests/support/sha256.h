#pragma once
// SHA-256 of a byte string, as lowercase hex: the fingerprint of a trace.
#include <string>
#include <string_view>

namespace testing_support {

std::string Sha256Hex(std::string_view bytes);

}  // namespace testing_support
