/*
 * Checks the compressing side in three layers. Script writes codes one at a time with JcCodeWriter
 * and keeps the bytes each code stands for. Along the way it checks that every code costs the bits
 * the jc_code pricing functions give, and that the finished block decodes back to those bytes.
 * JcEncode then round-trips generated inputs shaped like text, records, program images and far
 * copies at three levels, and the code counts it reports show which codes it chose. JcMatchFinder
 * is compared against a search of every earlier position.
 */
#include "jc_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "jc_code_costs.h"
#include "jc_code_writer.h"
#include "jc_match_finder.h"
#include "pack/jc_decoder.h"

namespace {

// A decode's status and the bytes it wrote, trimmed to `written`.
struct Decoded {
  JcStatus status;
  std::vector<uint8_t> bytes;
};

// Decodes into a zero-filled buffer of exactly the announced size + 8, from
// a copy of the block of its exact size, so the sanitizers see any stray access.
Decoded Decode(const std::vector<uint8_t>& block) {
  std::vector<uint8_t> source(block);
  int64_t size = JcAnnouncedSize(source.data(), uint32_t(source.size()));
  // A negative announced size means no readable header, so there is nothing to size a destination
  // for.
  if (size < 0) return {JcStatus::kBadHeader, {}};
  std::vector<uint8_t> destination(size_t(size) + 8, 0);
  JcResult result = JcDecode(source.data(), uint32_t(source.size()), destination.data(), uint32_t(destination.size()));
  // Trimming to `written` lets tests compare the output with the input directly.
  destination.resize(result.written);
  return {result.status, destination};
}

// A xorshift generator with shifts 13, 17 and 5. The seed is multiplied first, so nearby seeds
// give unrelated streams.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uses a plain modulo, which is close enough to uniform for shaping test data.
  uint32_t Below(uint32_t n) { return Next() % n; }

 private:
  uint32_t state_;
};

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
  Random random(seed);
  std::vector<uint8_t> bytes(count);
  // Takes the top byte of each state.
  for (auto& b : bytes) b = uint8_t(random.Next() >> 24);
  return bytes;
}

void Append(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Copies length bytes from distance back, byte by byte as the decoder does.
void CopyBack(std::vector<uint8_t>& out, size_t distance, size_t length) {
  // The same forward copy as the decoder test's: overlaps repeat, and distance 0 writes zeros.
  for (size_t i = 0; i < length; ++i) out.push_back(distance ? out[out.size() - distance] : 0);
}

// Words of random letters: few matches, many literals, all below 128.
std::vector<uint8_t> Text(size_t count) {
  Random random(7);
  std::vector<uint8_t> text;
  while (text.size() < count) {
    // About one letter in eight is uppercase. After about one letter in five comes a space, or,
    // one time in twelve, a newline.
    text.push_back(uint8_t((random.Below(8) ? 'a' : 'A') + random.Below(26)));
    if (random.Below(5) == 0) text.push_back(random.Below(12) ? ' ' : '\n');
  }
  text.resize(count);
  return text;
}

// What a program image holds: code-like bytes, zero padding, strings (ANSI
// and UTF-16), tables of rising words, a repeated header.
std::vector<uint8_t> MixedBinary() {
  Random random(11);
  std::vector<uint8_t> out;
  std::vector<uint8_t> header = RandomBytes(64, 3);
  for (int section = 0; section < 12; ++section) {
    out.insert(out.end(), header.begin(), header.end());
    // Shifting by 29 leaves values 0 to 7, so small bytes outnumber others, much like code.
    for (int i = 0; i < 3000; ++i) out.push_back(uint8_t(random.Next() >> (random.Below(2) ? 24 : 29)));
    // Each section gets a zero run of 300 to 1199 bytes.
    out.insert(out.end(), 300 + random.Below(900), 0);
    for (const char* s : {"KERNEL32.dll", "GetProcAddress", "LoadLibraryW", "Software\\Ombrix\\Setup"}) {
      Append(out, s);
      out.push_back(0);
      // Each string follows in UTF-16LE, every character followed by a zero byte.
      for (const char* c = s; *c; ++c) out.insert(out.end(), {uint8_t(*c), 0});
      out.insert(out.end(), {0, 0});
    }
    // A 20-bit start that rises by 4 to 15 per entry, stored as three little-endian bytes and a
    // zero.
    uint32_t value = random.Next() & 0xFFFFF;
    for (int i = 0; i < 200; ++i, value += 4 + random.Below(12))
      out.insert(out.end(), {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), 0});
  }
  return out;
}

