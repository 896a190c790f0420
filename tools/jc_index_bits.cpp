/*
 * Prices long-match offsets under each index-bits value from 1 to jc_code::kMaxIndexBits, charging
 * an index-bits code for any value other than the current one, and picks the cheapest;
 * IndexBitsChangeBits charges that same code to a parse only when the commands contain a long
 * match.
 */
#include "jc_index_bits.h"

#include <cstdint>

#include "jc_code_costs.h"

JcIndexBitsChoice ChooseIndexBits(const std::vector<JcCommand>& commands, int current, int tried) {
  std::vector<uint32_t> offsets;
  for (const JcCommand& command : commands) {
    if (command.kind == JcCodeKind::kLongMatch) offsets.push_back(command.offset);
  }
  uint64_t total[jc_code::kMaxIndexBits + 1];
  int best = 1;
  for (int bits = 1; bits <= jc_code::kMaxIndexBits; ++bits) {
    total[bits] = bits == current ? 0 : jc_code::IndexBitsCodeBits(bits);
    for (uint32_t offset : offsets) total[bits] += jc_code::LongOffsetBits(offset, bits);
    // Strict comparison keeps the smallest index bits on ties.
    if (total[bits] < total[best]) best = bits;
  }
  // `tried` must lie in 1..kMaxIndexBits; the saving is never negative.
  return {best, total[tried] > total[best] ? total[tried] - total[best] : 0};
}

uint32_t IndexBitsChangeBits(const std::vector<JcCommand>& commands, int indexBits, int current) {
  if (indexBits == current) return 0;
  for (const JcCommand& command : commands) {
    if (command.kind == JcCodeKind::kLongMatch) return jc_code::IndexBitsCodeBits(indexBits);
  }
  return 0;
}
