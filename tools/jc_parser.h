// Chooses the codes for a block: the cheapest path, in bits, through the
// codes that can produce each stretch of the input. Forward arrivals over a
// window of positions, several per position with different last offsets, so
// that repeat matches get their due. Literals are priced at width 8 here;
// their formats are settled afterwards (jc_literal_formats.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jc_block_matches.h"
#include "jc_commands.h"

struct JcParserOptions {
  uint32_t arrivals = 2;         // paths kept per position (1..16)
  uint32_t windowLength = 4096;  // positions priced before the cheapest path is taken (up to 60000)
};

class JcParser {
 public:
  // niceLength: that of the match finder, 8 or more.
  JcParser(const uint8_t* data, uint32_t niceLength, const JcParserOptions& options);

  // Appends the commands of the cheapest path found through the block, from
  // the last offset given, and returns its cost in bits (literals at 9 bits,
  // no literal-format or index-bits codes).
  uint64_t Parse(const JcBlockMatches& block, int indexBits, uint32_t lastOffset, std::vector<JcCommand>* commands);

  // The memory a parser takes.
  static size_t MemoryFor(uint32_t niceLength, const JcParserOptions& options);

 private:
  struct Arrival {
    uint32_t cost;
    uint32_t lastOffset;
    uint32_t offset;   // of the code that arrived
    uint16_t from;     // window position the code starts at
    uint8_t fromSlot;  // the arrival there that the code extends
    uint8_t kind;      // a JcCodeKind, or kStart
  };
  static constexpr uint8_t kStart = 0xFF;

  uint64_t ParseWindow(uint32_t* pos, uint32_t* lastOffset, std::vector<JcCommand>* commands);
  void Expand(uint32_t i, uint32_t r, uint32_t room);
  void ExpandMatches(uint32_t i, uint32_t r, uint32_t room);
  uint32_t ReachOfBestCode(uint32_t r) const;
  void OfferLongMatch(uint32_t r, uint32_t cost, uint32_t offset, uint32_t first, uint32_t last);
  void Insert(uint32_t r, const Arrival& arrival);
  void Backtrack(uint32_t r, uint32_t slot, std::vector<JcCommand>* commands) const;
  uint32_t TakeLongMatch(uint32_t i, uint32_t lastOffset, std::vector<JcCommand>* commands) const;
  uint32_t CopyLength(uint32_t i, uint32_t offset, uint32_t limit) const;
  uint32_t ZeroRun(uint32_t i) const { return zeroRuns_[i - block_->start]; }

  Arrival* At(uint32_t r) { return &arrivals_[r * perPosition_]; }
  const Arrival* At(uint32_t r) const { return &arrivals_[r * perPosition_]; }

  const uint8_t* data_;
  uint32_t niceLength_;
  uint32_t perPosition_;
  uint32_t windowLength_;
  uint32_t maxEdge_;  // the longest code priced inside a window
  std::vector<uint32_t> gammaBits_;
  std::vector<Arrival> arrivals_;
  std::vector<uint8_t> counts_;
  std::vector<uint32_t> zeroRuns_;      // zeros from each position of the block on
  std::vector<uint8_t> nearDistances_;  // distance 1..14 to the same byte before each position, or 0

  // The block being parsed.
  const JcBlockMatches* block_ = nullptr;
  int indexBits_ = 8;
  // The window being priced.
  uint32_t windowStart_ = 0;
  uint32_t span_ = 0;  // positions past the start that codes may reach
};
