/*
 * Collects a block's match candidates from the finder into one flat array indexed by position.
 * GatherBlockMatches walks the block: where the last candidate reaches the nice length, it extends
 * that match, stores it alone and passes the covered positions to Skip. Otherwise it keeps each
 * usable candidate and advances one byte. JcBlockMatchesMemory bounds the memory this takes.
 */
#include "jc_block_matches.h"

#include "jc_code_costs.h"

namespace {

// Longer matches are taken in pieces, which keeps the per-position index of
// a block near its nominal size; each further piece costs a few bits.
constexpr uint32_t kMaxTakenLength = 1 << 16;

// Whether some code can copy `length` bytes from `offset`.
bool Usable(const JcMatch& match) {
  // Offsets up to kMaxShortOffset always pass; longer offsets need at least MinLongMatchLength.
  if (match.offset <= jc_code::kMaxShortOffset) return true;
  return match.length >= jc_code::MinLongMatchLength(match.offset);
}

}  // namespace

void GatherBlockMatches(JcMatchFinder& finder, const uint8_t* data, size_t size, uint32_t start, uint32_t nominalEnd,
                        JcBlockMatches* block) {
  const uint32_t nice = finder.niceLength();
  block->start = start;
  block->niceLength = nice;
  block->first.clear();
  block->matches.clear();
  std::vector<JcMatch> found(nice + 2);
  uint32_t pos = start;
  while (pos < nominalEnd) {
    block->first.push_back(uint32_t(block->matches.size()));
    size_t count = finder.Find(pos, found.data());
    if (count && found[count - 1].length >= nice) {
      JcMatch longest = found[count - 1];
      const uint8_t* from = data + pos - longest.offset;
      // Extension stops at kMaxTakenLength or at the end of the data, so a taken match may pass
      // nominalEnd, and the loop then ends after it.
      while (longest.length < kMaxTakenLength && pos + longest.length < size &&
             from[longest.length] == data[pos + longest.length])
        ++longest.length;
      block->matches.push_back(longest);
      // Each covered position gets an empty candidate range, because first repeats the same index,
      // and goes to finder.Skip instead of Find.
      for (uint32_t i = 1; i < longest.length; ++i) {
        block->first.push_back(uint32_t(block->matches.size()));
        finder.Skip(pos + i);
      }
      pos += longest.length;
      continue;
    }
    for (size_t i = 0; i < count; ++i) {
      if (Usable(found[i])) block->matches.push_back(found[i]);
    }
    ++pos;
  }
  // A closing entry makes first one longer than the number of positions, so finish() also works at
  // the last position.
  block->first.push_back(uint32_t(block->matches.size()));
  block->end = pos;
}

size_t JcBlockMatchesMemory(uint32_t blockSize, uint32_t niceLength) {
  // Positions allow for an overrun of up to kMaxTakenLength plus the closing entry; candidates are
  // counted as niceLength + 2 per position of the block.
  size_t positions = size_t(blockSize) + kMaxTakenLength + 1;
  return positions * sizeof(uint32_t) + size_t(blockSize) * (niceLength + 2) * sizeof(JcMatch);
}
