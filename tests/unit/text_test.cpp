// The installer's own text type against std::string: the same operations
// on the same bytes give the same results, at the edges too (empty texts,
// positions at and past the end, a text appended or inserted into itself).
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// This uses data and size, not c_str, so exactly size bytes are compared whatever follows them.
std::string StdOf(const Text& text) { return std::string(text.data(), text.size()); }

void ExpectSame(const Text& text, const std::string& expected) {
  EXPECT_EQ(StdOf(text), expected);
  // Reading index size checks that the terminator is still there after the operation, as
  // std::string guarantees.
  EXPECT_EQ(text.c_str()[text.size()], '\0');
}

// The samples are an empty text, one byte, trailing backslashes, and a repeated pattern where find
// and rfind give different hits.
const char* const kSamples[] = {"", "a", "C:\\Program Files\\", "abcabc", "b\\a\\"};

TEST(Text, SearchesAgreeWithTheStandardString) {
  const char* needles[] = {"", "a", "b", "c", "bc", "abc", "x", "\\", "ca", "abcabcd"};
  // The positions run inside the samples, at their ends (6 for "abcabc"), past them, and npos,
  // where std::string clamps or gives npos.
  const size_t froms[] = {0, 1, 2, 3, 5, 6, 7, std::string::npos};
  for (const char* sample : kSamples) {
    std::string expected(sample);
    Text text(sample);
    for (const char* needle : needles) {
      for (size_t from : froms) {
        SCOPED_TRACE(std::string("'") + sample + "' '" + needle + "' from " + std::to_string(from));
        EXPECT_EQ(text.find(needle, from), expected.find(needle, from));
        EXPECT_EQ(text.find(Text(needle), from), expected.find(needle, from));
        EXPECT_EQ(text.rfind(needle, from), expected.rfind(needle, from));
        EXPECT_EQ(text.find_first_of(needle, from), expected.find_first_of(needle, from));
        EXPECT_EQ(text.find_last_of(needle, from), expected.find_last_of(needle, from));
        EXPECT_EQ(text.find_first_not_of(needle, from), expected.find_first_not_of(needle, from));
        EXPECT_EQ(text.find_last_not_of(needle, from), expected.find_last_not_of(needle, from));
        // The char overloads are tried only for non-empty needles, since *needle of "" is the
        // terminating zero.
        if (*needle) {
          EXPECT_EQ(text.find(*needle, from), expected.find(*needle, from));
          EXPECT_EQ(text.rfind(*needle, from), expected.rfind(*needle, from));
          EXPECT_EQ(text.find_first_not_of(*needle, from), expected.find_first_not_of(*needle, from));
          EXPECT_EQ(text.find_last_not_of(*needle, from), expected.find_last_not_of(*needle, from));
        }
        // compare promises only a sign, so both results are reduced to -1, 0 or 1 before
        // comparing.
        auto sign = [](int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; };
        EXPECT_EQ(sign(text.compare(needle)), sign(expected.compare(needle)));
        EXPECT_EQ(text == needle, expected == needle);
        EXPECT_EQ(text < Text(needle), expected < std::string(needle));
      }
    }
  }
}

TEST(Text, EditsAgreeWithTheStandardString) {
  // Positions within bounds only: the standard string throws beyond them.
  for (const char* sample : {"", "x", "abcdef"}) {
    const std::string base(sample);
    // at runs up to size inclusive: that position is valid for std::string, and size plus one
    // would throw.
    for (size_t at = 0; at <= base.size(); ++at) {
      // npos means "to the end"; counts that reach past the end are clamped the same way.
      for (size_t count : {size_t(0), size_t(1), size_t(2), std::string::npos}) {
        SCOPED_TRACE(base + " at " + std::to_string(at) + " count " + std::to_string(count));
        std::string expected = base;
        Text text(sample);
        ExpectSame(text.substr(at, count), expected.substr(at, count));
        // A fresh Text is built for each edit because erase, replace and insert change the text in
        // place.
        ExpectSame(Text(sample).erase(at, count), std::string(base).erase(at, count));
        ExpectSame(Text(sample).replace(at, count, "12"), std::string(base).replace(at, count, "12"));
        ExpectSame(Text(sample).insert(at, "12"), std::string(base).insert(at, "12"));
        ExpectSame(Text(sample).insert(at, 2, '-'), std::string(base).insert(at, 2, '-'));
        Text part("z");
        ExpectSame(part.append(text, at, count), std::string("z").append(base, at, count));
        Text resized(sample);
        std::string resizedExpected = base;
        // count % 4 maps the counts to 0, 1, 2 and 3 (npos % 4 is 3). So "x" at 1 with npos
        // resizes to 4 and becomes "x...", and shorter targets cut the text.
        resized.resize(at + count % 4, '.');
        resizedExpected.resize(at + count % 4, '.');
        ExpectSame(resized, resizedExpected);
      }
    }
  }
}

// A text that grows while its own bytes are being appended or inserted
// keeps them intact; a moved-from text is empty and readable.
TEST(Text, OwnBytesAndMovesStaySound) {
  Text text("0123456789");
  // Each append reads the bytes "234" from the text's own buffer, which may move as it grows; six
  // appends add 18 bytes to the 10.
  for (int i = 0; i < 6; ++i) text.append(text.data() + 2, 3);
  ExpectSame(text, "0123456789234234234234234234");
  Text doubled("abc");
  // Each += appends the text to itself; five doublings give 3, 6, 12, 24, 48, 96 bytes.
  for (int i = 0; i < 5; ++i) doubled += doubled;
  EXPECT_EQ(doubled.size(), 96u);
  ExpectSame(doubled.substr(90), "abcabc");
  // Inserting the 96 bytes at 1 gives "a" + the whole old text + "bc...", so the first five bytes
  // are "aabca" and the size is 192.
  doubled.insert(1, doubled);
  EXPECT_EQ(doubled.size(), 192u);
  ExpectSame(doubled.substr(0, 5), "aabca");

  Text moved(std::move(doubled));
  // std::string leaves a moved-from string unspecified; Text is required here to be empty and
  // still usable.
  EXPECT_TRUE(doubled.empty());
  ExpectSame(doubled, "");
  doubled = "again";
  ExpectSame(doubled, "again");
  Text empty;
  ExpectSame(empty + empty, "");
  empty.clear();
  empty.resize(0);
  ExpectSame(empty, "");
  // A null pointer constructs an empty text, not a crash.
  ExpectSame(Text(nullptr), "");
  ExpectSame(Text(3, 'q') + 'r' + "s" + Text("t"), "qqqrst");
}

}  // namespace
