#include "config/path_rules.h"

namespace {

struct PathVariable {
  const char* name;
  int32_t folder;
};

// In the order of replacement: a folder that itself contains a later
// variable has that one replaced too, never an earlier one.
constexpr PathVariable kPathVariables[] = {
    {"%ProgramFiles%", kProgramFilesFolder}, {"%Windows%", kWindowsFolder},
    {"%System%", kSystemFolder},             {"%CommonFiles%", kCommonFilesFolder},
    {"%AppData%", kAppDataFolder},           {"%StartUp%", kStartupFolder},
    {"%QuickLaunch%", kQuickLaunchFolder},   {"%MyDocuments%", kMyDocumentsFolder},
    {"%PureBasic%", kPureBasicOpenFolder},   {"%Fonts%", kFontsFolder},
};

}  // namespace

Text ExpandPathVariablesWith(const Text& path, bool relativeToProgramFiles, FolderLookup folderFor) {
  if (StartsWithDrive(path)) return path;
  if (CountOf(path, '%') < 2 && relativeToProgramFiles) return folderFor(kProgramFilesFolder) + path;
  Text result = path;
  for (const PathVariable& variable : kPathVariables) {
    // A folder whose variable does not occur would change nothing; the
    // lookup is skipped because it may be slow (the shell, the registry).
    if (result.find(variable.name) == Text::npos) continue;
    result = ReplaceAll(result, variable.name, folderFor(variable.folder));
  }
  return result;
}

Text QuickLaunchFolderIn(const Text& appDataFolder) {
  if (appDataFolder.empty()) return Text();
  return appDataFolder + "Microsoft\\Internet Explorer\\Quick Launch\\";
}

Text FolderOfCommand(const Text& command) {
  // Quote + path + the 6 characters `" "%1"`.
  if (command.size() < 7) return Text();
  return FolderPart(command.substr(1, command.size() - 7));
}

Text DefaultDirName(const Text& configuredDir) {
  Text rest = configuredDir;
  if (CountOf(rest, '%') == 2) rest = rest.substr(rest.find('%', rest.find('%') + 1) + 1);
  size_t backslashes = CountOf(rest, '\\');
  if (backslashes == 0) return rest;
  return FieldOf(rest, '\\', rest.back() == '\\' ? int(backslashes) : int(backslashes) + 1);
}
