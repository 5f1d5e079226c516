#pragma once
// SHA-256 of a byte string, as lowercase hex: the fingerprint of a trace (the simulator's own).
#include "sim/report/sha256.h"

namespace testing_support {

using sim::Sha256Hex;

}  // namespace testing_support
