// The install-time half of "uninstall.dat": its keys in order, and the
// whole file after an installation, byte for byte against a fixture, also
// when a second installation writes into the record of the first.
#include "uninstall/uninstall_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "ui/wizard_texts.h"

namespace {

RecordInput SampleInstallation() {
  RecordInput in;
  in.installDir = "C:\\Program Files\\Sample Viewer\\";
  in.progExe = "viewer.exe";
  in.guid = "{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}";
  in.progLink = "Sample Viewer";
  in.startMenuFolder = "C:\\users\\me\\Start Menu\\Programs\\Sample Viewer\\";
  in.desktopLinkPath = "C:\\users\\me\\Desktop\\Sample Viewer.lnk";
  in.additionalProgram = "bin\\tool.exe";
  in.taskUndoList = {"0|C:\\users\\me\\Desktop\\Tool.lnk|", "6|2147483649|Software\\Sample|Colour|"};
  return in;
}

class UninstallRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWizardTexts();
    SetWizardTextsProgram("Sample Viewer", "1.2");
    LoadWizardTexts(folder_.Path("missing.lng"));
  }
  void TearDown() override { ResetWizardTexts(); }
  std::string Fixture(const char* name) { return ReadFileText(std::string(OMBRIX_TEST_FIXTURES) + "/" + name); }
  TempFolder folder_;
};

TEST_F(UninstallRecord, FileAfterAnInstallationMatchesTheFixture) {
  WriteFileBytes(folder_.path() / "uninstall.dat", BytesOf(Fixture("uninstall_built.dat")));
  ASSERT_TRUE(WriteRecordFile(folder_.Path("uninstall.dat"), SampleInstallation(), nullptr));
  std::string written = ReadFileText(folder_.path() / "uninstall.dat");
  EXPECT_EQ(written, Fixture("uninstall_installed.dat"));

  // A second installation over a kept record replaces its keys in place:
  // nothing is added twice, and the same installation gives the same file.
  ASSERT_TRUE(WriteRecordFile(folder_.Path("uninstall.dat"), SampleInstallation(), nullptr));
  EXPECT_EQ(ReadFileText(folder_.path() / "uninstall.dat"), written);
  RecordInput fewer = SampleInstallation();
  fewer.taskUndoList.resize(1);
  fewer.desktopLinkPath.clear();
  ASSERT_TRUE(WriteRecordFile(folder_.Path("uninstall.dat"), fewer, nullptr));
  std::string again = ReadFileText(folder_.path() / "uninstall.dat");
  EXPECT_NE(again.find("Number = 1\r\n"), std::string::npos);
  EXPECT_NE(again.find("DesktopIcon = \r\n"), std::string::npos);
  // Keys are replaced, not removed: the first installation's second task
  // stays, and the count tells the uninstaller where the list ends.
  EXPECT_NE(again.find("Task2 = "), std::string::npos);
  size_t groups = 0;
  for (size_t at = again.find("[Language]"); at != std::string::npos; at = again.find("[Language]", at + 1)) ++groups;
  EXPECT_EQ(groups, 1u);
}

TEST_F(UninstallRecord, WithoutABuiltHalfOnlyTheInstallTimeGroups) {
  ASSERT_TRUE(WriteRecordFile(folder_.Path("uninstall.dat"), SampleInstallation(), nullptr));
  std::string written = ReadFileText(folder_.path() / "uninstall.dat");
  EXPECT_EQ(written.substr(0, 12), "[Settings]\r\n");
  EXPECT_EQ(written.find("[Files]"), std::string::npos);
}

struct Entry {
  std::string group, key, value;
};
std::vector<Entry> composed;
void Collect(const char* group, const Text& key, const Text& value) {
  composed.push_back({group, key.c_str(), value.c_str()});
}

TEST_F(UninstallRecord, KeysAndTheirSources) {
  RecordInput in = SampleInstallation();
  in.progExe = "viewer.v2.exe";
  in.progLink = RecordProgLink("", in.progExe);  // taken from the program's name, up to its first dot
  in.startMenuFolder.clear();  // no start menu: the paths are still recorded
  in.taskUndoList.clear();
  in.adminLoggedOn = 1;
  composed.clear();
  ComposeUninstallRecord(in, Collect);
  auto value = [&](const char* group, const char* key) {
    for (const Entry& entry : composed) {
      if (entry.group == group && entry.key == key) return entry.value;
    }
    return std::string("<missing>");
  };
  EXPECT_EQ(composed.size(), 7u + 17u + 5u + 1u);
  EXPECT_EQ(value("Settings", "ProgLink"), "viewer");
  EXPECT_EQ(value("Settings", "LoginAdmin"), "1");
  EXPECT_EQ(value("StartMenu", "Program"), "viewer.lnk");
  EXPECT_EQ(value("StartMenu", "AddExe"), "tool.lnk");
  EXPECT_EQ(value("Language", "Mutex"), "Close Program 'Sample Viewer' first!|Then press OK!");
  EXPECT_EQ(value("UserTask", "Number"), "0");
  EXPECT_EQ(value("UserTask", "Task1"), "<missing>");
  EXPECT_EQ(RecordProgLink("", "a.b.c"), "a");
  EXPECT_EQ(RecordProgLink("Link", "a.b.c"), "Link");
}

}  // namespace
