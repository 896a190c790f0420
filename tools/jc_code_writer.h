// Writes JC codes into a block: one call per code, bits packed MSB-first
// into little-endian 32-bit words after the 10-byte header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How many codes of each kind a writer has written.
struct JcCodeCounts {
  uint64_t literals8 = 0;
  uint64_t literals7 = 0;
  uint64_t zeroBytes = 0;
  uint64_t nearBytes = 0;
  uint64_t rawRuns = 0;  // 256-byte runs, linked ones each counted
  uint64_t formats8 = 0;
  uint64_t formats7 = 0;
  uint64_t shortMatches = 0;
  uint64_t longMatches[5] = {};  // by offset band: below 128, 639, 14335, 65536, and above
  uint64_t repeatMatches = 0;
  uint64_t indexBitsChanges = 0;
};

class JcCodeWriter {
 public:
  JcCodeWriter();

  // 1 <value:width>; value already has the literal base taken off.
  void Literal(uint32_t value, int width);
  void ZeroByte();
  // One byte from distance 1..14.
  void NearByte(uint32_t distance);
  // runCount runs of 256 bytes each, linked by continuation bits.
  void RawRuns(const uint8_t* bytes, size_t runCount);
  void LiteralFormat8();
  void LiteralFormat7(uint8_t base);
  // Offset 1..127, length 2..5.
  void ShortMatch(uint32_t offset, uint32_t length);
  // The decoded length: at least 2 more than the offset band's bonus.
  void LongMatch(uint32_t offset, uint32_t length, int indexBits);
  // Length 2 or more, from the last offset.
  void RepeatMatch(uint32_t length);
  // 1..31.
  void IndexBits(int indexBits);
  void End();

  uint64_t bitCount() const { return bitCount_; }
  const JcCodeCounts& counts() const { return counts_; }

  // Pads the last word with zeros and fills in the header.
  std::vector<uint8_t> Finish(uint32_t decodedSize, uint32_t checksum);

 private:
  void Bits(uint32_t value, int n);  // n from 0 to 32
  void Gamma(uint32_t value);        // value >= 2
  void FlushWord();

  std::vector<uint8_t> block_;
  uint64_t pending_ = 0;  // bits not yet in a word, right-aligned
  int pendingCount_ = 0;  // fewer than 32 between calls
  uint64_t bitCount_ = 0;
  JcCodeCounts counts_;
};
