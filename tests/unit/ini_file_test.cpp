/*
 * Tests the INI file functions against real files in a temporary folder. IniOpen loads one file,
 * IniSelectGroup and the read and write calls work on it, and IniClose, or opening the next file,
 * writes it back only if something was written. Write-back goes through a temporary file and falls
 * back to rewriting in place, either of which SetIniWriteFaultsForTesting can make fail. Files
 * holding UTF-16 or NUL bytes, files too large, and folders are neither read nor replaced, and
 * UTF-8 files with a mark are converted to and from the ANSI code page.
 */
#include "config/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <set>
#include <filesystem>
#include <string>

#include "platform/code_page_rules.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Str(const Text& text) { return std::string(text.c_str(), text.size()); }

// All bytes of a literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

class IniFileTest : public ::testing::Test {
 protected:
  // The open file and the injected faults are global, so both are cleared here. IniClose also runs
  // before TempFolder and its folder are destroyed.
  void TearDown() override {
    IniClose();
    SetIniWriteFaultsForTesting(IniWriteFaults());
  }
  // Writes text to a file of the folder and returns its path.
  Text Fixture(const char* name, const std::string& text) {
    WriteFileBytes(folder_.path() / name, BytesOf(text));
    return folder_.Path(name);
  }
  // Only the named files lie in the folder: no temporary file was left.
  void ExpectOnlyFiles(std::set<std::string> names) {
    // Comparing the full set of names catches any temporary file left beside the INI file.
    std::set<std::string> found;
    for (const auto& item : fs::directory_iterator(folder_.path())) found.insert(item.path().filename().string());
    EXPECT_EQ(found, names);
  }
  TempFolder folder_;
};

// Numbers are read like a C decimal conversion. Leading blanks and one sign are taken, and digits
// stop at the first other character. No digits give 0 rather than the default, and a value too
// large clamps to INT32_MAX.
TEST_F(IniFileTest, NumbersAreReadByTheDecimalConversion) {
  struct {
    const char* value;
    int32_t expected;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {" -5", -5}, {"+7", 7}, {"", 0}, {"007", 7},
               {"99999999999", INT32_MAX}, {"-2147483648", INT32_MIN}, {"- 5", 0}};
  std::string text = "[N]\n";
  for (size_t i = 0; i < std::size(cases); ++i) text += "K" + std::to_string(i) + " = " + cases[i].value + "\n";
  ASSERT_TRUE(IniOpen(Fixture("n.ini", text)));
  ASSERT_TRUE(IniSelectGroup("N"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(IniReadNumber(("K" + std::to_string(i)).c_str(), 99), cases[i].expected) << cases[i].value;
  }
  // Only a missing key gives the default, and IniReadString's default is empty.
  EXPECT_EQ(IniReadNumber("Missing", 99), 99);
  EXPECT_EQ(Str(IniReadString("Missing", "fallback")), "fallback");
  EXPECT_EQ(Str(IniReadString("Missing")), "");
}

// A missing file opens as false yet still takes writes. IniClose then creates it with CR LF lines
// and numbers in decimal.
TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsCreatedWhenWritten) {
  Text path = folder_.Path("new.ini");
  EXPECT_FALSE(IniOpen(path));
  EXPECT_EQ(IniReadNumber("A", 3), 3);
  IniSelectGroup("Settings");
  IniWriteString("ProgDir", "C:\\Program Files\\Viewer\\");
  IniWriteNumber("LoginAdmin", 0);
  IniWriteNumber("Offset", -42);
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "new.ini"),
            "[Settings]\r\nProgDir = C:\\Program Files\\Viewer\\\r\nLoginAdmin = 0\r\nOffset = -42\r\n");
  ExpectOnlyFiles({"new.ini"});
}

TEST_F(IniFileTest, MissingFileNotWrittenIsNotCreated) {
  EXPECT_FALSE(IniOpen(folder_.Path("absent.ini")));
  IniClose();
  ExpectOnlyFiles({});
}

// Reading alone leaves the file byte for byte as it was, LF ends and odd spacing included.
TEST_F(IniFileTest, FileOnlyReadIsNeverRewritten) {
  const std::string text = "\n[G]   remark\n  Key=Value  \n\n;c\n";
  ASSERT_TRUE(IniOpen(Fixture("read.ini", text)));
  IniSelectGroup("G");
  EXPECT_EQ(Str(IniReadString("key")), "Value");
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "read.ini"), text);
}

