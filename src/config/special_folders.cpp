// Special folders and path variables on Windows.
#include "config/folders.h"
#include "platform/system.h"

namespace {

constexpr char kCurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

platform::RegistryHive HiveOf(RegistryRoot root) {
  switch (root) {
    case kClassesRoot: return platform::RegistryHive::kClassesRoot;
    case kCurrentUser: return platform::RegistryHive::kCurrentUser;
    case kLocalMachine: break;
  }
  return platform::RegistryHive::kLocalMachine;
}

// PureBasic's folder from the command registered for the verb. Systems
// whose GetVersion has build bits 16..23 set keep it under
// HKEY_CLASSES_ROOT\Applications, others under the machine's classes.
Text PureBasicFolder(const char* verb) {
  Text command;
  if (platform::WindowsVersion() & 0x00FF0000u) {
    command = ReadRegistryString(kClassesRoot, Text("Applications\\PureBasic.exe\\shell\\") + verb + "\\command", "");
  } else {
    command = ReadRegistryString(kLocalMachine, Text("Software\\Classes\\PureBasic.exe\\shell\\") + verb + "\\command", "");
  }
  return FolderOfCommand(command);
}

// The folder for a code as the system writes it, maybe without trailing
// backslash.
Text FolderAsReported(int32_t code) {
  switch (code) {
    case kPureBasicOpenFolder: return PureBasicFolder("open");
    case kPureBasicEditFolder: return PureBasicFolder("edit");
    case kCurrentFolder: return platform::CurrentFolder();
    case kSystemFolder: return platform::SystemFolder();
    case kWindowsFolder: return platform::WindowsFolder();
    case kTempFolder: return platform::TempFolder();
    case kQuickLaunchFolder: return QuickLaunchFolderIn(SpecialFolder(kAppDataFolder));
    case kProgramFilesFolder: return ReadRegistryString(kLocalMachine, kCurrentVersionKey, "ProgramFilesDir");
    case kCommonFilesFolder: return ReadRegistryString(kLocalMachine, kCurrentVersionKey, "CommonFilesDir");
  }
  if (code < 0) return Text();
  return platform::ShellFolder(code);
}

}  // namespace

Text SpecialFolder(int32_t code) {
  Text folder = FolderAsReported(code);
  return folder.empty() ? folder : WithTrailingBackslash(folder);
}

Text SystemProgramPath(const char* name) {
  Text folder = SpecialFolder(kSystemFolder);
  return folder.empty() ? folder : folder + name;
}

Text ExpandPathVariables(const Text& path, bool relativeToProgramFiles) {
  return ExpandPathVariablesWith(path, relativeToProgramFiles, SpecialFolder);
}

Text ReadRegistryString(RegistryRoot root, const Text& keyPath, const Text& valueName) {
  return platform::ReadRegistryText(HiveOf(root), keyPath, valueName, platform::RegistryAccess::kRead);
}