// Random bytes with copies from distances in every long-match band, each
// landing well past 64 KiB; then a stretch of copies from far back only,
// which larger index bits code for less.
std::vector<uint8_t> LongDistances() {
  std::vector<uint8_t> out = RandomBytes(150000, 5);
  Random random(9);
  for (int round = 0; round < 4; ++round) {
    for (uint32_t distance : {40u, 100u, 300u, 600u, 2000u, 9000u, 20000u, 50000u, 90000u, 140000u}) {
      // Each copy is 8 to 31 bytes long. The 40 random bytes after it keep one copy from running
      // into the next.
      CopyBack(out, distance, 8 + random.Below(24));
      for (int i = 0; i < 40; ++i) out.push_back(uint8_t(random.Next() >> 24));
    }
  }
  for (int copy = 0; copy < 60; ++copy) {
    // Distances from 100000 to 149999 all fall in the top band.
    CopyBack(out, 100000 + random.Below(50000), 24);
    for (int i = 0; i < 40; ++i) out.push_back(uint8_t(random.Next() >> 24));
  }
  return out;
}

// Records alike but for a rising counter: after each new counter byte, the
// rest repeats the record before.
std::vector<uint8_t> Records() {
  std::vector<uint8_t> fixed = RandomBytes(20, 13);
  std::vector<uint8_t> out;
  // 1000 records of 24 bytes: 20 fixed bytes, then the counter as a 4-byte little-endian word.
  for (uint32_t counter = 0; counter < 3000; counter += 3) {
    out.insert(out.end(), fixed.begin(), fixed.end());
    out.insert(out.end(), {uint8_t(counter), uint8_t(counter >> 8), 0, 0});
  }
  return out;
}

// ---------------------------------------------------------------------------
// The code writer: streams written code by code decode to the bytes each
// code stands for, and each code takes the bits the parser prices it at.

// Writes codes and, beside them, the bytes they stand for.
class Script {
 public:
  // Pricing checks the bits just written, and only then does the effect update the state the later
  // codes rely on.
  Script& Format8() {
    writer_.LiteralFormat8();
    return Priced(jc_code::kFormat8Bits, [&] {
      width_ = 8;
      base_ = 0;
    });
  }
  Script& Format7(uint8_t base) {
    writer_.LiteralFormat7(base);
    return Priced(jc_code::kFormat7Bits, [&] {
      width_ = 7;
      base_ = base;
    });
  }
  Script& Literal(uint8_t byte) {
    // The writer gets the byte minus the base modulo 256, and the decoder adds the base back. With
    // base 200, byte 71 is written as 127 and byte 200 as 0.
    writer_.Literal(uint8_t(byte - base_), width_);
    return Priced(jc_code::LiteralBits(width_), [&] { bytes_.push_back(byte); });
  }
  Script& Zero() {
    writer_.ZeroByte();
    return Priced(jc_code::kZeroByteBits, [&] { bytes_.push_back(0); });
  }
  Script& Near(uint32_t distance) {
    writer_.NearByte(distance);
    return Priced(jc_code::kNearByteBits, [&] { CopyBack(bytes_, distance, 1); });
  }
  Script& Raw(const std::vector<uint8_t>& runs) {
    // Only whole 256-byte runs are written, each priced on top of a start cost.
    writer_.RawRuns(runs.data(), runs.size() / 256);
    return Priced(jc_code::kRawRunStartBits + runs.size() / 256 * jc_code::kRawRunBits,
                  [&] { bytes_.insert(bytes_.end(), runs.begin(), runs.end()); });
  }
  Script& Short(uint32_t offset, uint32_t length) {
    writer_.ShortMatch(offset, length);
    return Priced(jc_code::kShortMatchBits, [&] { Copy(offset, length); });
  }
  Script& Long(uint32_t offset, uint32_t length) {
    writer_.LongMatch(offset, length, indexBits_);
    // The length here is the number of bytes copied. The offset is coded with the current index
    // bits.
    return Priced(jc_code::LongMatchBits(offset, length, indexBits_), [&] { Copy(offset, length); });
  }
  Script& Repeat(uint32_t length) {
    writer_.RepeatMatch(length);
    // Uses the offset of the last short or long match. A near byte leaves it alone.
    return Priced(jc_code::RepeatMatchBits(length), [&] { CopyBack(bytes_, lastOffset_, length); });
  }
  Script& IndexBits(int bits) {
    writer_.IndexBits(bits);
    return Priced(jc_code::IndexBitsCodeBits(bits), [&] { indexBits_ = bits; });
  }

