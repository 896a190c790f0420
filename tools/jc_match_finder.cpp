#include "jc_match_finder.h"

#include <algorithm>

#include "base/byte_order.h"
#include "jc_byte_compare.h"

namespace {

constexpr int kHash3Log = 16;
constexpr int kMaxHash4Log = 22;
// Table slots are fetched this many positions ahead, tree roots half as many.
constexpr uint32_t kAhead = 2;

struct TableLogs {
  int window;
  int hash4;
};

int CeilLog2(uint64_t v) {
  int n = 0;
  while ((uint64_t(1) << n) < v) ++n;
  return n;
}

// Nothing is gained from tables larger than the input.
TableLogs LogsFor(size_t size, const JcMatchFinderOptions& options) {
  int sizeLog = std::max(CeilLog2(size), 8);
  return {std::min(options.windowLog, sizeLog), std::min(std::min(kMaxHash4Log, sizeLog), options.windowLog)};
}

uint32_t Hash3(const uint8_t* p, int shift) {
  return ((uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) * 0x9E3779B1u) >> shift;
}

uint32_t Hash4(const uint8_t* p, int shift) { return (LoadLe32(p) * 0x9E3779B1u) >> shift; }

inline void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace

JcMatchFinder::JcMatchFinder(const uint8_t* data, size_t size, const JcMatchFinderOptions& options)
    : data_(data), size_(uint32_t(size)), depth_(options.depth), niceLength_(options.niceLength) {
  TableLogs logs = LogsFor(size, options);
  windowMask_ = (uint32_t(1) << logs.window) - 1;
  hash3Shift_ = 32 - kHash3Log;
  hash4Shift_ = 32 - logs.hash4;
  head2_.assign(size_t(1) << 16, 0);
  head3_.assign(size_t(1) << kHash3Log, 0);
  head4_.assign(size_t(1) << logs.hash4, 0);
  tree_.assign(size_t(2) << logs.window, 0);
}

size_t JcMatchFinder::MemoryFor(size_t size, const JcMatchFinderOptions& options) {
  TableLogs logs = LogsFor(size, options);
  return ((size_t(1) << 16) + (size_t(1) << kHash3Log) + (size_t(1) << logs.hash4) + (size_t(2) << logs.window)) *
         sizeof(uint32_t);
}

uint32_t JcMatchFinder::MatchLength(uint32_t pos, uint32_t from, uint32_t limit) const {
  return CommonLength(data_ + pos, data_ + from, 0, limit);
}

size_t JcMatchFinder::Find(uint32_t pos, JcMatch* out) { return Search(pos, out, true); }

void JcMatchFinder::Skip(uint32_t pos) { Search(pos, nullptr, false); }

size_t JcMatchFinder::Search(uint32_t pos, JcMatch* out, bool collect) {
  const uint32_t available = size_ - pos;
  const uint32_t limit = std::min(niceLength_, available);
  const uint8_t* cur = data_ + pos;
  size_t count = 0;
  uint32_t best = 1;
  if (available < 2) return 0;
  // The table slots of a position a little ahead: their loads overlap this search.
  if (available >= 2 * kAhead + 4) {
    const uint8_t* ahead = cur + 2 * kAhead;
    Prefetch(&head4_[Hash4(ahead, hash4Shift_)]);
    Prefetch(&head3_[Hash3(ahead, hash3Shift_)]);
    Prefetch(&head2_[uint32_t(ahead[0]) | uint32_t(ahead[1]) << 8]);
    // The slot for kAhead was fetched kAhead positions ago: fetch its tree root.
    uint32_t root = head4_[Hash4(cur + kAhead, hash4Shift_)];
    if (root) {
      Prefetch(&tree_[2 * ((root - 1) & windowMask_)]);
      Prefetch(data_ + root - 1);
    }
  }

  // The nearest earlier occurrence of the first 2 and 3 bytes.
  uint32_t& slot2 = head2_[uint32_t(cur[0]) | uint32_t(cur[1]) << 8];
  uint32_t near2 = slot2;
  slot2 = pos + 1;
  if (collect && near2 && pos - (near2 - 1) <= windowMask_) {
    best = MatchLength(pos, near2 - 1, limit);
    out[count++] = {best, pos - (near2 - 1)};
  }
  if (available < 3) return count;
  uint32_t& slot3 = head3_[Hash3(cur, hash3Shift_)];
  uint32_t near3 = slot3;
  slot3 = pos + 1;
  if (collect && near3 && near3 != near2 && pos - (near3 - 1) <= windowMask_ && best < limit) {
    uint32_t length = MatchLength(pos, near3 - 1, limit);
    if (length > best) {
      best = length;
      out[count++] = {length, pos - (near3 - 1)};
    }
  }
  if (available < 4) return count;
  TreeSearch(pos, best, out, &count, collect);
  return count;
}

// Inserts pos as the root of its tree, splitting the old tree into the
// positions whose bytes sort before and after it; on the way down, the
// longest matches seen are the candidates, nearest first for each length.
void JcMatchFinder::TreeSearch(uint32_t pos, uint32_t best, JcMatch* out, size_t* count, bool collect) {
  const uint32_t limit = std::min(niceLength_, size_ - pos);
  const uint8_t* cur = data_ + pos;
  uint32_t& root = head4_[Hash4(cur, hash4Shift_)];
  uint32_t candidate = root;
  root = pos + 1;
  uint32_t* smaller = &tree_[2 * (pos & windowMask_)];
  uint32_t* greater = smaller + 1;
  uint32_t smallerLength = 0;  // bytes shared by everything below `smaller`
  uint32_t greaterLength = 0;
  for (uint32_t depth = depth_;; --depth) {
    uint32_t distance = pos - (candidate - 1);
    if (!candidate || distance > windowMask_ || depth == 0) {
      *smaller = 0;
      *greater = 0;
      break;
    }
    uint32_t* children = &tree_[2 * ((candidate - 1) & windowMask_)];
    const uint8_t* match = cur - distance;
    // Start loading both possible next nodes while this one is compared.
    for (int side = 0; side < 2; ++side) {
      uint32_t child = children[side] ? children[side] - 1 : 0;
      Prefetch(data_ + child);
      Prefetch(&tree_[2 * (child & windowMask_)]);
    }
    uint32_t length = CommonLength(cur, match, std::min(smallerLength, greaterLength), limit);
    if (length > best) {
      best = length;
      if (collect) out[(*count)++] = {length, distance};
    }
    if (length == limit) {
      // The candidate is as good as pos for every later search: pos takes its place.
      *smaller = children[0];
      *greater = children[1];
      break;
    }
    if (match[length] < cur[length]) {
      *smaller = candidate;
      smaller = children + 1;
      candidate = *smaller;
      smallerLength = length;
    } else {
      *greater = candidate;
      greater = children;
      candidate = *greater;
      greaterLength = length;
    }
  }
}
