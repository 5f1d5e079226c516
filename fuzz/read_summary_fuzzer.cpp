// libFuzzer target: any bytes as a --json summary (or table of --player all) given to merge. The reader must refuse
// what it cannot use with an exception, never crash, overflow or read out of bounds; what it accepts must merge and
// print without fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

#include "sim/report/merge.h"
#include "sim/report/summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > sim::kLargestComparison) return 0;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  try {
    const auto read = sim::ReadMergeableJson(text);
    if (const auto* summary = std::get_if<sim::Summary>(&read)) {
      sim::SummaryMerger merger;
      merger.Add(*summary, "fuzz.json");
      const sim::Summary merged = merger.Result(true);
      sim::FormatSummaryText(merged);
      sim::FormatSummaryJson(merged);
    } else {
      sim::ComparisonMerger merger;
      merger.Add(std::get<sim::PlayerComparison>(read), "fuzz.json");
      const sim::PlayerComparison merged = merger.Result(true);
      sim::ComparisonText(merged);
      sim::ComparisonJson(merged);
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
