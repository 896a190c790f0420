// Special folders, path variables, drives and registry strings against the
// real system: what the installer finds must be what Windows reports
// through its own functions.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "config/folders.h"

namespace {

// The folder a shell function reports for a CSIDL, with trailing backslash.
Text ShellFolderPath(int csidl) {
  char path[MAX_PATH];
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return Text();
  return WithTrailingBackslash(path);
}

template <class Get>
Text SystemPath(Get get) {
  char path[MAX_PATH];
  UINT length = get(path);
  return length == 0 || length >= MAX_PATH ? Text() : WithTrailingBackslash(Text(path, length));
}

Text CurrentDirectoryPath() {
  return SystemPath([](char* path) { return UINT(GetCurrentDirectoryA(MAX_PATH, path)); });
}
Text SystemDirectoryPath() {
  return SystemPath([](char* path) { return GetSystemDirectoryA(path, MAX_PATH); });
}
Text WindowsDirectoryPath() {
  return SystemPath([](char* path) { return GetWindowsDirectoryA(path, MAX_PATH); });
}
Text TempPath() {
  return SystemPath([](char* path) { return UINT(GetTempPathA(MAX_PATH, path)); });
}

// A registry key made for one test and removed with everything in it
// afterwards, together with every parent key it had to create.
class ScratchKey {
 public:
  ScratchKey(HKEY root, const std::string& path) : root_(root) {
    for (size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
      std::string prefix = path.substr(0, end);
      HKEY probe;
      if (RegOpenKeyExA(root, prefix.c_str(), 0, KEY_READ, &probe) == ERROR_SUCCESS) {
        RegCloseKey(probe);
      } else {
        created_ = prefix;
        break;
      }
      if (end == std::string::npos) break;
    }
    RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
  }
  ~ScratchKey() {
    if (key_) RegCloseKey(key_);
    if (!created_.empty()) RegDeleteTreeA(root_, created_.c_str());
  }
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  // False when the key was there before the test.
  bool fresh() const { return !created_.empty() && key_; }

  void Set(const char* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS) << name;
  }
  void SetText(const char* name, const std::string& text) { Set(name, REG_SZ, text.c_str(), DWORD(text.size() + 1)); }

 private:
  HKEY root_;
  HKEY key_ = nullptr;
  std::string created_;
};

bool KeyExists(HKEY root, const char* path) {
  HKEY key;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

const int32_t kEveryCode[] = {-9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 2, 3, 5, 7, 20, 23, 26, 43, 0x7FFF, INT32_MIN};

TEST(SpecialFolder, EndsWithABackslashOrIsEmpty) {
  for (int32_t code : kEveryCode) {
    Text folder = SpecialFolder(code);
    if (!folder.empty()) {
      EXPECT_EQ(folder.back(), '\\') << code << ": " << folder;
      EXPECT_NE(folder.substr(folder.size() - 2), "\\\\") << code << ": " << folder;
    }
  }
  // No folder for codes the installer does not know or that name nothing
  // on disk (3 is the control panel).
  for (int32_t code : {-9, 3, 0x7FFF, INT32_MIN}) EXPECT_EQ(SpecialFolder(code), "") << code;
}

TEST(SpecialFolder, IsWhatTheSystemReports) {
  EXPECT_EQ(SpecialFolder(kCurrentFolder), CurrentDirectoryPath());
  EXPECT_EQ(SpecialFolder(kSystemFolder), SystemDirectoryPath());
  EXPECT_EQ(SpecialFolder(kWindowsFolder), WindowsDirectoryPath());
  EXPECT_EQ(SpecialFolder(kTempFolder), TempPath());
  EXPECT_EQ(SpecialFolder(kProgramFilesFolder), ShellFolderPath(CSIDL_PROGRAM_FILES));
  EXPECT_EQ(SpecialFolder(kCommonFilesFolder), ShellFolderPath(CSIDL_PROGRAM_FILES_COMMON));
  EXPECT_EQ(SpecialFolder(kQuickLaunchFolder),
            ShellFolderPath(CSIDL_APPDATA) + "Microsoft\\Internet Explorer\\Quick Launch\\");
  for (int32_t code : {kDesktopFolder, kProgramsFolder, kMyDocumentsFolder, kStartupFolder, kFontsFolder,
                       kCommonProgramsFolder, kAppDataFolder}) {
    Text expected = ShellFolderPath(code);
    EXPECT_NE(expected, "") << code;
    EXPECT_EQ(SpecialFolder(code), expected) << code;
  }
}

TEST(SpecialFolder, CurrentFolderAtADriveRootHasOneBackslash) {
  char before[MAX_PATH];
  ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, before), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  EXPECT_EQ(SpecialFolder(kCurrentFolder), "C:\\");
  SetCurrentDirectoryA(before);
}

