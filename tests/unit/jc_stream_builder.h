// Builds JC blocks code by code, for tests of the decoder: valid streams
// with exactly the codes a case needs, and broken ones. Independent of the
// encoder in tools/, so that a fault shared by both cannot hide.
#pragma once

#include <cstdint>
#include <vector>

class JcStreamBuilder {
 public:
  // n bits of value, most significant first.
  JcStreamBuilder& Bits(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; --i) Bit((value >> i) & 1);
    return *this;
  }

  JcStreamBuilder& Bit(uint32_t bit) {
    if (used_ % 32 == 0) words_.push_back(0);
    if (bit) words_.back() |= 1u << (31 - used_ % 32);
    ++used_;
    return *this;
  }

  // Data bit, continuation bit, ..., the last continuation bit 0.
  JcStreamBuilder& Gamma(uint32_t value) {
    int top = 31;
    while (!(value >> top)) --top;
    for (int i = top - 1; i >= 0; --i) {
      Bit((value >> i) & 1);
      Bit(i > 0);
    }
    return *this;
  }

  // 001 0000 0 1: width 8, base 0.
  JcStreamBuilder& LiteralFormat8() { return Bits(0b001, 3).Bits(0, 4).Bit(0).Bit(1); }
  // 001 0000 0 0 base: width 7.
  JcStreamBuilder& LiteralFormat7(uint8_t base) { return Bits(0b001, 3).Bits(0, 4).Bit(0).Bit(0).Bits(base, 8); }
  JcStreamBuilder& Literal(uint32_t value, int width) { return Bit(1).Bits(value, width); }
  JcStreamBuilder& ZeroByte() { return Bits(0b001, 3).Bits(1, 4); }
  // One byte from distance 1 to 14.
  JcStreamBuilder& NearByte(int distance) { return Bits(0b001, 3).Bits(uint32_t(distance + 1), 4); }
  // Raw runs of 256 bytes each; bytes.size() a multiple of 256.
  JcStreamBuilder& RawRuns(const std::vector<uint8_t>& bytes) {
    Bits(0b001, 3).Bits(0, 4).Bit(1);
    for (size_t i = 0; i < bytes.size(); ++i) {
      Bits(bytes[i], 8);
      if (i % 256 == 255) Bit(i + 1 < bytes.size());
    }
    return *this;
  }
  // 000 offset:7 (length-2):2, offset 1..127, length 2..5.
  JcStreamBuilder& ShortMatch(int offset, int length) { return Bits(0, 3).Bits(uint32_t(offset), 7).Bits(uint32_t(length - 2), 2); }
  // 01 gamma(offset >> indexBits + 3) low bits, gamma(length code).
  JcStreamBuilder& LongMatch(uint32_t offset, uint32_t lengthCode, int indexBits = 8) {
    Bits(0b01, 2).Gamma((offset >> indexBits) + 3);
    if (indexBits) Bits(offset & ((1u << indexBits) - 1), indexBits);
    return Gamma(lengthCode);
  }
  // 01 gamma(2) gamma(length).
  JcStreamBuilder& RepeatMatch(uint32_t length) { return Bits(0b01, 2).Gamma(2).Gamma(length); }
  // 000 0000000 n value:(n+3), n 1..3.
  JcStreamBuilder& IndexBits(int n, uint32_t value) { return Bits(0, 3).Bits(0, 7).Bits(uint32_t(n), 2).Bits(value, n + 3); }
  JcStreamBuilder& End() { return Bits(0, 12); }

  // The block: header with size and checksum, then the words.
  std::vector<uint8_t> Block(uint32_t size, uint32_t checksum = 0) const {
    std::vector<uint8_t> block = {'J', 'C'};
    Put(block, size);
    Put(block, checksum);
    for (uint32_t word : words_) Put(block, word);
    return block;
  }

  size_t bitCount() const { return used_; }

 private:
  static void Put(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
  }

  std::vector<uint32_t> words_;
  size_t used_ = 0;
};
