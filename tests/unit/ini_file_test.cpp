#include "config/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <set>
#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Str(const Text& text) { return std::string(text.c_str(), text.size()); }

class IniFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    IniClose();
    SetIniWriteLimitForTesting(-1);
  }
  // Writes text to a file of the folder and returns its path.
  Text Fixture(const char* name, const std::string& text) {
    WriteFileBytes(folder_.path() / name, BytesOf(text));
    return folder_.Path(name);
  }
  // Only the named files lie in the folder: no temporary file was left.
  void ExpectOnlyFiles(std::set<std::string> names) {
    std::set<std::string> found;
    for (const auto& item : fs::directory_iterator(folder_.path())) found.insert(item.path().filename().string());
    EXPECT_EQ(found, names);
  }
  TempFolder folder_;
};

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
  EXPECT_EQ(IniReadNumber("Missing", 99), 99);
  EXPECT_EQ(Str(IniReadString("Missing", "fallback")), "fallback");
  EXPECT_EQ(Str(IniReadString("Missing")), "");
}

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

TEST_F(IniFileTest, FileOnlyReadIsNeverRewritten) {
  const std::string text = "\n[G]   remark\n  Key=Value  \n\n;c\n";
  ASSERT_TRUE(IniOpen(Fixture("read.ini", text)));
  IniSelectGroup("G");
  EXPECT_EQ(Str(IniReadString("key")), "Value");
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "read.ini"), text);
}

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
  ASSERT_TRUE(IniSelectGroup("GR\xFC\xDF" "E")) << "group names are compared in UTF-8";
  EXPECT_EQ(Str(IniReadString("schl\xFCssel")), "Wert \xE4 \x80") << "values come back in the ANSI code page";
  EXPECT_EQ(Str(IniReadString("Greek")), "?") << "a character the ANSI code page lacks";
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

TEST_F(IniFileTest, FailedWriteBackKeepsTheOldFile) {
  const std::string old = "[G]\nA = 1\n";
  Text path = Fixture("keep.ini", old);
  ASSERT_TRUE(IniOpen(path));
  IniSelectGroup("G");
  IniWriteString("A", "a much longer value than before");
  SetIniWriteLimitForTesting(8);  // the disk fills up part-way
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "keep.ini"), old);
  ExpectOnlyFiles({"keep.ini"});
}

TEST_F(IniFileTest, FileTooLargeToReadIsNeverReplaced) {
  Text path = Fixture("huge.ini", "[G]\n");
  fs::resize_file(folder_.path() / "huge.ini", (64u << 20) + 1);
  EXPECT_FALSE(IniOpen(path));
  IniWriteString("A", "1");
  IniClose();
  EXPECT_EQ(fs::file_size(folder_.path() / "huge.ini"), (64u << 20) + 1);
}

TEST_F(IniFileTest, FolderIsNotAnIniFile) {
  fs::create_directory(folder_.path() / "sub");
  EXPECT_FALSE(IniOpen(folder_.Path("sub")));
  IniWriteString("A", "1");
  IniClose();
  EXPECT_TRUE(fs::is_directory(folder_.path() / "sub"));
  ExpectOnlyFiles({"sub"});
}

}  // namespace
