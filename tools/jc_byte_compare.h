// How far two byte strings agree: the inner loop of match finding.
#pragma once

#include <cstdint>
#include <cstring>

inline uint64_t LoadWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// How far a and b agree from `length` on, up to limit: eight bytes at a
// time, the first differing byte found from the lowest differing bit where
// words load little-endian, and byte by byte elsewhere and at the end.
inline uint32_t CommonLength(const uint8_t* a, const uint8_t* b, uint32_t length, uint32_t limit) {
  while (length + 8 <= limit) {
    uint64_t difference = LoadWord(a + length) ^ LoadWord(b + length);
    if (difference) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      return length + uint32_t(__builtin_ctzll(difference) >> 3);
#else
      break;
#endif
    }
    length += 8;
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}
