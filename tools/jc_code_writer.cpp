/*
 * Packs JC codes as bit strings. Each code method calls Bits, which shifts bits into a 64-bit
 * accumulator MSB-first; once 32 are waiting, the oldest 32 are written as a little-endian word
 * after a zeroed header. Each code method except End also counts its code in counts_, while
 * bitCount_ keeps the exact size for comparison with the prices in jc_code_costs.h. Finish pads
 * and flushes, fills in the header and moves the block out, so the writer is spent after it.
 */
#include "jc_code_writer.h"

#include <utility>

#include "base/byte_order.h"
#include "jc_code_costs.h"
#include "pack/pack_format.h"

JcCodeWriter::JcCodeWriter() : block_(pack_format::kJcHeaderSize, 0) {}

void JcCodeWriter::Bits(uint32_t value, int n) {
  if (n == 0) return;
  // The mask keeps only the low n bits of value. Fewer than 32 bits wait before the shift, so up
  // to 63 fit in the 64-bit accumulator.
  pending_ = (pending_ << n) | (uint64_t(value) & ((uint64_t(1) << n) - 1));
  pendingCount_ += n;
  bitCount_ += uint64_t(n);
  if (pendingCount_ >= 32) FlushWord();
}

void JcCodeWriter::FlushWord() {
  pendingCount_ -= 32;
  uint8_t word[4];
  // The 32 oldest bits sit just above the pendingCount_ newer ones, which the mask then keeps.
  StoreLe32(word, uint32_t(pending_ >> pendingCount_));
  block_.insert(block_.end(), word, word + 4);
  pending_ &= (uint64_t(1) << pendingCount_) - 1;
}

void JcCodeWriter::Gamma(uint32_t value) {
  // Each bit after the leading 1 goes out as a data bit followed by a continuation bit that is 0
  // only for the last: 5 (101) writes 01 then 10.
  for (int i = jc_code::FloorLog2(value) - 1; i >= 0; --i) Bits(((value >> i) & 1) << 1 | (i > 0), 2);
}

void JcCodeWriter::Literal(uint32_t value, int width) {
  // The leading 1 marks a literal: width 8 and value 0x41 write 1 0100 0001.
  Bits(1u << width | value, 1 + width);
  ++(width == 8 ? counts_.literals8 : counts_.literals7);
}

void JcCodeWriter::ZeroByte() {
  Bits(0b0010001, 7);
  ++counts_.zeroBytes;
}

void JcCodeWriter::NearByte(uint32_t distance) {
  // Distances 1 to 14 give 0010010 to 0011111, which leaves 0010001 to ZeroByte and 0010000 to the
  // longer 001 0000 codes.
  Bits(0b0010000 | (distance + 1), 7);
  ++counts_.nearBytes;
}

void JcCodeWriter::RawRuns(const uint8_t* bytes, size_t runCount) {
  Bits(0b00100001, 8);
  for (size_t run = 0; run < runCount; ++run) {
    const uint8_t* p = bytes + run * jc_code::kRawRunLength;
    for (uint32_t i = 0; i < jc_code::kRawRunLength; i += 4)
      Bits(uint32_t(p[i]) << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3], 32);
    Bits(run + 1 < runCount, 1);
  }
  counts_.rawRuns += runCount;
}

void JcCodeWriter::LiteralFormat8() {
  Bits(0b001000001, 9);
  ++counts_.formats8;
}

void JcCodeWriter::LiteralFormat7(uint8_t base) {
  Bits(0b001000000u << 8 | base, 17);
  ++counts_.formats7;
}

void JcCodeWriter::ShortMatch(uint32_t offset, uint32_t length) {
  // The offset fills 7 bits and length - 2 fills 2 bits; offset 0 with length 2 would equal End's
  // twelve zeros.
  Bits(offset << 2 | (length - 2), 12);
  ++counts_.shortMatches;
}

void JcCodeWriter::LongMatch(uint32_t offset, uint32_t length, int indexBits) {
  Bits(0b01, 2);
  Gamma((offset >> indexBits) + 3);
  Bits(offset, indexBits);
  Gamma(length - jc_code::JcLongMatchBonus(offset));
  ++counts_.longMatches[jc_code::LongMatchBand(offset)];
}

void JcCodeWriter::RepeatMatch(uint32_t length) {
  Bits(0b01, 2);
  Gamma(2);
  Gamma(length);
  ++counts_.repeatMatches;
}

void JcCodeWriter::IndexBits(int indexBits) {
  int width = jc_code::IndexBitsFieldWidth(indexBits);
  // Twelve bits 000 0000000 nn, where nn = width - 3 is 1 or 2, then the value in width bits.
  Bits(uint32_t(width - 3), 12);
  Bits(uint32_t(indexBits), width);
  ++counts_.indexBitsChanges;
}

void JcCodeWriter::End() { Bits(0, 12); }

std::vector<uint8_t> JcCodeWriter::Finish(uint32_t decodedSize, uint32_t checksum) {
  if (pendingCount_ > 0) {
    // Left-aligns the leftover bits and fills the rest of the word with zeros.
    pending_ <<= 32 - pendingCount_;
    pendingCount_ = 32;
    FlushWord();
  }
  block_[0] = pack_format::kJcMagic0;
  block_[1] = pack_format::kJcMagic1;
  StoreLe32(&block_[2], decodedSize);
  StoreLe32(&block_[6], checksum);
  return std::move(block_);
}
