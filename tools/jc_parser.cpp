#include "jc_parser.h"

#include <algorithm>
#include <cstdlib>

#include "jc_code_costs.h"

using namespace jc_code;

namespace {

static uint32_t kDense = getenv("JC_DENSE") ? atoi(getenv("JC_DENSE")) : 1000000;
uint8_t Kind(JcCodeKind kind) { return uint8_t(kind); }

uint32_t PerPosition(const JcParserOptions& options) {
  return std::min<uint32_t>(std::max<uint32_t>(options.arrivals, 1), 16);
}

uint32_t MaxEdge(uint32_t niceLength) { return std::max(std::max<uint32_t>(niceLength, 8), kRawRunLength); }

size_t WindowPositions(uint32_t niceLength, const JcParserOptions& options) {
  return size_t(std::max<uint32_t>(options.windowLength, 1)) + MaxEdge(niceLength) + 1;
}

}  // namespace

size_t JcParser::MemoryFor(uint32_t niceLength, const JcParserOptions& options) {
  return WindowPositions(niceLength, options) * (PerPosition(options) * sizeof(Arrival) + 1);
}

JcParser::JcParser(const uint8_t* data, uint32_t niceLength, const JcParserOptions& options)
    : data_(data),
      niceLength_(std::max<uint32_t>(niceLength, 8)),
      perPosition_(PerPosition(options)),
      windowLength_(std::max<uint32_t>(options.windowLength, 1)),
      maxEdge_(MaxEdge(niceLength)) {
  gammaBits_.resize(maxEdge_ + 1);
  for (uint32_t v = 2; v <= maxEdge_; ++v) gammaBits_[v] = GammaBits(v);
  size_t positions = WindowPositions(niceLength, options);
  arrivals_.resize(positions * perPosition_);
  counts_.resize(positions);
}

uint64_t JcParser::Parse(const JcBlockMatches& block, int indexBits, uint32_t lastOffset,
                         std::vector<JcCommand>* commands) {
  block_ = &block;
  indexBits_ = indexBits;
  uint32_t length = block.end - block.start;
  zeroRuns_.resize(length + 1);
  zeroRuns_[length] = 0;
  for (uint32_t k = length; k-- > 0;) zeroRuns_[k] = data_[block.start + k] ? 0 : zeroRuns_[k + 1] + 1;

  uint64_t bits = 0;
  uint32_t pos = block.start;
  while (pos < block.end) bits += ParseWindow(&pos, &lastOffset, commands);
  return bits;
}

// Prices the positions from *pos up to the window length, the block end or a
// match the finder found long enough to take outright, then commits the
// cheapest path to where it stopped.
uint64_t JcParser::ParseWindow(uint32_t* pos, uint32_t* lastOffset, std::vector<JcCommand>* commands) {
  const uint32_t start = *pos;
  const uint32_t limit = std::min(block_->end - start, windowLength_);
  const uint32_t span = std::min(block_->end - start, limit + maxEdge_);
  std::fill(counts_.begin(), counts_.begin() + span + 1, uint8_t(0));
  *At(0) = {0, *lastOffset, 0, 0, 0, kStart};
  counts_[0] = 1;
  uint32_t r = 0;
  bool taken = false;
  for (; r < limit; ++r) {
    if (block_->IsTaken(start + r)) {
      taken = true;
      break;
    }
    Expand(start + r, r, span - r);
  }

  // Every position has an arrival: any byte can be a literal.
  const Arrival& best = At(r)[0];
  uint64_t bits = best.cost;
  Backtrack(r, 0, commands);
  *lastOffset = best.lastOffset;
  *pos = start + r;
  if (taken) {
    bits += TakeLongMatch(start + r, best.lastOffset, commands);
    *lastOffset = commands->back().offset;
    *pos += commands->back().length;
  }
  return bits;
}

// Keeps the cheapest arrivals at r, one per last offset, by rising cost.
inline void JcParser::Insert(uint32_t r, const Arrival& arrival) {
  Arrival* list = At(r);
  uint8_t& count = counts_[r];
  const uint32_t n = count;
  if (n == perPosition_ && arrival.cost >= list[n - 1].cost) return;
  // Where it goes, unless a path as cheap has its last offset already.
  uint32_t at = 0;
  for (; at < n && list[at].cost <= arrival.cost; ++at) {
    if (list[at].lastOffset == arrival.lastOffset) return;
  }
  // What it displaces: a dearer path with its last offset, else the last
  // one when the list is full.
  uint32_t end = n;
  for (uint32_t k = at; k < n; ++k) {
    if (list[k].lastOffset == arrival.lastOffset) {
      end = k;
      break;
    }
  }
  if (end == n) {
    if (n < perPosition_) {
      count = uint8_t(n + 1);
    } else {
      end = n - 1;
    }
  }
  for (uint32_t k = end; k > at; --k) list[k] = list[k - 1];
  list[at] = arrival;
}

