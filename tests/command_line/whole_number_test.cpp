// Whole numbers as people and files write them: digits only, within the range asked for.
#include <gtest/gtest.h>

#include <optional>

#include "command_line/whole_number.h"

namespace {

TEST(WholeNumber, TakesDigitsWithinTheRangeAndNothingElse) {
  struct Case {
    const char* text;
    long long least, most;
    std::optional<long long> read;
  };
  const Case cases[] = {
      {"0", 0, 10, 0},
      {"10", 0, 10, 10},
      {"007", 0, 10, 7},
      {"9223372036854775807", 0, 9223372036854775807LL, 9223372036854775807LL},
      {"11", 0, 10, std::nullopt},                                      // above the range
      {"0", 1, 10, std::nullopt},                                       // below it
      {"9223372036854775808", 0, 9223372036854775807LL, std::nullopt},  // beyond 64 bits
      {"", 0, 10, std::nullopt},
      {"-1", -5, 10, std::nullopt},  // no sign, whatever the range
      {"+1", 0, 10, std::nullopt},
      {" 1", 0, 10, std::nullopt},
      {"1 ", 0, 10, std::nullopt},
      {"1.0", 0, 10, std::nullopt},
      {"1e1", 0, 100, std::nullopt},
      {"0x1", 0, 10, std::nullopt},
      {"١", 0, 10, std::nullopt},  // a digit of another script
  };
  for (const Case& c : cases)
    EXPECT_EQ(command_line::WholeNumberIn(c.text, c.least, c.most), c.read) << "'" << c.text << "'";
}

}  // namespace
