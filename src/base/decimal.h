// Decimal numbers in setup values and language lists.
#pragma once

#include <cstdint>

#include "base/text.h"

// The usual decimal conversion: leading white space, an optional sign, then
// digits up to the first other character. No digits read as 0; values
// beyond the 32-bit range stop at its ends.
int32_t ParseDecimal(const Text& text);

// The decimal number of a task line: leading blanks and tabs, an optional
// sign, then digits up to the first other character, taken modulo 2^32
// (so that "-2147483647" and "2147483649" are the same number). No digits
// read as 0. A signed 8-bit field is the low byte of it.
uint32_t ParseDecimalModulo32(const Text& text);

// The quotient of a 64-bit number by a 32-bit one (not 0), and the rest.
// Done by shifting and subtracting: the installer divides such numbers a
// few times a run, and this keeps the runtime's 64-bit division routines,
// some 2 KiB, out of it.
uint64_t DivideWithRest(uint64_t number, uint32_t divisor, uint32_t* rest);

// The number in decimal, with a leading minus sign when negative and
// without leading zeros.
Text DecimalText(int64_t value);
