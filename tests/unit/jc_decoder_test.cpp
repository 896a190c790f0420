/*
 * Checks the block decoder against streams built code by code with JcStreamBuilder. Each stream is
 * paired with the bytes it must yield, or with the fault it must report. A separate group covers
 * the checksum, the header and the pointers passed in. Every decode goes into a zeroed destination
 * of the announced size plus 8, and most tests then check that the bytes past the output were left
 * untouched.
 */
#include "pack/jc_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "jc_stream_builder.h"

namespace {

// One decode's result: the status, the output prefix, and a full copy of the destination so tests
// can look at the slack.
struct Decoded {
  JcStatus status;
  std::vector<uint8_t> bytes;  // the first `written` bytes
  std::vector<uint8_t> whole;  // the whole destination, slack included
};

// Decodes into a zero-filled destination of exactly size + 8 bytes, from a
// block copied to a buffer of its exact size, so the sanitizers see any
// access outside either.
Decoded Decode(const std::vector<uint8_t>& block, uint32_t capacity) {
  std::vector<uint8_t> source(block);
  std::vector<uint8_t> destination(capacity, 0);
  JcResult result = JcDecode(source.data(), uint32_t(source.size()), destination.data(), capacity);
  // The whole destination is kept because, on success or failure, every byte past `written` must
  // still be zero.
  Decoded decoded{result.status, {}, destination};
  // Only the first `written` bytes count as output, and a failed decode still reports how far it
  // got.
  decoded.bytes.assign(destination.begin(), destination.begin() + result.written);
  return decoded;
}

// Sizes the destination from the header: an announced size of 3 gives a capacity of 11.
Decoded Decode(const std::vector<uint8_t>& block) {
  int64_t size = JcAnnouncedSize(block.data(), uint32_t(block.size()));
  return Decode(block, uint32_t(size + 8));
}

// Copies the characters without any terminator.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Deterministic pseudo-random bytes, taken from bits 16 to 23 of a linear congruential state, so
// each call with the same count gives the same bytes to copy from.
std::vector<uint8_t> Pattern(size_t count) {
  std::vector<uint8_t> bytes(count);
  uint32_t x = 12345;
  for (auto& b : bytes) {
    x = x * 1103515245 + 12345;
    b = uint8_t(x >> 16);
  }
  return bytes;
}

// Copies as the format defines it: byte by byte, forward.
void ReferenceCopy(std::vector<uint8_t>& out, size_t distance, size_t length) {
  // Forward byte-by-byte copying makes overlaps repeat: after 'q', distance 1 and length 3 give
  // "qqqq". Distance 0 writes zeros.
  for (size_t i = 0; i < length; ++i) out.push_back(distance ? out[out.size() - distance] : 0);
}

// One stream case: the test name, the codes it writes, and the exact bytes they must decode to.
struct StreamCase {
  const char* name;
  std::function<void(JcStreamBuilder&)> codes;
  std::vector<uint8_t> expected;
};

class DecodesStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DecodesStream, ToExpectedBytes) {
  JcStreamBuilder stream;
  GetParam().codes(stream);
  // The end code is added here, so a case only lists its own codes.
  stream.End();
  const std::vector<uint8_t>& expected = GetParam().expected;
  Decoded decoded = Decode(stream.Block(uint32_t(expected.size())));
  EXPECT_EQ(decoded.status, JcStatus::kOk);
  EXPECT_EQ(decoded.bytes, expected);
  // The slack behind the output is left zero, whatever the copies did.
  for (size_t i = expected.size(); i < decoded.whole.size(); ++i) ASSERT_EQ(decoded.whole[i], 0) << i;
}

