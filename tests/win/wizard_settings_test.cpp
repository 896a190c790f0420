// The wizard settings step against the real registry: what an earlier
// installation of the same package remembered, and which proposal wins.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "config/folders.h"
#include "config/setup_keys.h"
#include "temp_folder.h"

namespace {

// Each test's registry key is kBaseKey followed directly by this guid, as the first test checks.
const char kGuid[] = "{6B1D3E2A-0C4F-4E8B-9A7D-5F2C1B0E3D44}";
// Under HKEY_CURRENT_USER; the trailing backslash lets the guid be appended as it is, and with an
// empty guid the key is this base key itself.
const char kBaseKey[] = "SOFTWARE\\Ombrix\\";

// Every package value the first test expects comes from this text; it has no ProgLink, so progLink
// falls back to the title.
const char kSetupIni[] =
    "[Info]\r\nTitel = Viewer\r\nWeb = https://viewer.example/\r\n"
    "[Settings]\r\nDefaultDir = %ProgramFiles%\\Viewer\r\nNoCopyExt = ini|dat|\r\n"
    "[StartMenue]\r\nDefaultDir = Viewer Group\r\n"
    "[Task]\r\nDesktop = 1\r\nProgParameter = -open last\r\nStartProg = 1\r\nReboot = 0\r\n"
    "NoUninstall = 0\r\nStartMenu = 1\r\nScriptFile = after.vbs\r\n";

// Creates the key if needed and stores a REG_SZ whose length counts the terminating zero; if the
// key cannot be created, the ASSERT returns from this function and no value is written.
void SetRegistryValue(const std::string& key, const char* name, const char* value) {
  HKEY handle;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
  RegCloseKey(handle);
}

// Each test gets a fresh temporary folder, with source_ pointing at a setup.ini inside it that the
// test may or may not write; no preset folders are set here.
class WizardSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_.setupIniPath = folder_.Path("setup.ini");
    source_.title = "Viewer";
    source_.guid = kGuid;
  }
  // Clears both places an earlier installation is written to: the guid subkey, and the three
  // values in the base key itself that EmptyGuidReadsTheBaseKey stores; the base key is left in
  // place.
  void TearDown() override {
    RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kBaseKey) + kGuid).c_str());
    HKEY base;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kBaseKey, 0, KEY_WRITE, &base) == ERROR_SUCCESS) {
      for (const char* name : {"InstallDir", "StartMenu", "DesktopIcon"}) RegDeleteValueA(base, name);
      RegCloseKey(base);
    }
  }
  void WriteSetupIni(const std::string& text) { WriteFileBytes(folder_.path() / "setup.ini", BytesOf(text)); }
  void RememberEarlierInstallation(const std::string& key) {
    SetRegistryValue(key, "InstallDir", "D:\\Apps\\Viewer\\");
    SetRegistryValue(key, "StartMenu", "Tools\\Viewer");
    SetRegistryValue(key, "DesktopIcon", "0");
  }
  // The :: picks the global function, which this member's name would otherwise hide.
  void ReadWizardSettings() { read_ = ::ReadWizardSettings(source_); }
  TempFolder folder_;
  WizardSettingsSource source_;
  WizardSettings read_;
};

TEST_F(WizardSettingsTest, FirstInstallationTakesThePackagesProposals) {
  WriteSetupIni(kSetupIni);
  ReadWizardSettings();
  EXPECT_EQ(std::string(read_.registryKey.c_str()), std::string(kBaseKey) + kGuid);
  EXPECT_STREQ(read_.prevInstallDir.c_str(), "");
  EXPECT_STREQ(read_.web.c_str(), "https://viewer.example/");
  // The variable brings its own backslash, and the one written after it stays.
  EXPECT_EQ(read_.defaultDir, SpecialFolder(kProgramFilesFolder) + "\\Viewer");
  EXPECT_STREQ(read_.defaultDirName.c_str(), "Viewer");
  EXPECT_STREQ(read_.noCopyExt.c_str(), "ini|dat|");
  EXPECT_STREQ(read_.menuDir.c_str(), "Viewer Group");
  EXPECT_STREQ(read_.progLink.c_str(), "Viewer") << "the title when there is no ProgLink";
  EXPECT_EQ(read_.desktopIcon, 1);
  EXPECT_STREQ(read_.progParameter.c_str(), "-open last");
  EXPECT_EQ(read_.startProg, 1);
  EXPECT_EQ(read_.reboot, 0);
  EXPECT_EQ(read_.noUninstall, 0);
  EXPECT_EQ(read_.startMenu, 1);
  EXPECT_STREQ(read_.scriptFile.c_str(), "after.vbs");
}

