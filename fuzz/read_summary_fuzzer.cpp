// libFuzzer target: any bytes as a --json summary given to merge. The reader must refuse what it
// cannot use with an exception, never crash, overflow or read out of bounds; what it accepts must
// merge and print without fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "sim/merge.h"
#include "sim/summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > sim::kLargestSummary) return 0;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  try {
    const sim::Summary summary = sim::ReadSummaryJson(text);
    sim::SummaryMerger merger;
    merger.Add(summary, "fuzz.json");
    const sim::Summary merged = merger.Result(true);
    sim::FormatSummaryText(merged);
    sim::FormatSummaryJson(merged);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