// One write rebuilds the whole file: blank lines go, LF becomes CR LF, "x=1" becomes "x = 10", and
// group C is appended last. other.ini neither exists nor is written, so it is not created.
TEST_F(IniFileTest, WrittenFileIsNormalisedAndReplacesTheOld) {
  Text path = Fixture("w.ini", "; top\n\n[A]\nx=1\n\n[B]\ny=2\n");
  ASSERT_TRUE(IniOpen(path));
  IniSelectGroup("A");
  IniWriteString("x", "10");
  IniSelectGroup("C");
  IniWriteString("z", "3");
  // Opening another file writes this one back first.
  IniOpen(folder_.Path("other.ini"));
  EXPECT_EQ(ReadFileText(folder_.path() / "w.ini"), "; top\r\n[A]\r\nx = 10\r\n[B]\r\ny = 2\r\n[C]\r\nz = 3\r\n");
  ExpectOnlyFiles({"w.ini"});
}

TEST_F(IniFileTest, Utf8FileRoundTrip) {
  // "[Grüße]", "Schlüssel = Wert ä €" in UTF-8 behind the byte-order mark.
  Text path = Fixture("u.ini",
                      "\xEF\xBB\xBF[Gr\xC3\xBC\xC3\x9F" "e]\nSchl\xC3\xBCssel = Wert \xC3\xA4 \xE2\x82\xAC\n"
                      "Greek = \xCE\xA9\n");
  ASSERT_TRUE(IniOpen(path));
  // The group name is passed in the ANSI code page and compared after conversion, ignoring case.
  ASSERT_TRUE(IniSelectGroup("GR\xFC\xDF" "E")) << "group names are compared in UTF-8";
  EXPECT_EQ(Str(IniReadString("schl\xFCssel")), "Wert \xE4 \x80") << "values come back in the ANSI code page";
  EXPECT_EQ(Str(IniReadString("Greek")), "?") << "a character the ANSI code page lacks";
  // The new key and value are converted back to UTF-8, while the lines left untouched keep their
  // original bytes.
  IniWriteString("\xD6l", "\xE4\x80");
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "u.ini"),
            "\xEF\xBB\xBF\r\n[Gr\xC3\xBC\xC3\x9F" "e]\r\nSchl\xC3\xBCssel = Wert \xC3\xA4 \xE2\x82\xAC\r\n"
            "Greek = \xCE\xA9\r\n\xC3\x96l = \xC3\xA4\xE2\x82\xAC\r\n");
  // Read again: the mark followed by an empty line is still UTF-8 mode.
  ASSERT_TRUE(IniOpen(path));
  IniSelectGroup("Gr\xFC\xDF" "e");
  EXPECT_EQ(Str(IniReadString("\xD6L")), "\xE4\x80");
}