  void ExpectDecodes() {
    writer_.End();
    // The announced size and checksum come from the bytes Script tracked, not from the writer.
    std::vector<uint8_t> block =
        writer_.Finish(uint32_t(bytes_.size()), JcChecksum(bytes_.data(), uint32_t(bytes_.size())));
    // Past the first 10 bytes the block holds whole 32-bit words.
    EXPECT_EQ((block.size() - 10) % 4, 0u);
    Decoded decoded = Decode(block);
    EXPECT_EQ(decoded.status, JcStatus::kOk);
    EXPECT_TRUE(decoded.bytes == bytes_);
  }

 private:
  // Runs the effect of a code just written and checks its size.
  template <typename Effect>
  Script& Priced(uint64_t bits, Effect effect) {
    // The writer's bit growth since the last code must equal the price, so the costs the parser
    // compares match what is written.
    EXPECT_EQ(writer_.bitCount() - bitsBefore_, bits);
    bitsBefore_ = writer_.bitCount();
    effect();
    return *this;
  }
  void Copy(uint32_t offset, uint32_t length) {
    CopyBack(bytes_, offset, length);
    lastOffset_ = offset;
  }

  JcCodeWriter writer_;
  std::vector<uint8_t> bytes_;
  uint64_t bitsBefore_ = 0;
  // Width 8, base 0, index bits 8 and repeat offset 1 are the states a stream starts in, before
  // any code changes them.
  int width_ = 8;
  uint8_t base_ = 0;
  int indexBits_ = 8;
  uint32_t lastOffset_ = 1;
};

struct WriterCase {
  const char* name;
  std::function<void(Script&)> codes;
};

