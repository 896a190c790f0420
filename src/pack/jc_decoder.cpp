// JC stream decoding.
//
// After the 10-byte header (pack_format.h) comes the stream: little-endian
// 32-bit words whose bits are read from bit 31 down to bit 0. The decoder
// keeps a last offset (initially 1), a number of index bits (initially 8)
// and a literal format (width 7 or 8 bits, plus a base added modulo 256),
// and reads codes until the end code:
//
//   1 <width bits>              literal: (value + base) mod 256
//   01 gamma=2 gamma(len)       repeat match: len bytes from the last offset
//   01 gamma=g gamma(len)       long match: offset = (g-3) << indexBits |
//      <indexBits bits>         bits(indexBits); len += 4 for offsets below
//                               128, 0 below 639, 1 below 14335, 2 below
//                               65536, 3 above; the offset becomes the last
//   001 0001                    a zero byte
//   001 <v = 2..15 in 4 bits>   one byte from distance v-1
//   001 0000 1 <256 x 8 bits> c raw run of 256 bytes; c=1: another run
//   001 0000 0 w [base:8]       literal format: width 7+w; base 0 for width
//                               8, the next 8 bits for width 7
//   000 <offset:7> <n:2>        short match: n+2 bytes from offset (1..127),
//                               which becomes the last offset;
//                               offset 0, n 0: end of stream;
//                               offset 0, n 1..3: indexBits = bits(n+3)
//
// gamma: v = 1, then v = 2v + bit while the bit after each data bit is 1.
// Copies go byte by byte forward, so a distance shorter than the length
// repeats the last bytes; a distance of 0 repeats the zero bytes of the
// fresh buffer.
//
// The stream is untrusted. It is corrupt when a copy reaches before the
// start of the output, when it would write beyond the announced size, when
// it reads past its last word, when an index-bits code sets 0 or more than
// 31, or when a literal comes before the first literal-format code. On any
// of these the decoder stops and reports kCorrupt.

#include "pack/jc_decoder.h"

#include <cstring>

#include "base/byte_order.h"
#include "pack/pack_format.h"

using pack_format::kDecodeSlack;
using pack_format::kJcHeaderSize;

#if defined(__GNUC__)
#define JC_INLINE inline __attribute__((always_inline))
#define JC_UNLIKELY(x) __builtin_expect(!!(x), 0)
#else
#define JC_INLINE inline
#define JC_UNLIKELY(x) (x)
#endif

namespace {

// The stream is read through a 64-bit window: `bits` holds `count` unread
// bits left-aligned at bit 63. Refill appends the next word below them
// whenever 32 or fewer are left, so up to 32 bits can be taken after each
// refill. Past the last word the window is fed zero words, which decode as
// the end code; `phantom` counts them so that a stream that has used any of
// their bits is known to have run past its end.
struct BitWindow {
  const uint8_t* next;
  const uint8_t* end;
  uint64_t bits;
  int count;
  uint32_t phantom;

  JC_INLINE void Refill() {
    if (count > 32) return;
    uint32_t word = 0;
    if (next != end) {
      word = LoadLe32(next);
      next += 4;
    } else {
      ++phantom;
    }
    bits |= uint64_t(word) << (32 - count);
    count += 32;
  }

  // n from 1 to 32, and at least n bits in the window.
  JC_INLINE uint32_t Take(int n) {
    uint32_t value = uint32_t(bits >> (64 - n));
    bits <<= n;
    count -= n;
    return value;
  }

  JC_INLINE uint32_t Bits(int n) {
    Refill();
    return Take(n);
  }

