/*
 * Tests IniDocument, which parses INI bytes into lines, reads and writes keys in a selected group,
 * and composes the text again. Parse comes first; SelectGroup then sets the group that Read and
 * Write use. Write marks the document modified, and Compose renders every line with CR LF ends and
 * an optional UTF-8 mark. Reads and writes are given as tables, each case on a fresh document,
 * while IsIniText decides beforehand whether bytes count as INI text at all.
 */
#include "config/ini_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ReadOrAbsent returns this when Read fails, so a missing key can be told apart from a key with an
// empty value.
constexpr const char* kAbsent = "<absent>";

// Pointer and length are passed together so that embedded NUL bytes reach Parse.
IniDocument Parsed(const std::string& text) {
  IniDocument document;
  document.Parse(text.data(), text.size());
  return document;
}

// All bytes of a literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N - 1 drops only the terminating NUL; building the string from the pointer alone would stop at
  // the first embedded NUL.
  return std::string(literal, N - 1);
}

std::string ReadOrAbsent(const IniDocument& document, const char* key) {
  Text value;
  // The explicit size keeps NUL bytes inside a value.
  return document.Read(key, &value) ? std::string(value.c_str(), value.size()) : kAbsent;
}

struct ReadCase {
  const char* what;
  const char* text;
  const char* group;
  const char* key;
  const char* expected;
};

// Values lose blanks at both ends but keep inner ones, and everything after the first "=" belongs
// to the value. Names and groups match case-insensitively for ASCII letters only. Only the first
// of two equal groups or keys is seen, and the empty group name selects the keys before the first
// header, never a "[]" group.
const ReadCase kReadCases[] = {
    {"no spaces", "[G]\nKey=Value\n", "G", "Key", "Value"},
    {"spaces around =", "[G]\nKey = Value\n", "G", "Key", "Value"},
    {"tabs and runs of spaces", "[G]\n\tKey    =    Value   \t\n", "G", "Key", "Value"},
    {"later = belong to the value", "[G]\nTitle = a = b\n", "G", "Title", "a = b"},
    {"; and [ inside a value", "[G]\nK = x;y [z]\n", "G", "K", "x;y [z]"},
    {"blanks inside a value stay", "[G]\nK =  a  b  \n", "G", "K", "a  b"},
    {"line without =", "[G]\nFlag\n", "G", "Flag", ""},
    {"empty value is not absent", "[G]\nK =\n", "G", "K", ""},
    {"line starting with = has an empty name", "[G]\n= v\n", "G", "", "v"},
    {"comment is not a key", "[G]\n; K = 1\nK = 2\n", "G", "K", "2"},
    {"indented comment", "[G]\n   ;K=1\n", "G", "K", kAbsent},
    {"remark after the group bracket", "[Info] the package\nK = 1\n", "Info", "K", "1"},
    {"group without closing bracket", "[Info\nK = 1\n", "Info", "K", "1"},
    {"spaces inside brackets are part of the name", "[ Info ]\nK = 1\n", "Info", "K", kAbsent},
    {"spaces inside brackets, selected with them", "[ Info ]\nK = 1\n", " Info ", "K", "1"},
    {"group in lower case selected in upper case", "[info]\nK = 1\n", "INFO", "K", "1"},
    {"key in lower case read with a capital", "[G]\ntitel = T\n", "G", "Titel", "T"},
    {"case of non-ASCII letters matters", "[G]\n\xE4x = 1\n", "G", "\xC4X", kAbsent},
    {"first of two equal groups wins", "[G]\nA = 1\n[G]\nA = 2\nB = 3\n", "G", "B", kAbsent},
    {"first of two equal keys wins", "[G]\nA = 1\nA = 2\n", "G", "A", "1"},
    {"key of the next group is not seen", "[G]\n[H]\nA = 1\n", "G", "A", kAbsent},
    {"key before the first group, empty name", "A = 1\n[G]\nA = 2\n", "", "A", "1"},
    {"file starting with a group has no ungrouped keys", "[G]\nA = 1\n", "", "A", kAbsent},
    {"missing group finds nothing", "A = 1\n[G]\nA = 2\n", "Missing", "A", kAbsent},
    {"LF line ends", "[G]\nA = 1\nB = 2\n", "G", "B", "2"},
    {"CR line ends", "[G]\rA = 1\rB = 2\r", "G", "B", "2"},
    {"CR LF and empty lines", "\r\n\r\n[G]\r\n\r\nA = 1\r\n\r\n\r\nB = 2", "G", "B", "2"},
    {"blank-only lines vanish", "[G]\n   \t \nA = 1\n", "G", "A", "1"},
    {"empty group name is not selectable", "[]\nA = 1\n", "", "A", kAbsent},
};

