// "uninstall.dat" as the uninstaller reads it, both halves, with the
// English defaults for missing texts, which reach the log-in dialog; and
// the uninstaller's command line, also the one it gives the copy that
// finishes the removal.
#include "uninstaller/removal_record.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "ui/wizard_texts.h"
#include "uninstaller/command_switches.h"

namespace {

// Each test gets its own TempFolder, and the wizard texts are reset both before and after it, so
// texts that one test sets (as RecordTextsReachTheLogInDialog does) cannot reach another test.
class RemovalRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWizardTexts(); }
  void TearDown() override { ResetWizardTexts(); }
  // Writes the given text as the bytes of uninstall.dat in the fixture's folder and reads it back
  // with ReadRemovalRecord, so a test can state the whole record inline.
  RemovalRecord Read(const std::string& text) {
    WriteFileBytes(folder_.path() / "uninstall.dat", BytesOf(text));
    return ReadRemovalRecord(folder_.Path("uninstall.dat"));
  }
  TempFolder folder_;
};

// Converts each Text to std::string so that gtest can compare whole lists and print both sides
// when they differ.
std::vector<std::string> Strings(const TextList& texts) {
  std::vector<std::string> strings;
  for (const Text& text : texts) strings.push_back(text.c_str());
  return strings;
}

// Copies a record left by an installation and checks every field: the [Settings] values, the file
// and folder lists, the start menu links, the undo lines, and the texts, which the record does not
// give and which fall back to the English defaults with "Sample Viewer" filled in.
TEST_F(RemovalRecordTest, ReadsTheInstalledRecord) {
  WriteFileBytes(folder_.path() / "uninstall.dat",
                 ReadFileBytes(std::string(OMBRIX_TEST_FIXTURES) + "/uninstall_installed.dat"));
  RemovalRecord record = ReadRemovalRecord(folder_.Path("uninstall.dat"));
  ASSERT_TRUE(record.read);
  EXPECT_EQ(record.progName, "Sample Viewer");
  EXPECT_EQ(record.version, "1.2");
  EXPECT_FALSE(record.noDeleteAll);
  EXPECT_EQ(record.mutexName, "");
  EXPECT_EQ(record.progDir, "C:\\Program Files\\Sample Viewer\\");
  EXPECT_EQ(record.guid, "{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}");
  EXPECT_EQ(record.progLink, "Sample Viewer");
  EXPECT_EQ(record.startMenu, "C:\\users\\me\\Start Menu\\Programs\\Sample Viewer\\");
  EXPECT_EQ(record.desktopIcon, "C:\\users\\me\\Desktop\\Sample Viewer.lnk");
  EXPECT_FALSE(record.loginAdmin);
  EXPECT_EQ(Strings(record.files), (std::vector<std::string>{"viewer.ini", "data\\wave.dat"}));
  EXPECT_EQ(Strings(record.dirs), std::vector<std::string>{"data\\"});
  EXPECT_EQ(record.startMenuLinks.size(), 5u);
  EXPECT_EQ(record.startMenuLinks[1], "C:\\users\\me\\Start Menu\\Programs\\Sample Viewer\\tool.lnk");
  // Undo lines come back exactly as stored, including the trailing "|" and the registry root
  // written as a decimal number.
  EXPECT_EQ(Strings(record.undoLines),
            (std::vector<std::string>{"0|C:\\users\\me\\Desktop\\Tool.lnk|", "6|2147483649|Software\\Sample|Colour|"}));
  EXPECT_EQ(record.texts.title, "uninstall Program");
  EXPECT_EQ(record.texts.mutex, "Close Program 'Sample Viewer' first!|Then press OK!");
  EXPECT_EQ(record.texts.logon, "Login as administrator");
  EXPECT_EQ(record.texts.ready, "Ready");
}

// NoDelAll and LoginAdmin read "1" as true, and MutexString loses its blanks on both sides, so "
// Viewer Mutex  " becomes "Viewer Mutex". The byte "\xF6" passes through unchanged in both the
// title and the DelAll text.
TEST_F(RemovalRecordTest, TheRecordsOwnTextsAndTheEnglishDefaults) {
  RemovalRecord record = Read(
      "[Settings]\r\nProgName = Betrachter\r\nVersion = 3\r\nNoDelAll = 1\r\nMutexString =   Viewer Mutex  \r\n"
      "LoginAdmin = 1\r\n[Language]\r\nTitel = Programm entfernen\r\nDelAll = Alles l\xF6schen\r\n");
  EXPECT_TRUE(record.noDeleteAll);
  EXPECT_TRUE(record.loginAdmin);
  EXPECT_EQ(record.mutexName, "Viewer Mutex");
  EXPECT_EQ(record.texts.title, "Programm entfernen");
  EXPECT_EQ(record.texts.deleteAll, "Alles l\xF6schen");
  // Missing keys: the installer's English texts, for this program.
  EXPECT_EQ(record.texts.info, "Remove the following Program from your computer:");
  EXPECT_EQ(record.texts.status, "Uninstalling completed.");
  EXPECT_EQ(record.texts.error, "Uninstalling Program Not possible.");
  // The default mutex text takes the record's own ProgName, here "Betrachter", and not a fixed
  // name.
  EXPECT_EQ(record.texts.mutex, "Close Program 'Betrachter' first!|Then press OK!");
  EXPECT_EQ(record.texts.login, "Login");
}

