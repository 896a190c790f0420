// The match candidates of one block of input, gathered ahead of parsing so
// that the parser can try several settings on the same block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jc_match_finder.h"

struct JcBlockMatches {
  uint32_t start = 0;
  uint32_t end = 0;
  // The candidates at start + i are matches[first[i]] up to matches[first[i + 1]].
  std::vector<uint32_t> first;
  std::vector<JcMatch> matches;

  // A position whose longest candidate reached the finder's nice length
  // holds just that match, extended as far as it goes; the parser takes it
  // as it is, and the positions it covers hold no candidates. Such a match
  // may run past the nominal end of the block: the block then ends with it.
  uint32_t niceLength = 0;

  const JcMatch* begin(uint32_t pos) const { return matches.data() + first[pos - start]; }
  const JcMatch* finish(uint32_t pos) const { return matches.data() + first[pos - start + 1]; }
  bool IsTaken(uint32_t pos) const { return finish(pos) != begin(pos) && finish(pos)[-1].length >= niceLength; }
};

// Runs the finder over [start, nominalEnd) (or a little past it, to the end
// of a long match) and keeps the candidates a JC code can use.
void GatherBlockMatches(JcMatchFinder& finder, const uint8_t* data, size_t size, uint32_t start, uint32_t nominalEnd,
                        JcBlockMatches* block);

// The memory GatherBlockMatches may take for a block: one index per
// position, and at most about niceLength candidates at each.
size_t JcBlockMatchesMemory(uint32_t blockSize, uint32_t niceLength);
