#include "jc_parser.h"

#include <algorithm>

#include "jc_byte_compare.h"
#include "jc_code_costs.h"

using namespace jc_code;

namespace {

uint8_t Kind(JcCodeKind kind) { return uint8_t(kind); }

uint32_t PerPosition(const JcParserOptions& options) {
  return std::min<uint32_t>(std::max<uint32_t>(options.arrivals, 1), 16);
}

uint32_t MaxEdge(uint32_t niceLength) { return std::max(std::max<uint32_t>(niceLength, 8), kRawRunLength); }

// Window positions fit the 16 bits an arrival keeps of them.
uint32_t WindowLength(const JcParserOptions& options) {
  return std::min<uint32_t>(std::max<uint32_t>(options.windowLength, 1), 60000);
}

size_t WindowPositions(uint32_t niceLength, const JcParserOptions& options) {
  return size_t(WindowLength(options)) + MaxEdge(niceLength) + 1;
}

}  // namespace

size_t JcParser::MemoryFor(uint32_t niceLength, const JcParserOptions& options) {
  return WindowPositions(niceLength, options) * (PerPosition(options) * sizeof(Arrival) + 1);
}

JcParser::JcParser(const uint8_t* data, uint32_t niceLength, const JcParserOptions& options)
    : data_(data),
      niceLength_(std::max<uint32_t>(niceLength, 8)),
      perPosition_(PerPosition(options)),
      windowLength_(WindowLength(options)),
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
  // The nearest earlier position of each byte value, for the near-byte code.
  nearDistances_.resize(length);
  uint32_t seen[256];
  std::fill(seen, seen + 256, UINT32_MAX);
  for (uint32_t i = block.start >= kMaxNearDistance ? block.start - kMaxNearDistance : 0; i < block.end; ++i) {
    if (i >= block.start) {
      uint32_t distance = seen[data_[i]] == UINT32_MAX ? 0 : i - seen[data_[i]];
      nearDistances_[i - block.start] = uint8_t(distance <= kMaxNearDistance ? distance : 0);
    }
    seen[data_[i]] = i;
  }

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
  windowStart_ = start;
  span_ = span;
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
  const uint32_t nearDistance = nearDistances_[i - block_->start];
  uint8_t oneKind = Kind(c == 0 ? JcCodeKind::kZeroByte : nearDistance ? JcCodeKind::kNearByte : JcCodeKind::kLiteral);
  uint32_t oneBits = c == 0 || nearDistance ? kNearByteBits : LiteralBits(8);

  const uint32_t n = counts_[r];
  const Arrival* list = At(r);
  for (uint32_t k = 0; k < n; ++k) {
    const Arrival from = list[k];
    const uint8_t slot = uint8_t(k);
    Insert(r + 1, {from.cost + oneBits, from.lastOffset, nearDistance, uint16_t(r), slot, oneKind});
    // A repeat match right after a long or repeat match would only extend
    // it, which that match's own longer lengths already do for less.
    bool afterMatch = from.kind == Kind(JcCodeKind::kLongMatch) || from.kind == Kind(JcCodeKind::kRepeatMatch);
    if (!afterMatch && from.lastOffset <= i) {
      uint32_t length = CopyLength(i, from.lastOffset, std::min(room, niceLength_));
      for (uint32_t l = 2; l <= length; ++l) {
        Insert(r + l, {from.cost + 4 + gammaBits_[l], from.lastOffset, from.lastOffset, uint16_t(r), slot,
                       Kind(JcCodeKind::kRepeatMatch)});
      }
    }
    if (room >= kRawRunLength) {
      uint32_t bits = from.kind == Kind(JcCodeKind::kRawRun) ? kRawRunBits : kRawRunStartBits + kRawRunBits;
      Insert(r + kRawRunLength, {from.cost + bits, from.lastOffset, 0, uint16_t(r), slot, Kind(JcCodeKind::kRawRun)});
    }
  }
  ExpandMatches(i, r, room);
}

// Matches set the last offset, so only the cheapest path at r needs them.
void JcParser::ExpandMatches(uint32_t i, uint32_t r, uint32_t room) {
  const Arrival& best = At(r)[0];
  const uint32_t cost = best.cost;
  // A match at the offset the cheapest path came by would only continue that
  // code, whose own longer lengths reach as far for less: gamma(a + l) <=
  // gamma(a) + gamma(l), and the offset is paid once.
  const bool continues = best.kind == Kind(JcCodeKind::kLongMatch) || best.kind == Kind(JcCodeKind::kRepeatMatch);
  const uint32_t continued = continues ? ReachOfBestCode(r) : 0;

  // Offset 0 copies zeros from nowhere; as the last offset it copies them anywhere.
  uint32_t zeros = std::min(std::min(ZeroRun(i), room), maxEdge_);
  uint32_t first = MinLongMatchLength(0);
  if (continues && best.offset == 0) first = std::max(first, continued + 1);
  if (zeros >= first) OfferLongMatch(r, cost, 0, first, zeros);

  uint32_t covered = 1;
  for (const JcMatch* m = block_->begin(i); m != block_->finish(i); ++m) {
    const uint32_t top = std::min(m->length, room);
    const uint32_t offset = m->offset;
    uint32_t l = covered + 1;
    if (offset <= kMaxShortOffset) {
      for (; l <= top && l <= kMaxShortLength; ++l) {
        Insert(r + l, {cost + kShortMatchBits, offset, offset, uint16_t(r), 0, Kind(JcCodeKind::kShortMatch)});
      }
    }
    l = std::max(l, MinLongMatchLength(offset));
    if (continues && offset == best.offset) l = std::max(l, continued + 1);
    if (l <= top) OfferLongMatch(r, cost, offset, l, top);
    covered = std::max(covered, top);
  }
}

// How many bytes past r the code that brought the cheapest path to r was
// also offered for, at the same offset.
uint32_t JcParser::ReachOfBestCode(uint32_t r) const {
  const Arrival& best = At(r)[0];
  const uint32_t s = best.from;
  const uint32_t roomAtS = span_ - s;
  if (best.kind == Kind(JcCodeKind::kRepeatMatch)) {
    // Offered for as long as the bytes matched, up to the nice length.
    return std::min(roomAtS, niceLength_) - (r - s);
  }
  const uint32_t i = windowStart_ + s;
  uint32_t last = 0;
  if (best.offset == 0) {
    last = std::min(std::min(ZeroRun(i), roomAtS), maxEdge_);
  } else {
    for (const JcMatch* m = block_->begin(i); m != block_->finish(i); ++m) {
      if (m->offset == best.offset) last = std::min(m->length, roomAtS);
    }
  }
  return last > r - s ? last - (r - s) : 0;
}

// Offers the long matches at offset of lengths first..last.
void JcParser::OfferLongMatch(uint32_t r, uint32_t cost, uint32_t offset, uint32_t first, uint32_t last) {
  const uint32_t bonus = JcLongMatchBonus(offset);
  const uint32_t offsetCost = cost + LongOffsetBits(offset, indexBits_);
  for (uint32_t l = first; l <= last; ++l) {
    Insert(r + l, {offsetCost + gammaBits_[l - bonus], offset, offset, uint16_t(r), 0, Kind(JcCodeKind::kLongMatch)});
  }
}

// Bytes from i that equal those `offset` back (zeros for offset 0), up to limit.
uint32_t JcParser::CopyLength(uint32_t i, uint32_t offset, uint32_t limit) const {
  if (offset == 0) return std::min(ZeroRun(i), limit);
  return CommonLength(data_ + i, data_ + i - offset, 0, limit);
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
