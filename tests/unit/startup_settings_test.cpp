/*
 * Tests ReadStartupSettings, which reads setup.ini into StartupSettings: the title, version, GUID
 * and size from [Info], the language list and program from [Settings], and the mutex name from
 * [Task]. Without the file the title keeps its own default text and the other fields stay empty.
 * Keys that are present are taken as written, except the mutex name, which loses leading and
 * trailing blanks and tabs.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/setup_keys.h"
#include "temp_folder.h"

namespace {

class StartupSettingsTest : public ::testing::Test {
 protected:
  // Read and WriteSetupIni both use setup.ini in the fixture's folder, so a test must write the
  // file before it reads.
  StartupSettings Read() { return ReadStartupSettings(folder_.Path("setup.ini")); }
  void WriteSetupIni(const std::string& text) { WriteFileBytes(folder_.path() / "setup.ini", BytesOf(text)); }
  TempFolder folder_;
};

TEST_F(StartupSettingsTest, NoSetupIniLeavesTheDefaults) {
  StartupSettings read = Read();
  EXPECT_STREQ(read.title.c_str(), "--- unkown ---");
  for (const Text* field : {&read.languageList, &read.progExe, &read.version, &read.guid, &read.prgSize,
                            &read.mutexName}) {
    EXPECT_TRUE(field->empty()) << field->c_str();
  }
}

TEST_F(StartupSettingsTest, ReadsTheStartupKeys) {
  WriteSetupIni(
      "[Info]\nTitel = Viewer\nVersion = 2.1\nGUID = {0F8A4C55-1B6E-4A53-9D0B-2C8E7F3A6B11}\nPrgSize = 3 MB\n"
      "[Settings]\nLanguage = deutsch.lng#7|english.lng#9|\nProgExe = viewer.exe\n"
      "[Task]\nMutexString =   Viewer Mutex  \t\n");
  StartupSettings read = Read();
  EXPECT_STREQ(read.title.c_str(), "Viewer");
  EXPECT_STREQ(read.version.c_str(), "2.1");
  EXPECT_STREQ(read.guid.c_str(), "{0F8A4C55-1B6E-4A53-9D0B-2C8E7F3A6B11}");
  EXPECT_STREQ(read.prgSize.c_str(), "3 MB");
  EXPECT_STREQ(read.languageList.c_str(), "deutsch.lng#7|english.lng#9|");
  EXPECT_STREQ(read.progExe.c_str(), "viewer.exe");
  EXPECT_STREQ(read.mutexName.c_str(), "Viewer Mutex");
}

// An empty Titel replaces the default with "", unlike a missing key. A MutexString made only of
// blanks trims down to an empty name.
TEST_F(StartupSettingsTest, EmptyTitleIsKeptAndBlankMutexIsEmpty) {
  WriteSetupIni("[Info]\nTitel =\n[Task]\nMutexString =    \n");
  StartupSettings read = Read();
  EXPECT_STREQ(read.title.c_str(), "");
  EXPECT_STREQ(read.mutexName.c_str(), "");
}

}  // namespace