  bool Overran() const { return uint64_t(phantom) * 32 > uint64_t(count); }
};

// Gathers the bits at odd positions (31, 29, ..., 1) of x into the low 16 bits,
// bit 31 ending up at bit 15.
JC_INLINE uint32_t OddBits(uint32_t x) {
  x = (x >> 1) & 0x55555555u;
  x = (x | (x >> 1)) & 0x33333333u;
  x = (x | (x >> 2)) & 0x0F0F0F0Fu;
  x = (x | (x >> 4)) & 0x00FF00FFu;
  x = (x | (x >> 8)) & 0x0000FFFFu;
  return x;
}

JC_INLINE int LeadingZeros(uint32_t x) {
#if defined(__GNUC__)
  return __builtin_clz(x);
#else
  int n = 0;
  while (!(x & 0x80000000u)) {
    x <<= 1;
    ++n;
  }
  return n;
#endif
}

// Values above this are corrupt wherever a gamma code is used: no length or
// offset can exceed the 2 GiB that a block may decode to.
constexpr uint32_t kGammaLimit = 0x80000000u;

// Reads a gamma code; returns 0 (never a valid value) when it exceeds
// kGammaLimit. Codes of up to 16 data bits, which are nearly all of them,
// are taken in one step: in the next 32 bits the continuation bits sit at
// the even positions, and the first zero among them ends the code.
JC_INLINE uint32_t Gamma(BitWindow& in) {
  in.Refill();
  uint32_t peek = uint32_t(in.bits >> 32);
  uint32_t stops = ~peek & 0x55555555u;
  if (stops) {
    int pairs = (LeadingZeros(stops) + 1) >> 1;
    in.Take(2 * pairs);
    return (1u << pairs) | (OddBits(peek) >> (16 - pairs));
  }
  // 16 continuation bits set: take those pairs whole and go on bit by bit.
  in.Take(32);
  uint32_t value = (1u << 16) | OddBits(peek);
  for (;;) {
    value = 2 * value + in.Bits(1);
    if (value > kGammaLimit) return 0;
    if (!in.Bits(1)) return value;
  }
}

// Copies length bytes from distance before out, forward, as if one byte at a
// time. Distances of 8 or more go a word at a time and may write up to 7
// bytes beyond out + length: the slack behind the buffer takes them.
JC_INLINE void CopyMatch(uint8_t* out, uint32_t distance, uint32_t length) {
  if (distance >= 8) {
    const uint8_t* from = out - distance;
    uint8_t* stop = out + length;
    do {
      std::memcpy(out, from, 8);
      out += 8;
      from += 8;
    } while (out < stop);
  } else if (distance == 1) {
    std::memset(out, out[-1], length);
  } else if (distance == 0) {
    std::memset(out, 0, length);
  } else {
    const uint8_t* from = out - distance;
    for (uint32_t i = 0; i < length; ++i) out[i] = from[i];
  }
}

}  // namespace

uint32_t JcChecksum(const uint8_t* buffer, uint32_t length) {
  if (length < 4) return 0;
  uint32_t sum = 0;
  auto add = [&sum](uint32_t word) {
    sum += word;
    sum ^= ((word << 1) | (word >> 31)) + 1;
  };
  uint32_t i = 0;
  for (; length - i >= 4; i += 4) add(LoadLe32(buffer + i));
  if (i < length) add(LoadLe32(buffer + length - 4));
  return sum;
}

int64_t JcAnnouncedSize(const uint8_t* block, uint32_t blockSize) {
  if (!block || blockSize < kJcHeaderSize) return -1;
  if (block[0] != pack_format::kJcMagic0 || block[1] != pack_format::kJcMagic1) return -1;
  return LoadLe32(block + 2);
}

