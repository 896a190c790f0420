// The size in bits of each JC code, and the rules that bound the values a
// code can carry. The writer emits exactly these sizes, and the parser
// prices its choices with them: JC has no entropy coding, so the price of a
// code is known before it is written.
#pragma once

#include <cstdint>

#include "pack/pack_format.h"

namespace jc_code {

inline int FloorLog2(uint32_t v) {
#if defined(__GNUC__)
  return 31 - __builtin_clz(v);
#else
  int n = 0;
  while (v >>= 1) ++n;
  return n;
#endif
}

// gamma(v), v >= 2: a data bit and a continuation bit per bit after the leading 1.
inline uint32_t GammaBits(uint32_t v) { return 2 * uint32_t(FloorLog2(v)); }

// Long-match offsets fall in five bands: below 128, 639, 14335, 65536, and above.
inline int LongMatchBand(uint32_t offset) {
  if (offset < 128) return 0;
  if (offset < 639) return 1;
  if (offset < 14335) return 2;
  if (offset < 65536) return 3;
  return 4;
}

using pack_format::JcLongMatchBonus;

// The shortest long match at an offset: gamma codes start at 2.
inline uint32_t MinLongMatchLength(uint32_t offset) { return 2 + JcLongMatchBonus(offset); }

constexpr uint32_t kMaxShortOffset = 127;
constexpr uint32_t kMinShortLength = 2;
constexpr uint32_t kMaxShortLength = 5;
constexpr uint32_t kMaxNearDistance = 14;
constexpr uint32_t kRawRunLength = 256;
constexpr int kMaxIndexBits = 31;
constexpr int kInitialIndexBits = 8;
constexpr uint32_t kInitialLastOffset = 1;

constexpr uint32_t kZeroByteBits = 7;          // 001 0001
constexpr uint32_t kNearByteBits = 7;          // 001 vvvv
constexpr uint32_t kShortMatchBits = 12;       // 000 ooooooo nn
constexpr uint32_t kEndBits = 12;              // 000 0000000 00
constexpr uint32_t kFormat8Bits = 9;           // 001 0000 0 1
constexpr uint32_t kFormat7Bits = 17;          // 001 0000 0 0 bbbbbbbb
constexpr uint32_t kRawRunStartBits = 8;       // 001 0000 1
constexpr uint32_t kRawRunBits = 256 * 8 + 1;  // the bytes and the continuation bit

inline uint32_t LiteralBits(int width) { return 1 + uint32_t(width); }

// 01, gamma(2), gamma(length).
inline uint32_t RepeatMatchBits(uint32_t length) { return 4 + GammaBits(length); }

// 01, gamma(high + 3), indexBits low bits: the length is priced apart.
inline uint32_t LongOffsetBits(uint32_t offset, int indexBits) {
  return 2 + GammaBits((offset >> indexBits) + 3) + uint32_t(indexBits);
}

inline uint32_t LongMatchBits(uint32_t offset, uint32_t length, int indexBits) {
  return LongOffsetBits(offset, indexBits) + GammaBits(length - JcLongMatchBonus(offset));
}

// 000 0000000 nn, then the value in n + 3 bits.
inline int IndexBitsFieldWidth(int indexBits) { return indexBits < 16 ? 4 : 5; }
inline uint32_t IndexBitsCodeBits(int indexBits) { return 12 + uint32_t(IndexBitsFieldWidth(indexBits)); }

}  // namespace jc_code