// When no complete temporary file can be made, the file is rewritten in
// place; a failure there leaves the old content, a new file is not left
// half-written, and no temporary file stays behind in any case.
TEST_F(IniFileTest, WriteBackFaults) {
  // temporaryFileBytes is 8, fewer than either content written here (12 bytes for a value of "1",
  // 21 for the long one), so no complete temporary file can be made in any case. inPlaceBytes 5 is
  // likewise shorter than both contents.
  IniWriteFaults temporaryFull;
  temporaryFull.temporaryFileBytes = 8;
  IniWriteFaults noRoom = temporaryFull;
  noRoom.noRoomToLengthen = true;
  IniWriteFaults inPlaceFails = temporaryFull;
  inPlaceFails.inPlaceBytes = 5;
  const char* kLong = "[G]\r\nA = 1234567890\r\n";
  const char* kShort = "[G]\r\nA = 1\r\n";
  struct {
    const char* what;
    const char* old;  // nullptr: no file
    const char* value;
    IniWriteFaults faults;
    bool lands;
  } cases[] = {
      {"temporary file fails: rewritten in place, longer", kShort, "1234567890", temporaryFull, true},
      {"temporary file fails: rewritten in place, shorter", kLong, "1", temporaryFull, true},
      {"no room to lengthen in place", kShort, "1234567890", noRoom, false},
      {"shorter content needs no room", kLong, "1", noRoom, true},
      {"in-place write fails part-way, longer", kShort, "1234567890", inPlaceFails, false},
      {"in-place write fails part-way, shorter", kLong, "1", inPlaceFails, false},
      {"new file made directly", nullptr, "1", temporaryFull, true},
      {"new file made directly fails part-way", nullptr, "1", inPlaceFails, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a leftover f.ini from the case before.
    fs::remove(folder_.path() / "f.ini");
    Text path = c.old ? Fixture("f.ini", c.old) : folder_.Path("f.ini");
    EXPECT_EQ(IniOpen(path), c.old != nullptr);
    IniSelectGroup("G");
    IniWriteString("A", c.value);
    // Faults apply only to the write-back in IniClose and are cleared right after, so the next
    // case opens normally.
    SetIniWriteFaultsForTesting(c.faults);
    IniClose();
    SetIniWriteFaultsForTesting(IniWriteFaults());
    std::string written = std::string("[G]\r\nA = ") + c.value + "\r\n";
    // A failed rewrite of an existing file must leave its old bytes, even when the new content is
    // shorter; a failed new file must leave nothing behind.
    if (c.lands) {
      EXPECT_EQ(ReadFileText(folder_.path() / "f.ini"), written);
      ExpectOnlyFiles({"f.ini"});
    } else if (c.old) {
      EXPECT_EQ(ReadFileText(folder_.path() / "f.ini"), c.old);
      ExpectOnlyFiles({"f.ini"});
    } else {
      ExpectOnlyFiles({});
    }
  }
}

// IniOpen fails, reads give their defaults, and the write is dropped at IniClose, so the bytes
// stay as they were.
TEST_F(IniFileTest, Utf16OrNulFileIsNeitherReadNorRewritten) {
  const std::string files[] = {
      Bytes("\xFF\xFE[\0G\0]\0\r\0\n\0A\0=\0\x31\0"),
      Bytes("[G]\r\nA = 1\r\nB = \0\r\n"),
  };
  for (const std::string& bytes : files) {
    Text path = Fixture("other.ini", bytes);
    EXPECT_FALSE(IniOpen(path));
    IniSelectGroup("G");
    EXPECT_EQ(Str(IniReadString("A", "default")), "default");
    IniWriteString("A", "2");
    IniClose();
    EXPECT_EQ(ReadFileText(folder_.path() / "other.ini"), bytes);
    ExpectOnlyFiles({"other.ini"});
  }
}

TEST_F(IniFileTest, FileTooLargeToReadIsNeverReplaced) {
  Text path = Fixture("huge.ini", "[G]\n");
  // (64u << 20) + 1 is one byte over 64 MiB. The unchanged size after IniClose shows the file was
  // neither truncated nor replaced.
  fs::resize_file(folder_.path() / "huge.ini", (64u << 20) + 1);
  EXPECT_FALSE(IniOpen(path));
  IniWriteString("A", "1");
  IniClose();
  EXPECT_EQ(fs::file_size(folder_.path() / "huge.ini"), (64u << 20) + 1);
}

// A folder path opens as false, and the writes create nothing inside or beside it.
TEST_F(IniFileTest, FolderIsNotAnIniFile) {
  fs::create_directory(folder_.path() / "sub");
  EXPECT_FALSE(IniOpen(folder_.Path("sub")));
  IniWriteString("A", "1");
  IniClose();
  EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
  ExpectOnlyFiles({"sub"});
}

// The second half of a conversion, from UTF-16 into the target, may ask
// for no best fit only where the target is not UTF-8: the system fails the
// whole conversion otherwise, also when the ANSI code page is UTF-8.
TEST(IniUtf8Mode, NoBestFitOnlyForTargetsOtherThanUtf8) {
  using platform::CodePageConversion;
  struct {
    uint32_t ansiCodePage;
    CodePageConversion conversion;
    uint32_t target;
    bool noBestFit;
  } cases[] = {
      {1252, CodePageConversion::kUtf8ToAnsi, 1252, true},
      {1252, CodePageConversion::kAnsiToUtf8, 65001, false},
      {932, CodePageConversion::kUtf8ToAnsi, 932, true},
      {932, CodePageConversion::kAnsiToUtf8, 65001, false},
      {65001, CodePageConversion::kUtf8ToAnsi, 65001, false},
      {65001, CodePageConversion::kAnsiToUtf8, 65001, false},
  };
  // kUtf8ToAnsi targets the ANSI code page and kAnsiToUtf8 targets 65001. noBestFit is set only
  // when the target is not 65001.
  for (const auto& c : cases) {
    platform::NarrowingRule rule = platform::NarrowingRuleFor(c.conversion, c.ansiCodePage);
    EXPECT_EQ(rule.codePage, c.target) << c.ansiCodePage;
    EXPECT_EQ(rule.noBestFit, c.noBestFit) << c.ansiCodePage << " to " << c.target;
  }
}

}  // namespace
