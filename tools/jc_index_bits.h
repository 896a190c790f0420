// Chooses the index bits for a block: the split of long-match offsets into
// a gamma-coded high part and a fixed low part that prices them lowest.
#pragma once

#include <cstdint>
#include <vector>

#include "jc_commands.h"

struct JcIndexBitsChoice {
  int indexBits;
  uint64_t saving;  // bits saved on the commands' long matches against `tried`
};

// The index bits that code the long matches among commands in the fewest
// bits, counting the code that changes them from `current`; and what they
// save against the index bits `tried`.
JcIndexBitsChoice ChooseIndexBits(const std::vector<JcCommand>& commands, int current, int tried);

// The bits an index-bits code adds before the commands: one is needed when
// they hold a long match and the index bits differ from `current`.
uint32_t IndexBitsChangeBits(const std::vector<JcCommand>& commands, int indexBits, int current);
