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

// Field `number` (from 1) of the text split at backslashes; empty past the
// last field.
Text BackslashField(const Text& text, size_t number) {
  size_t start = 0;
  for (size_t field = 1; field < number; ++field) {
    size_t end = text.find('\\', start);
    if (end == Text::npos) return Text();
    start = end + 1;
  }
  return text.substr(start, text.find('\\', start) - start);
}

}  // namespace

Text WithTrailingBackslash(const Text& path) {
  if (!path.empty() && path.back() == '\\') return path;
  return path + '\\';
}

Text FolderPart(const Text& path) {
  size_t lastBackslash = path.rfind('\\');
  return lastBackslash == Text::npos ? Text() : path.substr(0, lastBackslash + 1);
}

bool StartsWithDrive(const Text& path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }

size_t CountOf(const Text& text, char c) {
  size_t count = 0;
  for (char each : text) {
    if (each == c) ++count;
  }
  return count;
}

Text ReplaceAll(const Text& text, const Text& what, const Text& with) {
  if (what.empty()) return text;
  Text result;
  size_t from = 0;
  for (size_t at = text.find(what); at != Text::npos; at = text.find(what, from)) {
    result.append(text, from, at - from);
    result += with;
    from = at + what.size();
  }
  result.append(text, from, Text::npos);
  return result;
}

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
  return BackslashField(rest, rest.back() == '\\' ? backslashes : backslashes + 1);
}