// Offers every code that can start at i (window position r) to each path
// there; room is how far a code may reach.
void JcParser::Expand(uint32_t i, uint32_t r, uint32_t room) {
  const uint8_t c = data_[i];
  uint32_t nearDistance = 0;
  for (uint32_t d = 1; d <= kMaxNearDistance && d <= i; ++d) {
    if (data_[i - d] == c) {
      nearDistance = d;
      break;
    }
  }
  uint8_t oneKind = Kind(c == 0 ? JcCodeKind::kZeroByte : nearDistance ? JcCodeKind::kNearByte : JcCodeKind::kLiteral);
  uint32_t oneBits = c == 0 || nearDistance ? kNearByteBits : LiteralBits(8);

  const uint32_t n = counts_[r];
  const Arrival* list = At(r);
  for (uint32_t k = 0; k < n; ++k) {
    const Arrival from = list[k];
    const uint8_t slot = uint8_t(k);
    Insert(r + 1, {from.cost + oneBits, from.lastOffset, nearDistance, r, slot, oneKind});
    // A repeat match right after a long or repeat match would only extend
    // it, which that match's own longer lengths already do for less.
    bool afterMatch = from.kind == Kind(JcCodeKind::kLongMatch) || from.kind == Kind(JcCodeKind::kRepeatMatch);
    if (!afterMatch && from.lastOffset <= i) {
      uint32_t length = CopyLength(i, from.lastOffset, std::min(room, niceLength_));
      for (uint32_t l = 2; l <= length; ++l) {
        Insert(r + l, {from.cost + 4 + gammaBits_[l], from.lastOffset, from.lastOffset, r, slot, Kind(JcCodeKind::kRepeatMatch)});
      }
    }
    if (room >= kRawRunLength) {
      uint32_t bits = from.kind == Kind(JcCodeKind::kRawRun) ? kRawRunBits : kRawRunStartBits + kRawRunBits;
      Insert(r + kRawRunLength, {from.cost + bits, from.lastOffset, 0, r, slot, Kind(JcCodeKind::kRawRun)});
    }
  }
  ExpandMatches(i, r, room);
}

// Matches set the last offset, so only the cheapest path at r needs them.
void JcParser::ExpandMatches(uint32_t i, uint32_t r, uint32_t room) {
  const uint32_t cost = At(r)[0].cost;
  const uint8_t longKind = Kind(JcCodeKind::kLongMatch);

  // Offset 0 copies zeros from nowhere; as the last offset it copies them anywhere.
  uint32_t zeros = std::min(std::min(ZeroRun(i), room), maxEdge_);
  if (zeros >= MinLongMatchLength(0)) {
    uint32_t offsetBits = LongOffsetBits(0, indexBits_);
    for (uint32_t l = MinLongMatchLength(0); l <= zeros; ++l) {
      Insert(r + l, {cost + offsetBits + gammaBits_[l - 4], 0, 0, r, 0, longKind});
    }
  }

  uint32_t covered = 1;
  for (const JcMatch* m = block_->begin(i); m != block_->finish(i); ++m) {
    const uint32_t top = std::min(m->length, room);
    const uint32_t offset = m->offset;
    const uint32_t bonus = LongMatchBonus(offset);
    const uint32_t offsetBits = LongOffsetBits(offset, indexBits_);
    for (uint32_t l = covered + 1; l <= top; ++l) {
      if (l > kDense && l < top && ((l - bonus + 1) & (l - bonus)) != 0) continue;
      if (offset <= kMaxShortOffset && l <= kMaxShortLength) {
        Insert(r + l, {cost + kShortMatchBits, offset, offset, r, 0, Kind(JcCodeKind::kShortMatch)});
      } else if (l >= bonus + 2) {
        Insert(r + l, {cost + offsetBits + gammaBits_[l - bonus], offset, offset, r, 0, longKind});
      }
    }
    covered = std::max(covered, top);
  }
}

// Bytes from i that equal those `offset` back (zeros for offset 0), up to limit.
uint32_t JcParser::CopyLength(uint32_t i, uint32_t offset, uint32_t limit) const {
  if (offset == 0) return std::min(ZeroRun(i), limit);
  const uint8_t* cur = data_ + i;
  const uint8_t* from = cur - offset;
  uint32_t length = 0;
  while (length < limit && cur[length] == from[length]) ++length;
  return length;
}

// Appends the codes of the path that ends in the arrival at (r, slot).
void JcParser::Backtrack(uint32_t r, uint32_t slot, std::vector<JcCommand>* commands) const {
  size_t first = commands->size();
  while (r > 0) {
    const Arrival& arrival = At(r)[slot];
    commands->push_back({JcCodeKind(arrival.kind), 8, 0, r - arrival.from, arrival.offset});
    r = arrival.from;
    slot = arrival.fromSlot;
  }
  std::reverse(commands->begin() + first, commands->end());
}

// Appends the code for the long match the finder found at i, as the repeat
// match or the zero copy when either produces the same bytes for less.
uint32_t JcParser::TakeLongMatch(uint32_t i, uint32_t lastOffset, std::vector<JcCommand>* commands) const {
  const JcMatch& match = *block_->begin(i);
  const uint32_t length = match.length;
  if (lastOffset <= i && CopyLength(i, lastOffset, length) == length) {
    commands->push_back({JcCodeKind::kRepeatMatch, 0, 0, length, lastOffset});
    return RepeatMatchBits(length);
  }
  uint32_t offset = CopyLength(i, 0, length) == length ? 0 : match.offset;
  commands->push_back({JcCodeKind::kLongMatch, 0, 0, length, offset});
  return LongMatchBits(offset, length, indexBits_);
}