// Literal values are added to the current base modulo 256: 117 + 10 = 127, and 100 + 200 = 300 -
// 256 = 44. A long match at distance 0 with length 2 writes six zeros, and one at distance 1 with
// length 6 copies ten bytes.
INSTANTIATE_TEST_SUITE_P(
    Codes, DecodesStream,
    ::testing::Values(
        StreamCase{"OnlyFormatAndEnd", [](JcStreamBuilder& s) { s.LiteralFormat8(); }, {}},
        StreamCase{"Width8Literals",
                   [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(0, 8).Literal(255, 8).Literal('A', 8); },
                   {0, 255, 'A'}},
        StreamCase{"Width7WithBase10",
                   [](JcStreamBuilder& s) { s.LiteralFormat7(10).Literal(0, 7).Literal(117, 7); }, {10, 127}},
        StreamCase{"BaseAddsModulo256", [](JcStreamBuilder& s) { s.LiteralFormat7(200).Literal(100, 7); }, {44}},
        StreamCase{"FormatChangesMidStream",
                   [](JcStreamBuilder& s) { s.LiteralFormat7(64).Literal(1, 7).LiteralFormat8().Literal(1, 8); },
                   {65, 1}},
        StreamCase{"ZeroByteIgnoresBase", [](JcStreamBuilder& s) { s.LiteralFormat7(10).ZeroByte(); }, {0}},
        StreamCase{"NearBytesAtDistance1And14",
                   [](JcStreamBuilder& s) {
                     s.LiteralFormat8();
                     for (int i = 0; i < 14; ++i) s.Literal(uint32_t('a' + i), 8);
                     // The output holds 'a' to 'n', so 14 back is 'a'. NearByte(1) then repeats
                     // that 'a', giving "...naa".
                     s.NearByte(14).NearByte(1);
                   },
                   Bytes("abcdefghijklmnaa")},
        StreamCase{"ShortMatchLengths2To5",
                   [](JcStreamBuilder& s) {
                     s.LiteralFormat8().Literal('x', 8).Literal('y', 8).Literal('z', 8);
                     // ShortMatch(3, 2) after "xyz" adds "xy". ShortMatch(2, 5) then copies
                     // forward over itself and adds "xyxyx".
                     s.ShortMatch(3, 2).ShortMatch(2, 5);
                   },
                   Bytes("xyzxyxyxyx")},
        StreamCase{"OverlappingCopyRepeatsOneByte",
                   [](JcStreamBuilder& s) { s.LiteralFormat8().Literal('q', 8).LongMatch(1, 6); },
                   Bytes("qqqqqqqqqqq")},
        StreamCase{"RepeatMatchBeforeAnyMatchUsesDistance1",
                   [](JcStreamBuilder& s) { s.LiteralFormat8().Literal('r', 8).RepeatMatch(3); }, Bytes("rrrr")},
        StreamCase{"ShortMatchSetsTheRepeatOffset",
                   [](JcStreamBuilder& s) {
                     s.LiteralFormat8().Literal('a', 8).Literal('b', 8).Literal('c', 8);
                     // ShortMatch(3, 2) gives "abcab" and sets the repeat offset to 3. After '-',
                     // RepeatMatch(2) copies 3 back and adds "ab".
                     s.ShortMatch(3, 2).Literal('-', 8).RepeatMatch(2);
                   },
                   Bytes("abcab-ab")},
        StreamCase{"NearByteLeavesTheRepeatOffset",
                   [](JcStreamBuilder& s) {
                     // ShortMatch(2, 2) gives "abab" with repeat offset 2, and NearByte(1) adds
                     // 'b'. RepeatMatch(2) then copies from 2 back and adds "bb".
                     s.LiteralFormat8().Literal('a', 8).Literal('b', 8).ShortMatch(2, 2).NearByte(1).RepeatMatch(2);
                   },
                   Bytes("ababbbb")},
        StreamCase{"LongMatchAtDistanceZeroWritesZeros",
                   [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(7, 8).LongMatch(0, 2); },
                   {7, 0, 0, 0, 0, 0, 0}},
        StreamCase{"RawRunsKeepBytesUnchanged",
                   [](JcStreamBuilder& s) { s.LiteralFormat7(100).RawRuns(Pattern(512)).Literal(0, 7); },
                   [] {
                     auto v = Pattern(512);
                     // The width-7 literal 0 after the raw runs decodes to the base 100. The 512
                     // raw bytes in front of it come through unchanged, whatever the base.
                     v.push_back(100);
                     return v;
                   }()},
        StreamCase{"IndexBitsChangeTheOffsetCoding",
                   [](JcStreamBuilder& s) {
                     s.LiteralFormat8().RawRuns(Pattern(256)).IndexBits(1, 4).LongMatch(200, 2, 4);
                   },
                   [] {
                     auto v = Pattern(256);
                     // Offset 200 lies in the band with no length bonus, so exactly 2 bytes are
                     // copied.
                     ReferenceCopy(v, 200, 2);
                     return v;
                   }()},
        StreamCase{"IndexBits31IsValid",
                   [](JcStreamBuilder& s) {
                     // Offset 2 is in the lowest band, which adds 4, so six bytes follow "1 2" and
                     // the output is 8 bytes long.
                     s.LiteralFormat8().Literal(1, 8).Literal(2, 8).IndexBits(2, 31).LongMatch(2, 2, 31);
                   },
                   {1, 2, 1, 2, 1, 2, 1, 2}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// Long matches: the length added depends on the offset band.
TEST(JcDecoder, LongMatchLengthBonusByOffsetBand) {
  // Each entry pairs an offset with the length the decoder adds at that offset. The pairs mark the
  // band edges at 128, 639, 14335 and 65536.
  struct Band {
    uint32_t offset;
    uint32_t bonus;
  } bands[] = {{1, 4},     {127, 4},     {128, 0},     {638, 0},     {639, 1},
               {14334, 1}, {14335, 2},   {65535, 2},   {65536, 3},   {70000, 3}};
  // 70144 is 274 runs of 256, enough history for offset 70000.
  std::vector<uint8_t> prefix = Pattern(70144);
  for (const Band& band : bands) {
    JcStreamBuilder stream;
    stream.LiteralFormat8().RawRuns(prefix).LongMatch(band.offset, 3).End();
    std::vector<uint8_t> expected = prefix;
    // With length 3 at offset 639 the expected copy is 4 bytes; at offset 1 it is 7 bytes.
    ReferenceCopy(expected, band.offset, 3 + band.bonus);
    Decoded decoded = Decode(stream.Block(uint32_t(expected.size())));
    EXPECT_EQ(decoded.status, JcStatus::kOk) << band.offset;
    EXPECT_TRUE(decoded.bytes == expected) << band.offset;
  }
}

// Long gamma codes (more than 16 data bits) take the slow path.
TEST(JcDecoder, VeryLongMatch) {
  JcStreamBuilder stream;
  stream.LiteralFormat8().Literal('z', 8).LongMatch(1, 300000).End();
  // 1 literal plus 300000 bytes plus the 4 the lowest band adds makes 300005.
  Decoded decoded = Decode(stream.Block(300005));
  ASSERT_EQ(decoded.status, JcStatus::kOk);
  EXPECT_EQ(decoded.bytes, std::vector<uint8_t>(300005, 'z'));
}

// The checksum adds up the little-endian 32-bit word at each byte position that has four bytes, so
// buffers under 4 bytes give 0. For "abc\0" the word is 0x00636261. Rotated left by one and plus 1
// it is 0x00C6C4C3, and XOR with the word gives 0x00A5A6A2.
TEST(JcChecksum, WorkedValuesAndShortBuffers) {
  const uint8_t abc[] = {'a', 'b', 'c', 0, 'e'};
  EXPECT_EQ(JcChecksum(abc, 4), 0x00A5A6A2u);
  EXPECT_EQ(JcChecksum(abc, 0), 0u);
  EXPECT_EQ(JcChecksum(abc, 1), 0u);
  EXPECT_EQ(JcChecksum(abc, 3), 0u);
  // Five bytes: the words at bytes 0-3 and 1-4.
  uint32_t sum = 0;
  for (uint32_t w : {0x00636261u, 0x65006362u}) {
    sum += w;
    sum ^= ((w << 1) | (w >> 31)) + 1;
  }
  EXPECT_EQ(JcChecksum(abc, 5), sum);
}

// A stored checksum of 0 skips the check. Any other value must match the output.
TEST(JcDecoder, ChecksumIsVerifiedUnlessZero) {
  JcStreamBuilder stream;
  stream.LiteralFormat8().Literal('a', 8).Literal('b', 8).Literal('c', 8).Literal(0, 8).End();
  const uint8_t bytes[] = {'a', 'b', 'c', 0};
  uint32_t good = JcChecksum(bytes, 4);
  EXPECT_EQ(Decode(stream.Block(4, good)).status, JcStatus::kOk);
  EXPECT_EQ(Decode(stream.Block(4, 0)).status, JcStatus::kOk);
  Decoded wrong = Decode(stream.Block(4, good + 1));
  EXPECT_EQ(wrong.status, JcStatus::kChecksumMismatch);
  EXPECT_EQ(wrong.bytes.size(), 4u);  // the bytes are there, the result says they are wrong

  std::vector<uint8_t> block = stream.Block(4, good + 1);
  std::vector<uint8_t> out(12, 0);
  // JcDecompress returns 0 for a checksum mismatch and the byte count on success. A buffer of 12
  // is 4 output bytes plus 8 slack.
  EXPECT_EQ(JcDecompress(block.data(), uint32_t(block.size()), out.data(), 12), 0);
  block = stream.Block(4, good);
  EXPECT_EQ(JcDecompress(block.data(), uint32_t(block.size()), out.data(), 12), 4);
}

// Each case names the fault the stream carries.
struct CorruptCase {
  const char* name;
  std::function<void(JcStreamBuilder&)> codes;
  uint32_t size;
};

class RejectsCorruptStream : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(RejectsCorruptStream, WithoutTouchingOtherMemory) {
  JcStreamBuilder stream;
  GetParam().codes(stream);
  Decoded decoded = Decode(stream.Block(GetParam().size));
  EXPECT_EQ(decoded.status, JcStatus::kCorrupt);
  // Even when a decode fails, nothing past what it wrote may change.
  for (size_t i = decoded.bytes.size(); i < decoded.whole.size(); ++i) ASSERT_EQ(decoded.whole[i], 0) << i;
}

// Worked overruns: a short match of 3 after one byte needs 4 bytes where 2 are announced, and a
// long match of 20 at distance 1 copies 24 bytes where 10 are announced. Index bits must lie
// between 1 and 31.
INSTANTIATE_TEST_SUITE_P(
    Faults, RejectsCorruptStream,
    ::testing::Values(
        CorruptCase{"LiteralBeforeFormat", [](JcStreamBuilder& s) { s.Literal(1, 8).End(); }, 1},
        CorruptCase{"ShortMatchBeforeStart", [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(1, 8).ShortMatch(2, 2).End(); }, 3},
        CorruptCase{"NearByteBeforeStart", [](JcStreamBuilder& s) { s.LiteralFormat8().NearByte(1).End(); }, 1},
        CorruptCase{"LongMatchBeforeStart", [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(1, 8).LongMatch(700, 2).End(); }, 8},
        CorruptCase{"RepeatMatchAtStart", [](JcStreamBuilder& s) { s.LiteralFormat8().RepeatMatch(2).End(); }, 2},
        CorruptCase{"LiteralBeyondSize", [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(1, 8).Literal(2, 8).End(); }, 1},
        CorruptCase{"ZeroByteBeyondSize", [](JcStreamBuilder& s) { s.LiteralFormat8().ZeroByte().End(); }, 0},
        CorruptCase{"MatchBeyondSize", [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(1, 8).LongMatch(1, 20).End(); }, 10},
        CorruptCase{"MatchIntoSlack", [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(1, 8).ShortMatch(1, 3).End(); }, 2},
        CorruptCase{"RawRunBeyondSize", [](JcStreamBuilder& s) { s.LiteralFormat8().RawRuns(Pattern(256)).End(); }, 255},
        CorruptCase{"NoEndCode", [](JcStreamBuilder& s) { s.LiteralFormat8().Literal(0xFF, 8).Literal(0xFF, 8); }, 2},
        CorruptCase{"IndexBitsZero", [](JcStreamBuilder& s) { s.LiteralFormat8().IndexBits(1, 0).End(); }, 0},
        CorruptCase{"IndexBits32", [](JcStreamBuilder& s) { s.LiteralFormat8().IndexBits(3, 32).End(); }, 0},
        CorruptCase{"IndexBits63", [](JcStreamBuilder& s) { s.LiteralFormat8().IndexBits(3, 63).End(); }, 0},
        CorruptCase{"GammaPast2Pow31",
                    [](JcStreamBuilder& s) {
                      s.LiteralFormat8().Literal(1, 8).Bits(0b01, 2);
                      // Eighty one bits keep the gamma value growing until it passes 2^31, which
                      // must be reported as corrupt instead of wrapping.
                      for (int i = 0; i < 40; ++i) s.Bit(1).Bit(1);
                      s.End();
                    },
                    100}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(JcDecoder, RejectsBadHeadersAndBuffers) {
  JcStreamBuilder stream;
  stream.LiteralFormat8().Literal('a', 8).End();
  std::vector<uint8_t> block = stream.Block(1);
  std::vector<uint8_t> out(9, 0);
  EXPECT_EQ(JcDecode(block.data(), 9, out.data(), 9).status, JcStatus::kBadHeader);  // shorter than a header
  EXPECT_EQ(JcDecode(block.data(), uint32_t(block.size()), out.data(), 8).status, JcStatus::kBadHeader);  // no room for size + 8
  // A null source or a null destination yields 0 without decoding.
  EXPECT_EQ(JcDecompress(nullptr, 0, out.data(), 9), 0);
  EXPECT_EQ(JcDecompress(block.data(), uint32_t(block.size()), nullptr, 9), 0);
  std::vector<uint8_t> foreign = block;
  // Changing the header's second byte makes the block foreign to this decoder.
  foreign[1] = 'X';
  EXPECT_EQ(JcDecompress(foreign.data(), uint32_t(foreign.size()), out.data(), 9), 0);
  EXPECT_EQ(out, std::vector<uint8_t>(9, 0));  // nothing written for a foreign block
  // The unaltered block decodes its single byte into the same buffer.
  EXPECT_EQ(JcDecompress(block.data(), uint32_t(block.size()), out.data(), 9), 1);
  EXPECT_EQ(out[0], 'a');
}

// A stream whose last word is cut off runs past its end, even when the
// missing bits would have been zeros, as the end code's are.
TEST(JcDecoder, StreamCutAtAWordIsCorrupt) {
  JcStreamBuilder stream;
  stream.LiteralFormat8().Literal(0x41, 8).Literal(0x42, 8).End();  // 39 bits: the end code spans two words
  std::vector<uint8_t> block = stream.Block(2);
  EXPECT_EQ(Decode(block).status, JcStatus::kOk);
  // Dropping the last 4 bytes removes the final word while the header stays intact. The capacity
  // of 10 is therefore the announced 2 plus 8.
  block.resize(block.size() - 4);
  EXPECT_EQ(Decode(block, 10).status, JcStatus::kCorrupt);
}

}  // namespace
