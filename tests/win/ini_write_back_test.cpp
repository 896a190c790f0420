// Writing INI files back on a real Windows file system: files that cannot be
// replaced keep their content, and replaced files keep their attributes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/ini_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class IniWriteBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(folder_.path() / "app.ini", BytesOf(kOld));
    path_ = folder_.Path("app.ini");
  }
  void TearDown() override {
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    IniClose();
  }
  void ChangeAndClose() {
    ASSERT_TRUE(IniOpen(path_));
    IniSelectGroup("G");
    IniWriteString("A", "2");
    IniClose();
  }
  // Our temporary file is gone. (Wine's ReplaceFile may leave a backup of
  // its own behind when it fails; Windows does not.)
  bool TemporaryFileRemoved() { return !fs::exists(folder_.path() / "app.ini.ombrix-new"); }
  const std::string kOld = "[G]\r\nA = 1\r\n";
  TempFolder folder_;
  Text path_;
};

TEST_F(IniWriteBackTest, ReadOnlyFileIsReadButKeepsItsContent) {
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  EXPECT_EQ(IniReadNumber("A", 0), 1);
  IniWriteString("A", "2");
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), kOld);
  EXPECT_TRUE(TemporaryFileRemoved());
}

TEST_F(IniWriteBackTest, FailedReplacementKeepsTheOldFile) {
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  IniWriteString("A", "2");
  // Another program holds the file open and lets nobody delete or rename it,
  // so the finished new content cannot take its place.
  HANDLE holder = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  IniClose();
  CloseHandle(holder);
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), kOld);
  EXPECT_TRUE(TemporaryFileRemoved());
}

TEST_F(IniWriteBackTest, FileLockedByAnotherProgramIsNeverReplaced) {
  // Opened without sharing: the file cannot even be read. What the caller
  // writes must not take the place of the content nobody could see.
  HANDLE holder = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(IniOpen(path_));
  IniSelectGroup("G");
  IniWriteString("A", "2");
  IniClose();
  CloseHandle(holder);
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), kOld);
  EXPECT_TRUE(TemporaryFileRemoved());
}

TEST_F(IniWriteBackTest, ReplacedFileKeepsItsAttributes) {
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  ChangeAndClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), "[G]\r\nA = 2\r\n");
  EXPECT_TRUE(GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(TemporaryFileRemoved());
}

TEST_F(IniWriteBackTest, ValuesOutsideTheAnsiCodePageBecomeQuestionMarks) {
  WriteFileBytes(folder_.path() / "app.ini", BytesOf("\xEF\xBB\xBF[G]\r\nA = \xE2\x82\xAC \xCE\xA9\r\n"));
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  Text value = IniReadString("A");
  EXPECT_EQ(std::string(value.c_str()), "\x80 ?") << "code page " << GetACP();
}

}  // namespace
