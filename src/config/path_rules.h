// The text rules behind folder paths and path variables: no system calls,
// so that every rule can be tried with made-up folders.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/path_text.h"
#include "base/text.h"
#include "base/text_rules.h"

// Folder codes of SpecialFolder. Codes of 0 and above are the shell's CSIDL
// numbers; the negative ones are the installer's own.
constexpr int32_t kCurrentFolder = -1;
constexpr int32_t kSystemFolder = -2;
constexpr int32_t kWindowsFolder = -3;
constexpr int32_t kTempFolder = -4;
constexpr int32_t kQuickLaunchFolder = -5;
constexpr int32_t kProgramFilesFolder = -6;
constexpr int32_t kPureBasicOpenFolder = -7;  // from PureBasic's "open" command
constexpr int32_t kPureBasicEditFolder = -8;  // from PureBasic's "edit" command
constexpr int32_t kDesktopFolder = 0;
constexpr int32_t kProgramsFolder = 2;
constexpr int32_t kMyDocumentsFolder = 5;
constexpr int32_t kStartupFolder = 7;
constexpr int32_t kFontsFolder = 20;
constexpr int32_t kCommonProgramsFolder = 23;
constexpr int32_t kAppDataFolder = 26;
constexpr int32_t kCommonFilesFolder = 43;

// The folder for a folder code with its trailing backslash, or empty.
using FolderLookup = Text (*)(int32_t code);

// Resolves the path variables (%ProgramFiles%, %Windows%, ...) with the
// folders that folderFor gives. A path that starts with a drive is returned
// as it is; with relativeToProgramFiles, a path with fewer than two "%" is
// put under the Program Files folder.
Text ExpandPathVariablesWith(const Text& path, bool relativeToProgramFiles, FolderLookup folderFor);

// The Quick Launch folder inside the Application Data folder; empty
// without Application Data, rather than a relative path.
Text QuickLaunchFolderIn(const Text& appDataFolder);

// The program's folder in a registered command such as
// "C:\PB\PureBasic.exe" "%1": without the opening quote and the closing
// quote, blank and quoted %1, up to and including the last backslash.
// Empty when the command is too short or names no folder.
Text FolderOfCommand(const Text& command);

// The last component of the configured installation folder, which the
// wizard keeps at the end of a folder the user picks: "%ProgramFiles%\Viewer"
// and "C:\Tools\Viewer\" both give "Viewer".
Text DefaultDirName(const Text& configuredDir);