TEST_F(WizardSettingsTest, EarlierInstallationWinsOverThePackage) {
  WriteSetupIni(kSetupIni);
  RememberEarlierInstallation(std::string(kBaseKey) + kGuid);
  ReadWizardSettings();
  EXPECT_STREQ(read_.prevInstallDir.c_str(), "D:\\Apps\\Viewer\\");
  EXPECT_STREQ(read_.prevStartMenu.c_str(), "Tools\\Viewer");
  EXPECT_STREQ(read_.prevDesktopIcon.c_str(), "0");
  // The remembered folder replaces the package's DefaultDir as the proposal, while the folder's
  // name still comes from the package.
  EXPECT_STREQ(read_.defaultDir.c_str(), "D:\\Apps\\Viewer\\");
  EXPECT_STREQ(read_.defaultDirName.c_str(), "Viewer") << "still from the package's DefaultDir";
  EXPECT_STREQ(read_.menuDir.c_str(), "Tools\\Viewer");
  EXPECT_EQ(read_.desktopIcon, 0);
}

TEST_F(WizardSettingsTest, SwitchesWinOverTheEarlierInstallation) {
  WriteSetupIni(kSetupIni);
  RememberEarlierInstallation(std::string(kBaseKey) + kGuid);
  // Preset folders win over the remembered ones; the desktop icon has no preset here, so the
  // remembered "0" stays.
  source_.presetProgDir = "E:\\Mine\\Viewer";
  source_.presetMenuDir = "Mine";
  ReadWizardSettings();
  EXPECT_STREQ(read_.defaultDir.c_str(), "E:\\Mine\\Viewer");
  EXPECT_STREQ(read_.menuDir.c_str(), "Mine");
  EXPECT_EQ(read_.desktopIcon, 0);
}

TEST_F(WizardSettingsTest, SwitchFolderWithoutDriveLiesUnderProgramFiles) {
  WriteSetupIni(kSetupIni);
  source_.presetProgDir = "Mine";
  ReadWizardSettings();
  // A preset without a drive is appended to the program files folder with no separator added, so
  // that folder's text must already end in a backslash.
  EXPECT_EQ(read_.defaultDir, SpecialFolder(kProgramFilesFolder) + "Mine");
}

TEST_F(WizardSettingsTest, EarlierInstallationIsTheDefaultWhenThePackageHasNone) {
  WriteSetupIni("[Info]\r\nTitel = Viewer\r\n");
  RememberEarlierInstallation(std::string(kBaseKey) + kGuid);
  ReadWizardSettings();
  EXPECT_STREQ(read_.defaultDir.c_str(), "D:\\Apps\\Viewer\\");
  EXPECT_STREQ(read_.defaultDirName.c_str(), "Viewer");
}

TEST_F(WizardSettingsTest, EmptyGuidReadsTheBaseKey) {
  WriteSetupIni(kSetupIni);
  RememberEarlierInstallation(kBaseKey);
  source_.guid = "";
  ReadWizardSettings();
  EXPECT_STREQ(read_.registryKey.c_str(), kBaseKey);
  EXPECT_STREQ(read_.prevInstallDir.c_str(), "D:\\Apps\\Viewer\\");
  EXPECT_STREQ(read_.defaultDir.c_str(), "D:\\Apps\\Viewer\\");
}

// Without setup.ini, the proposal is the bare program files folder and every flag is 0, but
// progLink still takes the title from source_.
TEST_F(WizardSettingsTest, NoSetupIni) {
  ReadWizardSettings();
  EXPECT_EQ(read_.defaultDir, SpecialFolder(kProgramFilesFolder));
  EXPECT_STREQ(read_.defaultDirName.c_str(), "");
  EXPECT_STREQ(read_.menuDir.c_str(), "");
  EXPECT_STREQ(read_.progLink.c_str(), "Viewer");
  EXPECT_EQ(read_.desktopIcon, 0);
  EXPECT_EQ(read_.startProg | read_.reboot | read_.noUninstall | read_.startMenu, 0);
}

// Each flag keeps only its low byte, read as signed: 256 is 0x100 and gives 0, 257 gives 1, -1
// (0xFF) stays -1, and 2 stays 2.
TEST_F(WizardSettingsTest, FlagsKeepTheLowByte) {
  WriteSetupIni("[Task]\r\nStartProg = 256\r\nReboot = 257\r\nNoUninstall = -1\r\nStartMenu = 2\r\n");
  ReadWizardSettings();
  EXPECT_EQ(read_.startProg, 0);
  EXPECT_EQ(read_.reboot, 1);
  EXPECT_EQ(read_.noUninstall, -1);
  EXPECT_EQ(read_.startMenu, 2);
}

}  // namespace