class WrittenCodes : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WrittenCodes, DecodeToTheirBytes) {
  Script script;
  GetParam().codes(script);
  script.ExpectDecodes();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WrittenCodes,
    ::testing::Values(
        WriterCase{"Empty", [](Script&) {}},
        WriterCase{"LiteralFormats",
                   [](Script& s) {
                     // Literal(200) under base 200 is written as 0, and Literal(71) as 127.
                     // Format7(0) then allows bytes up to 127, and byte 128 needs Format8.
                     s.Format8().Literal(0).Literal(255).Format7(200).Literal(200).Literal(71).Format7(0).Literal(127);
                     s.Format8().Literal(128);
                   }},
        WriterCase{"ZeroAndNearBytes",
                   [](Script& s) {
                     // A zero byte needs no literal format, so it may come first.
                     s.Zero().Format8();
                     for (int i = 1; i <= 14; ++i) s.Literal(uint8_t(i));
                     // Near(14) reaches the byte 1, the first literal, and Near(7) reaches 8.
                     s.Near(14).Near(1).Near(7).Zero();
                   }},
        WriterCase{"RawRunsWithContinuations",
                   [](Script& s) {
                     // Raw runs of 256, then 768 (three runs), show that runs continue.
                     s.Raw(RandomBytes(256, 1)).Raw(RandomBytes(768, 2)).Format7(0).Literal(5).Raw(RandomBytes(256, 3));
                   }},
        WriterCase{
            "ShortMatches",
            [](Script& s) { s.Raw(RandomBytes(256, 4)).Short(1, 2).Short(127, 5).Short(64, 3).Repeat(2).Short(2, 4); }},
        WriterCase{
            "LongMatchesInEveryBandAndIndexBits",
            [](Script& s) {
              // 300 runs of 256 give 76800 bytes, enough history for offset 70000.
              s.Raw(RandomBytes(256 * 300, 5));
              for (int bits : {8, 1, 4, 15, 16, 20, 31}) {
                // Index bits start at 8, so 8 is used before any IndexBits code is written.
                if (bits != 8) s.IndexBits(bits);
                for (uint32_t offset : {0u, 1u, 127u, 128u, 638u, 639u, 14334u, 14335u, 65535u, 65536u, 70000u}) {
                  // Each offset is written at its shortest allowed length, one more, and 300 more.
                  uint32_t shortest = jc_code::MinLongMatchLength(offset);
                  s.Long(offset, shortest).Long(offset, shortest + 1).Long(offset, shortest + 300);
                }
              }
            }},
        WriterCase{"RepeatMatches",
                   [](Script& s) {
                     // Repeat(2) right after 'a' uses the starting offset 1. Long(0, 9) sets the
                     // offset to 0, so Repeat(70000) writes 70000 zeros.
                     s.Format8().Literal('a').Repeat(2).Literal('b').Long(0, 9).Literal('c').Repeat(70000);
                     // Short(5, 2) sets the offset that Repeat(3) reuses.
                     s.Short(5, 2).Literal('d').Repeat(3);
                   }}),
    [](const ::testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The encoder: every input comes back bit for bit, at every level, and the
// encoder picks the codes that suit the data.

struct EncoderCase {
  // `expect` may be null. When set, it only runs on the level-5 result.
  const char* name;
  std::function<std::vector<uint8_t>()> input;
  // Checks on the level-5 block and the codes it holds.
  std::function<void(const std::vector<uint8_t>& input, const std::vector<uint8_t>& block, const JcCodeCounts& codes)>
      expect;
};

class Encodes : public ::testing::TestWithParam<EncoderCase> {};

TEST_P(Encodes, AndDecodesBack) {
  const std::vector<uint8_t> input = GetParam().input();
  // Every input must round-trip at the lowest, middle and highest level shown.
  for (int level : {1, 5, 9}) {
    JcEncoderOptions options;
    options.level = level;
    JcCodeCounts codes;
    std::vector<uint8_t> block = JcEncode(input.data(), input.size(), options, &codes);
    Decoded decoded = Decode(block);
    ASSERT_EQ(decoded.status, JcStatus::kOk) << "level " << level;
    ASSERT_TRUE(decoded.bytes == input) << "level " << level;
    // The stream begins with a literal-format code: 001 0000 0 are the top
    // bits of the first word, its last byte.
    ASSERT_GE(block.size(), 14u);
    EXPECT_EQ(block[13], 0b00100000) << "level " << level;
    // A second call without code counts must give the same block.
    EXPECT_TRUE(JcEncode(input.data(), input.size(), options) == block) << "level " << level << " is not deterministic";
    if (level == 5 && GetParam().expect) GetParam().expect(input, block, codes);
  }
}

// An empty input gives 14 bytes: the 10 leading bytes and one word.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Encodes,
    ::testing::Values(EncoderCase{"Empty", [] { return std::vector<uint8_t>(); },
                                  [](auto&, auto& block, auto&) { EXPECT_EQ(block.size(), 14u); }},
                      EncoderCase{"OneByte", [] { return std::vector<uint8_t>{0x41}; }, nullptr},
                      EncoderCase{"ThreeBytes", [] { return std::vector<uint8_t>{0, 0xFF, 0}; },
                                  [](auto&, auto&, const JcCodeCounts& codes) { EXPECT_EQ(codes.zeroBytes, 2u); }},
                      EncoderCase{"AllZeros", [] { return std::vector<uint8_t>(300000, 0); },
                                  [](auto&, auto& block, auto&) { EXPECT_LT(block.size(), 40u); }},
                      EncoderCase{"RandomTakesRawRuns", [] { return RandomBytes(70000, 1); },
                                  [](auto& input, auto& block, const JcCodeCounts& codes) {
                                    // Almost every 256-byte stretch of random input goes out as a
                                    // raw run.
                                    EXPECT_GE(codes.rawRuns, input.size() / 256 - 2);
                                    // Random data may grow by less than 0.5%.
                                    EXPECT_LT(block.size(), input.size() + input.size() / 200);
                                  }},
                      EncoderCase{"TextTakesWidth7", [] { return Text(30000); },
                                  [](auto&, auto&, const JcCodeCounts& codes) {
                                    // Text below 128 should mostly take 7-bit literals.
                                    EXPECT_GT(codes.literals7, 10 * codes.literals8);
                                    EXPECT_GE(codes.formats7, 1u);
                                  }},
                      EncoderCase{"Records", Records,
                                  [](auto& input, auto& block, const JcCodeCounts& codes) {
                                    // About the counter byte and a repeat match per record.
                                    EXPECT_LT(block.size(), input.size() / 8);
                                    // 1000 records should yield well over 900 repeat matches.
                                    EXPECT_GT(codes.repeatMatches, 900u);
                                  }},
                      EncoderCase{"MixedBinary", MixedBinary,
                                  [](auto&, auto&, const JcCodeCounts& codes) {
                                    // Each code kind appears at least once in the program-like
                                    // input.
                                    EXPECT_GT(codes.zeroBytes, 0u);
                                    EXPECT_GT(codes.nearBytes, 0u);
                                    EXPECT_GT(codes.shortMatches, 0u);
                                    EXPECT_GT(codes.repeatMatches, 0u);
                                    EXPECT_GT(codes.literals8, 0u);
                                  }},
                      EncoderCase{"LongDistancesInEveryBand", LongDistances,
                                  [](auto&, auto&, const JcCodeCounts& codes) {
                                    // The first five bands of long-match counts must each be used.
                                    for (int band = 0; band < 5; ++band)
                                      EXPECT_GT(codes.longMatches[band], 0u) << "band " << band;
                                    // The far-only copies should lead the encoder to change the
                                    // index bits at least once.
                                    EXPECT_GT(codes.indexBitsChanges, 0u);
                                  }}),
    [](const ::testing::TestParamInfo<EncoderCase>& info) { return std::string(info.param.name); });

TEST(JcEncoder, RefusesInputsBeyondOneBlock) {
  const uint8_t byte = 0;
  // One byte past the largest input gives an empty block.
  EXPECT_TRUE(JcEncode(&byte, kJcMaxInputSize + 1).empty());
}

// ---------------------------------------------------------------------------
// The match finder, against a search of every earlier position.

TEST(JcMatchFinder, FindsTheLongestMatchWithinTheWindow) {
  // Few distinct bytes and many repeats make deep trees.
  Random random(3);
  // Three letters and frequent back copies of 2 to 41 bytes give many equal prefixes.
  std::vector<uint8_t> data;
  while (data.size() < 6000) {
    if (data.size() > 50 && random.Below(3) == 0) {
      CopyBack(data, 1 + random.Below(uint32_t(data.size()) - 1), 2 + random.Below(40));
    } else {
      data.push_back(uint8_t('a' + random.Below(3)));
    }
  }
  JcMatchFinderOptions options;
  // A window log of 11 allows offsets up to 2047.
  options.windowLog = 11;
  // A depth this large keeps the search from stopping early, so results can be compared exactly.
  options.depth = 1u << 20;
  options.niceLength = 32;
  const uint32_t window = (1u << options.windowLog) - 1;
  JcMatchFinder finder(data.data(), data.size(), options);
  // Lengths rise strictly and stay at most niceLength, so this leaves room for every possible
  // length.
  std::vector<JcMatch> found(options.niceLength + 2);
  for (uint32_t pos = 0; pos < data.size(); ++pos) {
    size_t count = finder.Find(pos, found.data());
    // Matches stop at niceLength or at the end of the data, whichever comes first.
    const uint32_t limit = std::min<uint32_t>(options.niceLength, uint32_t(data.size()) - pos);
    uint32_t longest = 0;
    // A search of every offset the window allows finds the true longest match.
    for (uint32_t offset = 1; offset <= std::min(pos, window); ++offset) {
      uint32_t length = 0;
      while (length < limit && data[pos + length] == data[pos - offset + length]) ++length;
      longest = std::max(longest, length);
    }
    for (size_t i = 0; i < count; ++i) {
      const JcMatch& match = found[i];
      ASSERT_TRUE(match.offset >= 1 && match.offset <= std::min(pos, window)) << pos;
      // Each reported match must be longer than the one before it.
      ASSERT_TRUE(match.length <= limit && (i == 0 || match.length > found[i - 1].length)) << pos;
      ASSERT_TRUE(
          std::equal(data.begin() + pos, data.begin() + pos + match.length, data.begin() + (pos - match.offset)))
          << pos;
    }
    // The last match found is the longest one.
    uint32_t reported = count ? found[count - 1].length : 0;
    // Lengths of 4 and more come from the tree, exact; a 3-byte match may
    // hide behind a hash collision, and then the nearest 2 bytes stand in.
    if (longest == 3) {
      ASSERT_GE(reported, 2u) << pos;
    } else {
      // Single-byte matches are never reported, so a longest of 0 or 1 expects nothing.
      ASSERT_EQ(reported, longest < 2 ? 0 : longest) << pos;
    }
  }
}

}  // namespace
