// Writing INI files back on a real Windows file system: files that another
// program holds open are rewritten in place where it shares writing and keep
// their content where it does not; files keep their attributes either way.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "config/ini_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

DWORD WINAPI CloseSoon(void* handle) {
  Sleep(20);
  CloseHandle(static_cast<HANDLE>(handle));
  return 0;
}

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
  // Another program's handle on the file.
  HANDLE Hold(DWORD access, DWORD sharing) {
    return CreateFileA(path_.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // Nothing but the file lies in the folder: no temporary file was left.
  bool OnlyTheFileRemains() {
    return std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()) == 1;
  }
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
  EXPECT_TRUE(OnlyTheFileRemains());
}

TEST_F(IniWriteBackTest, HeldFileSharingWritesIsRewrittenInPlace) {
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  IniWriteString("A", "a longer value");
  // Another program holds the file open and lets nobody delete or rename it,
  // so the finished new content cannot take its place; it shares writing.
  HANDLE holder = Hold(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  IniClose();
  CloseHandle(holder);
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), "[G]\r\nA = a longer value\r\n");
  EXPECT_TRUE(GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(OnlyTheFileRemains());
}

TEST_F(IniWriteBackTest, HeldFileNotSharingWritesKeepsItsContent) {
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  IniWriteString("A", "2");
  HANDLE holder = Hold(GENERIC_READ, FILE_SHARE_READ);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  IniClose();
  CloseHandle(holder);
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), kOld);
  EXPECT_TRUE(OnlyTheFileRemains());
}

TEST_F(IniWriteBackTest, FileHeldForAMomentIsWrittenOnceLetGo) {
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  IniWriteString("A", "2");
  // A scanner that opened the file without sharing writes lets go shortly.
  HANDLE holder = Hold(GENERIC_READ, FILE_SHARE_READ);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  HANDLE letGo = CreateThread(nullptr, 0, CloseSoon, holder, 0, nullptr);
  ASSERT_NE(letGo, nullptr);
  IniClose();
  WaitForSingleObject(letGo, INFINITE);
  CloseHandle(letGo);
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), "[G]\r\nA = 2\r\n");
  EXPECT_TRUE(OnlyTheFileRemains());
}

TEST_F(IniWriteBackTest, NameTooLongForTheTemporaryFileIsRewrittenInPlace) {
  // The longest path Windows takes, so that the temporary name is too long.
  std::string folder = folder_.Path().c_str();
  std::string name(MAX_PATH - 1 - folder.size(), 'n');
  name.replace(name.size() - 4, 4, ".ini");
  WriteFileBytes(folder_.path() / name, BytesOf(kOld));
  fs::remove(folder_.path() / "app.ini");
  Text path = folder_.Path(name);
  ASSERT_EQ(path.size(), size_t(MAX_PATH - 1));
  ASSERT_TRUE(IniOpen(path));
  IniSelectGroup("G");
  IniWriteString("A", "2");
  IniClose();
  EXPECT_EQ(ReadFileText(folder_.path() / name), "[G]\r\nA = 2\r\n");
  EXPECT_TRUE(OnlyTheFileRemains());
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
  EXPECT_TRUE(OnlyTheFileRemains());
}

TEST_F(IniWriteBackTest, ReplacedFileKeepsItsAttributes) {
  SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  ChangeAndClose();
  EXPECT_EQ(ReadFileText(folder_.path() / "app.ini"), "[G]\r\nA = 2\r\n");
  EXPECT_TRUE(GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(OnlyTheFileRemains());
}

TEST_F(IniWriteBackTest, ValuesOutsideTheAnsiCodePageBecomeQuestionMarks) {
  WriteFileBytes(folder_.path() / "app.ini", BytesOf("\xEF\xBB\xBF[G]\r\nA = \xE2\x82\xAC \xCE\xA9\r\n"));
  ASSERT_TRUE(IniOpen(path_));
  IniSelectGroup("G");
  Text value = IniReadString("A");
  EXPECT_EQ(std::string(value.c_str()), "\x80 ?") << "code page " << GetACP();
}

}  // namespace