TEST(IniDocument, Reads) {
  for (const ReadCase& c : kReadCases) {
    IniDocument document = Parsed(c.text);
    document.SelectGroup(c.group);
    EXPECT_EQ(ReadOrAbsent(document, c.key), c.expected) << c.what;
  }
}

TEST(IniDocument, SelectGroupReportsWhetherTheGroupExists) {
  IniDocument document = Parsed("[A]\nx = 1\n");
  EXPECT_TRUE(document.SelectGroup("a"));
  EXPECT_FALSE(document.SelectGroup("B"));
  EXPECT_EQ(ReadOrAbsent(document, "x"), kAbsent) << "a failed selection does not keep the old group";
  // The empty name always selects, here with no lines at all before the first header.
  EXPECT_TRUE(document.SelectGroup(""));
}

// One step of a write case; a null group keeps whatever selection the previous step left.
struct Write {
  const char* group;  // nullptr: no selection before this write
  const char* key;
  const char* value;
};

struct WriteCase {
  const char* what;
  const char* text;
  std::vector<Write> writes;
  const char* expected;
};

// Written lines use the name as passed, replacing a key of another case in place. A new key goes
// after the last line of its group, and a missing group is appended so that later writes find it
// again. Without a group, a key goes after the lines before the first header, or into the first
// group when the file starts with one. Unwritten lines are rebuilt as "name = value", keeping a
// value's trailing blanks.
const WriteCase kWriteCases[] = {
    {"replace in place, order kept", "[G]\nA = 1\nB = 2\nC = 3\n", {{"G", "b", "new"}},
     "[G]\r\nA = 1\r\nb = new\r\nC = 3\r\n"},
    {"new key at the end of its group", "[G]\nA = 1\n[H]\nB = 2\n", {{"g", "N", "v"}},
     "[G]\r\nA = 1\r\nN = v\r\n[H]\r\nB = 2\r\n"},
    {"new key at the end of the last group", "[G]\nA = 1\n", {{"G", "N", "v"}}, "[G]\r\nA = 1\r\nN = v\r\n"},
    {"missing group appended with keys in order", "[G]\nA = 1\n", {{"New", "X", "1"}, {nullptr, "Y", "2"}},
     "[G]\r\nA = 1\r\n[New]\r\nX = 1\r\nY = 2\r\n"},
    {"appended group found again by the next selection", "", {{"New", "X", "1"}, {"new", "Y", "2"}},
     "[New]\r\nX = 1\r\nY = 2\r\n"},
    {"no group: after the keys before the first group", "A = 1\n[G]\nB = 2\n", {{nullptr, "N", "v"}},
     "A = 1\r\nN = v\r\n[G]\r\nB = 2\r\n"},
    {"no group in a file that starts with a group: in the first group, once", "[G]\nB = 2\n[H]\n",
     {{"", "N", "v"}, {"", "N", "w"}}, "[G]\r\nB = 2\r\nN = w\r\n[H]\r\n"},
    {"no group: a key of the first group replaced in place", "[G]\nN = 1\nB = 2\n", {{nullptr, "n", "v"}},
     "[G]\r\nn = v\r\nB = 2\r\n"},
    {"no group, a comment before the first group: before the group", "; c\n[G]\nN = 1\n",
     {{"", "N", "v"}, {"", "N", "w"}}, "; c\r\nN = w\r\n[G]\r\nN = 1\r\n"},
    {"no group after a pending group was written", "", {{"New", "X", "1"}, {"", "Y", "2"}},
     "[New]\r\nX = 1\r\nY = 2\r\n"},
    {"empty file", "", {{nullptr, "N", "v"}}, "N = v\r\n"},
    {"normalised rewrite", "  ;comment\n\n[G]  remark\n\tKey=Value  \n;  spaced\nFlag\n",
     {{"G", "Flag", ""}}, "; comment\r\n[G]\r\nKey = Value  \r\n;  spaced\r\nFlag = \r\n"},
    {"duplicate keys: only the first is replaced", "[G]\nA = 1\nA = 2\n", {{"G", "A", "3"}},
     "[G]\r\nA = 3\r\nA = 2\r\n"},
};

