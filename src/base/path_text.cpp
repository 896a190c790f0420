/*
 * Builds and splits Windows path texts by character positions alone; FolderPart looks only for
 * backslashes, while the other splitters also accept "/".
 */
#include "base/path_text.h"

Text WithTrailingBackslash(const Text& path) {
  if (!path.empty() && path.back() == '\\') return path;
  return path + '\\';
}

Text FolderPart(const Text& path) {
  size_t lastBackslash = path.rfind('\\');
  // The kept backslash lets callers append a name directly: "C:\Apps\Viewer.exe" gives "C:\Apps\".
  return lastBackslash == Text::npos ? Text() : path.substr(0, lastBackslash + 1);
}

Text FolderPartAtAnySlash(const Text& path) {
  size_t separator = path.find_last_of("\\/");
  return separator == Text::npos ? Text() : path.substr(0, separator + 1);
}

Text FileNamePart(const Text& path) {
  size_t separator = path.find_last_of("\\/");
  return separator == Text::npos ? path : path.substr(separator + 1);
}

bool StartsWithDrive(const Text& path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }

Text ExtensionOf(const Text& path) {
  size_t dot = path.rfind('.');
  return dot == Text::npos ? Text() : path.substr(dot + 1);
}

bool IsAbsolutePath(const Text& path) {
  // A drive path needs a letter before ":\", so "1:\x" and a bare "C:" are not absolute.
  bool driveLetter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // Exactly two leading backslashes mark a network path; a third backslash right after them does
  // not count.
  bool network = path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
  return (driveLetter && StartsWithDrive(path)) || network;
}