TEST(ExpandPathVariables, UsesTheFoldersOfThisMachine) {
  Text programFiles = ShellFolderPath(CSIDL_PROGRAM_FILES);
  ASSERT_NE(programFiles, "");
  struct Case {
    const char* path;
    bool relative;
    Text expected;
  } cases[] = {
      {"%ProgramFiles%Viewer", true, programFiles + "Viewer"},
      {"%ProgramFiles%\\Viewer", true, programFiles + "\\Viewer"},
      {"%Windows%", true, WindowsDirectoryPath()},
      {"%System%regsvr32.exe", false, SystemDirectoryPath() + "regsvr32.exe"},
      {"%CommonFiles%", true, ShellFolderPath(CSIDL_PROGRAM_FILES_COMMON)},
      {"%AppData%", true, ShellFolderPath(CSIDL_APPDATA)},
      {"%StartUp%", true, ShellFolderPath(CSIDL_STARTUP)},
      {"%QuickLaunch%", true, ShellFolderPath(CSIDL_APPDATA) + "Microsoft\\Internet Explorer\\Quick Launch\\"},
      {"%MyDocuments%", true, ShellFolderPath(CSIDL_PERSONAL)},
      {"%Fonts%", true, ShellFolderPath(CSIDL_FONTS)},
      {"Sample Viewer", true, programFiles + "Sample Viewer"},
      {"Sample Viewer", false, "Sample Viewer"},
      {"%Sample Viewer", true, programFiles + "%Sample Viewer"},
      {"C:\\%Windows%\\Viewer", true, "C:\\%Windows%\\Viewer"},
      {"%windows%\\Viewer", true, "%windows%\\Viewer"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(ExpandPathVariables(each.path, each.relative), each.expected) << each.path;
  }
}

// PureBasic's registration: GetVersion's build bits choose where it is
// looked for. The test registers a different folder in each place.
class PureBasicTest : public ::testing::Test {
 protected:
  static constexpr const char* kClassesRootKey = "Applications\\PureBasic.exe";
  static constexpr const char* kMachineKey = "Software\\Classes\\PureBasic.exe";

  void SetUp() override {
    if (KeyExists(HKEY_CLASSES_ROOT, kClassesRootKey) || KeyExists(HKEY_LOCAL_MACHINE, kMachineKey)) {
      GTEST_SKIP() << "PureBasic is registered on this machine";
    }
  }
  static bool UsesClassesRoot() { return (GetVersion() & 0x00FF0000) != 0; }
};

TEST_F(PureBasicTest, WithoutRegistrationThereIsNoFolder) {
  EXPECT_EQ(SpecialFolder(kPureBasicOpenFolder), "");
  EXPECT_EQ(SpecialFolder(kPureBasicEditFolder), "");
  EXPECT_EQ(ExpandPathVariables("%PureBasic%Examples\\", true), "Examples\\");
}

TEST_F(PureBasicTest, FolderComesFromTheCommandOfEachVerb) {
  {
    ScratchKey classesOpen(HKEY_CLASSES_ROOT, std::string(kClassesRootKey) + "\\shell\\open\\command");
    ScratchKey classesEdit(HKEY_CLASSES_ROOT, std::string(kClassesRootKey) + "\\shell\\edit\\command");
    ScratchKey machineOpen(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\shell\\open\\command");
    ScratchKey machineEdit(HKEY_LOCAL_MACHINE, std::string(kMachineKey) + "\\shell\\edit\\command");
    ASSERT_TRUE(classesOpen.fresh() && classesEdit.fresh() && machineOpen.fresh() && machineEdit.fresh());
    classesOpen.SetText("", "\"C:\\PB\\PureBasic.exe\" \"%1\"");
    classesEdit.SetText("", "\"C:\\PB Edit\\PureBasic.exe\" \"%1\"");
    machineOpen.SetText("", "\"D:\\Machine\\PureBasic.exe\" \"%1\"");
    machineEdit.SetText("", "\"D:\\Machine Edit\\PureBasic.exe\" \"%1\"");

    bool classes = UsesClassesRoot();
    EXPECT_EQ(SpecialFolder(kPureBasicOpenFolder), classes ? "C:\\PB\\" : "D:\\Machine\\");
    EXPECT_EQ(SpecialFolder(kPureBasicEditFolder), classes ? "C:\\PB Edit\\" : "D:\\Machine Edit\\");
    EXPECT_EQ(ExpandPathVariables("%PureBasic%Examples\\", true), classes ? "C:\\PB\\Examples\\" : "D:\\Machine\\Examples\\");
  }
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassesRootKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMachineKey));
}

