// Decimal text of 64-bit numbers and the division it rests on, at the ends
// of their ranges.
#include "base/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Each number is paired with each divisor and checked against the built-in / and %. The divisors
// include 2147483648 and 4294967295, and the largest number is the 64-bit maximum.
TEST(Decimal, DivideWithRestAgreesWithTheCompiler) {
  const uint64_t numbers[] = {0, 1, 9, 10, 86399, 86400, 4294967295u, 4294967296u, 116444736000000000u,
                              std::numeric_limits<uint64_t>::max()};
  const uint32_t divisors[] = {1, 3, 10, 86400, 10000000, 2147483648u, 4294967295u};
  for (uint64_t number : numbers) {
    for (uint32_t divisor : divisors) {
      // Starting rest at 7 makes a call that never writes it fail for every pair whose remainder
      // is not 7.
      uint32_t rest = 7;
      EXPECT_EQ(DivideWithRest(number, divisor, &rest), number / divisor) << number << " / " << divisor;
      EXPECT_EQ(rest, number % divisor) << number << " % " << divisor;
    }
  }
}

TEST(Decimal, TextOfTheWholeRange) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-1), "-1");
  EXPECT_EQ(DecimalText(2147483649), "2147483649");
  EXPECT_EQ(DecimalText(std::numeric_limits<int64_t>::max()), "9223372036854775807");
  // -9223372036854775808 has no positive int64_t of the same size, so its text cannot come from
  // writing the negated value.
  EXPECT_EQ(DecimalText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

}  // namespace
