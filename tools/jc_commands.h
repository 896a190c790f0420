// The codes chosen for a stretch of input, before they are written: the
// parser produces them, later steps settle their details, the encoder writes
// them.
#pragma once

#include <cstdint>

enum class JcCodeKind : uint8_t { kLiteral, kZeroByte, kNearByte, kShortMatch, kLongMatch, kRepeatMatch, kRawRun };

struct JcCommand {
  JcCodeKind kind;
  uint8_t width;    // literals: 7 or 8
  uint8_t base;     // literals of width 7: the base their value is taken from
  uint32_t length;  // bytes the code produces
  uint32_t offset;  // matches: the offset copied from (0 copies zeros); near bytes: the distance
};

// What the decoder holds between codes, as far as the encoder cares.
// Literal-format and index-bits codes are written only when a literal or a
// long match needs them.
struct JcCoderState {
  uint32_t lastOffset = 1;
  int literalWidth = 0;  // 0 until the first literal-format code
  uint8_t literalBase = 0;
  int indexBits = 8;
};
