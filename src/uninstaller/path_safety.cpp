#include "uninstaller/path_safety.h"

#include "base/path_text.h"
#include "base/text_rules.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A part of a path that the system would read as a step up or in place, or
// that names nothing.
bool IsDotsOnly(const Text& part) { return part.find_first_not_of('.') == Text::npos; }

// Every part between separators is a real name; the text ends either with
// a name or with one separator.
bool PartsAreNames(const Text& path) {
  size_t start = 0;
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    Text part = path.substr(start, end - start);
    if (part.empty() || IsDotsOnly(part)) return false;
    start = end + 1;
  }
  return true;
}

// Where the parts after the root begin: behind "C:\" or "\\server\share\";
// npos for a path with neither.
size_t AfterRoot(const Text& path) {
  if (StartsWithDrive(path) && IsAbsolutePath(path)) return 3;
  if (!IsAbsolutePath(path)) return Text::npos;
  size_t server = path.find('\\', 2);
  if (server == Text::npos) return Text::npos;
  size_t share = path.find('\\', server + 1);
  if (share == Text::npos) share = path.size();
  // Real names only: not the device and long-path forms "\\.\" and
  // "\\?\C:\", which name drives and devices.
  Text names = path.substr(2, share - 2);
  if (!PartsAreNames(names) || names.find_first_of(":?") != Text::npos) return Text::npos;
  return share == path.size() ? share : share + 1;
}

bool EndsWithIgnoringCase(const Text& text, const char* ending) {
  Text tail(ending);
  return text.size() >= tail.size() && EqualIgnoringAsciiCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

bool IsSafeRelativeEntry(const Text& entry) {
  if (entry.empty() || IsSeparator(entry[0]) || entry.find(':') != Text::npos) return false;
  return PartsAreNames(entry);
}

bool IsSafeFullPath(const Text& path) {
  size_t rest = AfterRoot(path);
  if (rest == Text::npos) return false;
  Text parts = path.substr(rest);
  return parts.find(':') == Text::npos && PartsAreNames(parts);
}

bool IsSafeLinkPath(const Text& path) {
  return IsSafeFullPath(path) && EndsWithIgnoringCase(path, ".lnk") && !IsSeparator(path[path.size() - 5]);
}

bool LiesBelow(const Text& path, const Text& folder) {
  return !folder.empty() && folder.back() == '\\' && path.size() > folder.size() &&
         EqualIgnoringAsciiCase(path.substr(0, folder.size()), folder);
}

bool SameFolder(const Text& a, const Text& b) {
  return !a.empty() && !b.empty() && EqualIgnoringAsciiCase(WithTrailingBackslash(a), WithTrailingBackslash(b));
}

Text ParentFolder(const Text& folder) {
  size_t root = AfterRoot(folder);
  if (root == Text::npos || folder.size() <= root) return Text();
  Text without = folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder;
  size_t last = without.rfind('\\');
  if (last == Text::npos || last + 1 < root) return Text();
  return without.substr(0, last + 1);
}

bool MayEmptyFolder(const Text& folder, const std::vector<Text, PlainAllocator<Text>>& systemFolders) {
  if (!IsSafeFullPath(folder) || ParentFolder(WithTrailingBackslash(folder)).empty()) return false;
  Text own = WithTrailingBackslash(folder);
  for (const Text& system : systemFolders) {
    if (system.empty()) continue;
    Text other = WithTrailingBackslash(system);
    if (SameFolder(own, other) || LiesBelow(other, own)) return false;
  }
  return true;
}