TEST_F(PureBasicTest, ACommandWithoutFolderGivesNone) {
  const char* key = UsesClassesRoot() ? kClassesRootKey : kMachineKey;
  ScratchKey open(UsesClassesRoot() ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE, std::string(key) + "\\shell\\open\\command");
  ASSERT_TRUE(open.fresh());
  for (const char* command : {"\"PureBasic.exe\" \"%1\"", "\"\"", ""}) {
    open.SetText("", command);
    EXPECT_EQ(SpecialFolder(kPureBasicOpenFolder), "") << command;
  }
}

TEST(FolderExists, KnowsDrivesByTheirLetter) {
  Text windows = WindowsDirectoryPath();
  ASSERT_GE(windows.size(), 3u);
  char present = windows[0];
  DWORD drives = GetLogicalDrives();
  char missing = 0;
  for (char letter = 'Z'; letter >= 'D' && !missing; --letter) {
    if (!(drives >> (letter - 'A') & 1)) missing = letter;
  }
  ASSERT_NE(missing, 0);

  struct Case {
    Text path;
    bool exists;
  } cases[] = {
      {Text(1, present) + ":", true},
      {Text(1, present) + ":\\", true},
      {Text(1, char(present | 0x20)) + ":\\", true},
      {Text(1, missing) + ":", false},
      {Text(1, missing) + ":\\", false},
      {Text(1, missing) + ":\\Windows\\", false},
      {windows, true},
      {windows.substr(0, windows.size() - 1), true},
      {SystemDirectoryPath() + "kernel32.dll", false},
      {SystemDirectoryPath() + "kernel32.dll\\", false},
      {"1:\\", false},
  };
  for (const Case& each : cases) EXPECT_EQ(FolderExists(each.path), each.exists) << each.path;
}

class RegistryStringTest : public ::testing::Test {
 protected:
  RegistryStringTest()
      : path_("Software\\Ombrix tests " + std::to_string(GetCurrentProcessId()) + "\\strings"),
        key_(HKEY_CURRENT_USER, path_) {}
  Text Read(const char* name) { return ReadRegistryString(kCurrentUser, path_.c_str(), name); }

  std::string path_;
  ScratchKey key_;
};

TEST_F(RegistryStringTest, ReadsStringsOfAnyLengthAndNothingElse) {
  ASSERT_TRUE(key_.fresh());
  std::string longText;
  for (int i = 0; longText.size() < 5000; ++i) longText += "folder" + std::to_string(i) + "\\";
  key_.SetText("", "default");
  key_.SetText("short", "C:\\Program Files");
  key_.SetText("long", longText);
  key_.Set("expand", REG_EXPAND_SZ, "%SystemRoot%\\x", 15);
  key_.Set("no NUL", REG_SZ, "abc", 3);
  key_.Set("empty", REG_SZ, "", 0);
  key_.Set("inner NUL", REG_SZ, "ab\0cd", 6);
  DWORD number = 42;
  key_.Set("number", REG_DWORD, &number, sizeof number);
  key_.Set("bytes", REG_BINARY, "abc", 4);
  key_.Set("list", REG_MULTI_SZ, "a\0b\0", 5);

  EXPECT_EQ(Read(""), "default");
  EXPECT_EQ(Read("short"), "C:\\Program Files");
  EXPECT_EQ(Read("long"), longText.c_str());
  EXPECT_EQ(Read("expand"), "%SystemRoot%\\x");
  EXPECT_EQ(Read("no NUL"), "abc");
  EXPECT_EQ(Read("empty"), "");
  EXPECT_EQ(Read("inner NUL"), "ab");
  EXPECT_EQ(Read("number"), "");
  EXPECT_EQ(Read("bytes"), "");
  EXPECT_EQ(Read("list"), "");
  EXPECT_EQ(Read("missing"), "");
  EXPECT_EQ(ReadRegistryString(kCurrentUser, (path_ + "\\missing").c_str(), ""), "");
  EXPECT_EQ(ReadRegistryString(kLocalMachine, path_.c_str(), "short"), "");
}

TEST(ReadRegistryString, ReadsTheMachinesFolders) {
  const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  EXPECT_EQ(WithTrailingBackslash(ReadRegistryString(kLocalMachine, key, "ProgramFilesDir")),
            ShellFolderPath(CSIDL_PROGRAM_FILES));
  EXPECT_EQ(WithTrailingBackslash(ReadRegistryString(kLocalMachine, key, "CommonFilesDir")),
            ShellFolderPath(CSIDL_PROGRAM_FILES_COMMON));
}

}  // namespace