// A file that starts with the UTF-8 byte order mark is read as UTF-8, so "caf\xC3\xA9" arrives in
// the ANSI code page as "caf\xE9". "f0001" repeats "F0001" without regard to case, so only the
// first value is kept. Only Task1 to Task<Number> are looked up, and any task that is missing or
// empty is skipped.
TEST_F(RemovalRecordTest, UndoLinesAndGroupsAsTheyStand) {
  RemovalRecord record = Read(
      "\xEF\xBB\xBF[Files]\r\nF0001 = caf\xC3\xA9.txt\r\nF0002 = b.txt\r\nf0001 = again.txt\r\n"
      "[UserTask]\r\nNumber = 4\r\nTask1 = 0|C:\\a.lnk\r\nTask3 = 5|C:\\b.txt\r\nTask4 = \r\nTask5 = 5|C:\\c.txt\r\n");
  // UTF-8 values in the ANSI code page; a key given twice counts once.
  EXPECT_EQ(Strings(record.files), (std::vector<std::string>{"caf\xE9.txt", "b.txt"}));
  // Task2 is missing and Task4 empty; Task5 lies beyond "Number".
  EXPECT_EQ(Strings(record.undoLines), (std::vector<std::string>{"0|C:\\a.lnk", "5|C:\\b.txt"}));
  // A count beyond the installer's stops at 32767 lookups.
  EXPECT_EQ(Read("[UserTask]\r\nNumber = 2000000000\r\nTask1 = 0|C:\\a.lnk\r\n").undoLines.size(), 1u);
}

// A missing file gives read == false but still fills in the default texts. A file that starts with
// the UTF-16 little-endian byte order mark also gives read == false.
TEST_F(RemovalRecordTest, MissingAndUnreadableRecords) {
  RemovalRecord missing = ReadRemovalRecord(folder_.Path("uninstall.dat"));
  EXPECT_FALSE(missing.read);
  EXPECT_EQ(missing.texts.title, "uninstall Program");
  EXPECT_FALSE(Read(std::string("\xFF\xFE[\0S\0]\0", 8)).read);
}

// The log-in dialog takes its texts from the wizard texts: the uninstaller
// puts the record's in their place, one by one.
TEST_F(RemovalRecordTest, RecordTextsReachTheLogInDialog) {
  // SetWizardText replaces one text by group and key. Texts that are never set keep their English
  // defaults, as "Password:" and "Ready" show.
  SetWizardText("LoginAdmin", "User", "Benutzer:");
  SetWizardText("Buttons", "Login", "Anmelden");
  SetWizardText("NoSuchGroup", "User", "ignored");
  EXPECT_EQ(WizardText("LoginAdmin", "User"), "Benutzer:");
  EXPECT_EQ(WizardText("Buttons", "Login"), "Anmelden");
  EXPECT_EQ(WizardText("LoginAdmin", "Password"), "Password:");
  EXPECT_EQ(WizardText("Uninstaller", "Ready"), "Ready");
}

// The first parameter is the program itself, so a quoted path on its own sets nothing. "/quiet"
// and "/q" both set quiet. "/L:" takes the rest of its parameter as the log file, and the quotes
// let it contain spaces. Unknown words are ignored, and neither "Q" without a slash nor a bare "/"
// sets quiet.
TEST(UninstallerSwitches, WhatUsersGive) {
  UninstallerSwitches plain = ReadUninstallerSwitches(SplitParameters("\"C:\\Program Files\\V\\Uninstall.exe\""));
  EXPECT_FALSE(plain.quiet);
  EXPECT_FALSE(plain.finishing);
  UninstallerSwitches quiet =
      ReadUninstallerSwitches(SplitParameters("Uninstall.exe /quiet \"/L:C:\\Log Files\\\" unknown"));
  EXPECT_TRUE(quiet.quiet);
  EXPECT_EQ(quiet.logFile, "C:\\Log Files\\");
  EXPECT_TRUE(ReadUninstallerSwitches(SplitParameters("x.exe /q")).quiet);
  EXPECT_FALSE(ReadUninstallerSwitches(SplitParameters("x.exe Q /")).quiet);
}

TEST(UninstallerSwitches, TheFinishingCopysCommandLineReadsBack) {
  Text line = "\"C:\\users\\me\\Temp\\Uninstall-1.exe\" " +
              FinishingParameters(1234, "C:\\Program Files\\My Viewer\\Uninstall.exe", "C:\\logs\\re move.log");
  UninstallerSwitches switches = ReadUninstallerSwitches(SplitParameters(line));
  EXPECT_TRUE(switches.finishing);
  EXPECT_FALSE(switches.quiet);
  EXPECT_EQ(switches.waitHandle, 1234u);
  EXPECT_EQ(switches.finishedProgram, "C:\\Program Files\\My Viewer\\Uninstall.exe");
  EXPECT_EQ(switches.logFile, "C:\\logs\\re move.log");
  EXPECT_EQ(FinishingParameters(7, "C:\\u.exe", ""), "/W:7 \"C:\\u.exe\"");
}

}  // namespace