TEST(IniDocument, Writes) {
  for (const WriteCase& c : kWriteCases) {
    IniDocument document = Parsed(c.text);
    for (const Write& write : c.writes) {
      if (write.group) document.SelectGroup(write.group);
      document.Write(write.key, write.value);
    }
    // Every case writes at least once, so each one must report a change.
    EXPECT_TRUE(document.modified()) << c.what;
    Text out = document.Compose(false);
    EXPECT_EQ(std::string(out.c_str(), out.size()), c.expected) << c.what;
  }
}

// A key written to a group not yet in the file is read back after reselecting that group in
// another letter case.
TEST(IniDocument, WrittenKeysAreReadBack) {
  IniDocument document = Parsed("A = 1\n[G]\nB = 2\n");
  document.SelectGroup("");
  document.Write("Top", "t");
  document.SelectGroup("Pending");
  document.Write("P", "p");
  document.SelectGroup("");
  EXPECT_EQ(ReadOrAbsent(document, "Top"), "t");
  document.SelectGroup("pending");
  EXPECT_EQ(ReadOrAbsent(document, "P"), "p");
}

TEST(IniDocument, KeyWrittenWithoutAGroupIntoAFileStartingWithAGroupIsReadInThatGroup) {
  // As a task writes it on every installation: the file read again each time.
  Text text = "[G]\r\nB = 2\r\n";
  // A read without a group sees only lines before the first header, so the key lands in G. The
  // second pass replaces it rather than adding another, leaving a single "N = 2".
  for (const char* value : {"1", "2"}) {
    IniDocument document = Parsed(std::string(text.c_str(), text.size()));
    document.SelectGroup("");
    document.Write("N", value);
    EXPECT_EQ(ReadOrAbsent(document, "N"), kAbsent) << "reads without a group see only lines before the first group";
    document.SelectGroup("G");
    EXPECT_EQ(ReadOrAbsent(document, "N"), value);
    text = document.Compose(false);
  }
  EXPECT_EQ(std::string(text.c_str(), text.size()), "[G]\r\nB = 2\r\nN = 2\r\n");
}

// UTF-8 mode puts the mark and an empty line before the text. Composing does not count as a
// change, and an empty document composes to zero bytes.
TEST(IniDocument, ComposeInUtf8ModeStartsWithTheMarkAndALineEnd) {
  IniDocument document = Parsed("[G]\n");
  Text out = document.Compose(true);
  EXPECT_EQ(std::string(out.c_str(), out.size()), "\xEF\xBB\xBF\r\n[G]\r\n");
  EXPECT_FALSE(document.modified());
  EXPECT_EQ(Parsed("").Compose(false).size(), 0u);
}

// Text that starts with a UTF-16 byte-order mark, or holds any NUL byte, is rejected. The same two
// bytes later in a line, a UTF-8 mark, or a lone high byte are all accepted.
TEST(IniDocument, Utf16AndNulBytesAreNoIniText) {
  struct {
    std::string bytes;
    bool text;
  } cases[] = {
      {"", true},
      {"[G]\r\nA = \xFF\xFE\r\n", true},
      {"\xEF\xBB\xBF[G]\r\n", true},
      {"\xFF", true},
      {Bytes("\xFF\xFE[\0G\0]\0"), false},
      {Bytes("\xFE\xFF\0[\0G\0]"), false},
      {"\xFF\xFE", false},
      {Bytes("[\0G\0]\0"), false},
      {Bytes("[G]\r\nA = 1\r\n\0"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsIniText(c.bytes.data(), c.bytes.size()), c.text) << c.bytes;
}

TEST(IniDocument, EmbeddedNulIsKept) {
  // The length 12 counts the embedded NUL, and the whole three-byte value comes back.
  std::string text("[G]\nK = a\0b\n", 12);
  IniDocument document = Parsed(text);
  document.SelectGroup("G");
  EXPECT_EQ(ReadOrAbsent(document, "K"), std::string("a\0b", 3));
}

}  // namespace
