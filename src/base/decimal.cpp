/*
 * Converts between decimal text and integers in three ways: a parser that clamps, a parser that
 * wraps for task lines, and formatting that divides by 10 through DivideWithRest.
 */
#include "base/decimal.h"

namespace {

// Space and the characters tab through carriage return (9 to 13).
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t ParseDecimal(const Text& text) {
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The negative side allows one more, 2147483648, so "-99999999999" clamps and negates to exactly
  // INT32_MIN; the 64-bit value holds it without overflow.
  const int64_t limit = negative ? -int64_t(INT32_MIN) : INT32_MAX;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit) value = limit;
  }
  return int32_t(negative ? -value : value);
}

uint32_t ParseDecimalModulo32(const Text& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;  // unsigned arithmetic wraps modulo 2^32
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + uint32_t(text[i] - '0');
  // Negation also wraps modulo 2^32: "-1" gives 4294967295, whose low byte read as a signed 8-bit
  // field is -1.
  return negative ? 0u - value : value;
}

uint64_t DivideWithRest(uint64_t number, uint32_t divisor, uint32_t* rest) {
  uint64_t quotient = 0;
  uint64_t remainder = 0;  // below 2 * divisor, so it never overflows
  for (int bit = 63; bit >= 0; --bit) {
    // Long division one bit at a time: after each step the remainder is below the divisor, so
    // shifting it left stays below 2^33.
    remainder = (remainder << 1) | ((number >> bit) & 1);
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  *rest = uint32_t(remainder);
  return quotient;
}

Text DecimalText(int64_t value) {
  char digits[20];
  int at = sizeof digits;
  // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude no int64_t holds; its
  // 19 digits plus the sign fill the 20-character buffer exactly.
  uint64_t magnitude = value < 0 ? 0u - uint64_t(value) : uint64_t(value);
  do {
    uint32_t digit;
    magnitude = DivideWithRest(magnitude, 10, &digit);
    // Digits are written from the end backwards: -305 yields '5', '0', '3' and then '-' in front,
    // giving "-305".
    digits[--at] = char('0' + digit);
  } while (magnitude != 0);
  if (value < 0) digits[--at] = '-';
  return Text(digits + at, sizeof digits - at);
}