JcResult JcDecode(const uint8_t* block, uint32_t blockSize, uint8_t* destination, uint32_t capacity) {
  int64_t announced = JcAnnouncedSize(block, blockSize);
  if (announced < 0 || !destination || announced > 0x7FFFFFFF || capacity < kDecodeSlack ||
      uint64_t(announced) > capacity - kDecodeSlack) {
    return {JcStatus::kBadHeader, 0};
  }
  const uint32_t size = uint32_t(announced);
  const uint32_t checksum = LoadLe32(block + 6);

  BitWindow in{block + kJcHeaderSize, block + kJcHeaderSize + (blockSize - kJcHeaderSize) / 4 * 4, 0, 0, 0};
  uint8_t* out = destination;
  uint8_t* const outEnd = destination + size;
  uint32_t lastOffset = 1;
  int indexBits = 8;
  int literalWidth = 0;  // 0 until the first literal-format code
  uint32_t literalBase = 0;
  JcStatus status = JcStatus::kCorrupt;

  for (;;) {
    // After a refill at least 33 bits are at hand: enough for the flags and
    // the fixed fields of every code but the long match.
    in.Refill();
    if (in.Take(1)) {
      if (JC_UNLIKELY(!literalWidth || out == outEnd)) break;
      *out++ = uint8_t(in.Take(literalWidth) + literalBase);
      continue;
    }
    if (in.Take(1)) {
      uint32_t g = Gamma(in);
      uint64_t offset;
      uint32_t length;
      if (g == 2) {
        offset = lastOffset;
        length = Gamma(in);
      } else {
        if (JC_UNLIKELY(g == 0)) break;
        offset = (uint64_t(g - 3) << indexBits) | in.Bits(indexBits);
        if (JC_UNLIKELY(offset > uint64_t(out - destination))) break;
        lastOffset = uint32_t(offset);
        length = Gamma(in);
        if (JC_UNLIKELY(length == 0)) break;
        length += pack_format::JcLongMatchBonus(offset);  // cannot wrap: Gamma stays at or below 2^31
      }
      if (JC_UNLIKELY(length == 0 || offset > uint64_t(out - destination) ||
                      length > uint32_t(outEnd - out))) {
        break;
      }
      CopyMatch(out, uint32_t(offset), length);
      out += length;
      continue;
    }
    if (in.Take(1)) {
      uint32_t v = in.Take(4);
      if (v >= 2) {
        if (JC_UNLIKELY(v - 1 > uint32_t(out - destination) || out == outEnd)) break;
        *out = out[-int(v - 1)];
        ++out;
      } else if (v == 1) {
        if (JC_UNLIKELY(out == outEnd)) break;
        *out++ = 0;
      } else if (in.Take(1)) {
        bool broken = false;
        do {
          if (uint32_t(outEnd - out) < 256) {
            broken = true;
            break;
          }
          for (int i = 0; i < 64; ++i) {
            uint32_t word = in.Bits(32);
            out[0] = uint8_t(word >> 24);
            out[1] = uint8_t(word >> 16);
            out[2] = uint8_t(word >> 8);
            out[3] = uint8_t(word);
            out += 4;
          }
        } while (in.Bits(1));
        if (broken) break;
      } else {
        literalWidth = 7 + int(in.Take(1));
        literalBase = literalWidth == 7 ? in.Bits(8) : 0;
      }
      continue;
    }
    uint32_t offset = in.Take(7);
    uint32_t n = in.Take(2);
    if (offset) {
      uint32_t length = n + 2;
      if (JC_UNLIKELY(offset > uint32_t(out - destination) || length > uint32_t(outEnd - out))) break;
      lastOffset = offset;
      CopyMatch(out, offset, length);
      out += length;
      continue;
    }
    if (n == 0) {
      status = in.Overran() ? JcStatus::kCorrupt : JcStatus::kOk;
      break;
    }
    int bits = int(in.Take(int(n) + 3));
    if (JC_UNLIKELY(bits == 0 || bits > 31)) break;
    indexBits = bits;
  }

  // Word-wide copies may have written a few bytes past the end of the
  // output; give those bytes back their zeros.
  std::memset(out, 0, kDecodeSlack);
  uint32_t written = uint32_t(out - destination);
  if (status == JcStatus::kOk && checksum != 0 && JcChecksum(destination, size) != checksum) {
    status = JcStatus::kChecksumMismatch;
  }
  return {status, written};
}

int32_t JcDecompress(const uint8_t* block, uint32_t blockSize, uint8_t* destination, uint32_t capacity) {
  if (!block || !destination) return 0;
  JcResult result = JcDecode(block, blockSize, destination, capacity);
  return result.status == JcStatus::kOk ? int32_t(result.written) : 0;
}
