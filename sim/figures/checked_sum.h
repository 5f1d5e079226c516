#pragma once
// Sums that refuse to overflow: the counts of summaries read back from files may be anything,
// and adding them up must fail with a message rather than wrap.
#include <stdexcept>

namespace sim {

template <typename T>
void AddChecked(T& into, T more) {
  if (__builtin_add_overflow(into, more, &into)) throw std::overflow_error("a sum grew too large to hold");
}

}  // namespace sim
