// Chooses the index bits for a block: the split of long-match offsets into
// a gamma-coded high part and a fixed low part that prices them lowest.
#pragma once

#include <vector>

#include "jc_commands.h"

// The index bits that code the long matches among commands in the fewest
// bits, counting the code that changes them from `current`.
int ChooseIndexBits(const std::vector<JcCommand>& commands, int current);

// The bits an index-bits code adds before the commands: one is needed when
// they hold a long match and the index bits differ from `current`.
uint32_t IndexBitsChangeBits(const std::vector<JcCommand>& commands, int indexBits, int current);
