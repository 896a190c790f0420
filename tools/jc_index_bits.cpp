#include "jc_index_bits.h"

#include <cstdint>

#include "jc_code_costs.h"

int ChooseIndexBits(const std::vector<JcCommand>& commands, int current) {
  std::vector<uint32_t> offsets;
  for (const JcCommand& command : commands) {
    if (command.kind == JcCodeKind::kLongMatch) offsets.push_back(command.offset);
  }
  int best = current;
  uint64_t bestBits = UINT64_MAX;
  for (int bits = 1; bits <= jc_code::kMaxIndexBits; ++bits) {
    uint64_t total = bits == current ? 0 : jc_code::IndexBitsCodeBits(bits);
    for (uint32_t offset : offsets) total += jc_code::LongOffsetBits(offset, bits);
    if (total < bestBits) {
      bestBits = total;
      best = bits;
    }
  }
  return best;
}

uint32_t IndexBitsChangeBits(const std::vector<JcCommand>& commands, int indexBits, int current) {
  if (indexBits == current) return 0;
  for (const JcCommand& command : commands) {
    if (command.kind == JcCodeKind::kLongMatch) return jc_code::IndexBitsCodeBits(indexBits);
  }
  return 0;
}
