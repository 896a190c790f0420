// Settles the format of each literal of a block: width 8, or width 7 with
// one of a few bases drawn from the block's literals, so that the literals
// and the format codes written between them take the fewest bits.
#pragma once

#include <cstdint>
#include <vector>

#include "jc_commands.h"

// Sets width and base on the literals among commands (which start at pos),
// given the format the stream is in before them.
void ChooseLiteralFormats(const uint8_t* data, uint32_t pos, const JcCoderState& state,
                          std::vector<JcCommand>* commands);
