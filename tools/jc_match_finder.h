// Finds earlier occurrences of the bytes at each position: a binary tree
// over a window of recent positions (ordered by the bytes that follow each
// position), plus the nearest 2-byte and 3-byte matches from small tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct JcMatch {
  uint32_t length;
  uint32_t offset;  // distance back, 1 or more
};

struct JcMatchFinderOptions {
  int windowLog = 22;        // matches reach back up to 2^windowLog - 1 bytes
  uint32_t depth = 32;       // tree nodes visited per position
  uint32_t niceLength = 64;  // a match this long ends the search
};

class JcMatchFinder {
 public:
  JcMatchFinder(const uint8_t* data, size_t size, const JcMatchFinderOptions& options);

  // Fills out (room for niceLength() + 2) with the matches at pos by rising
  // length, each with the smallest offset found for it, and returns their
  // count. Lengths stop at niceLength. Every position must be given to Find
  // or Skip once, in order.
  size_t Find(uint32_t pos, JcMatch* out);
  void Skip(uint32_t pos);

  uint32_t niceLength() const { return niceLength_; }

  // The memory a finder takes for an input of this size.
  static size_t MemoryFor(size_t size, const JcMatchFinderOptions& options);

 private:
  size_t Search(uint32_t pos, JcMatch* out, bool collect);
  void TreeSearch(uint32_t pos, uint32_t best, JcMatch* out, size_t* count, bool collect);
  uint32_t MatchLength(uint32_t pos, uint32_t from, uint32_t limit) const;

  const uint8_t* data_;
  uint32_t size_;
  uint32_t windowMask_;
  uint32_t depth_;
  uint32_t niceLength_;
  int hash3Shift_;
  int hash4Shift_;
  // Heads and children hold position + 1; 0 is empty.
  std::vector<uint32_t> head2_;  // by the two bytes themselves
  std::vector<uint32_t> head3_;
  std::vector<uint32_t> head4_;  // roots of the trees
  std::vector<uint32_t> tree_;   // two children per window slot: smaller, greater
};
