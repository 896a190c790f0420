/*
 * Text rules for the settings page's two folder fields: typed text keeps the name wherever it
 * holds it (Contains), while a folder from the browser or dialog must end with it (EndsWith), else
 * the name is appended.
 */
#include "startup/folder_fields.h"

#include "base/path_text.h"

namespace {

// The folder with the name behind it, a backslash between unless the folder
// ends with one.
Text Joined(const Text& folder, const Text& name) {
  // An empty folder gives the name alone, with no leading backslash.
  return (folder.empty() || folder.back() == '\\' ? folder : folder + "\\") + name;
}

}  // namespace

bool Contains(const Text& text, const Text& part) { return !part.empty() && text.find(part) != Text::npos; }

bool EndsWith(const Text& text, const Text& part) {
  return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}

Text ProgDirAfterEditing(const Text& field, const Text& defaultDirName) {
  Text folder = WithTrailingBackslash(field);
  // When the name is found, the field is returned, not the copy with a backslash added, so
  // "D:\Apps\Viewer" comes back without a trailing backslash.
  return Contains(folder, defaultDirName) ? field : folder + defaultDirName;
}

Text ProgDirFromBrowser(const Text& chosen, const Text& defaultDirName) {
  if (chosen.empty()) return Text();
  if (EndsWith(chosen, defaultDirName) || EndsWith(chosen, defaultDirName + "\\")) return chosen;
  return Joined(chosen, defaultDirName);
}

Text MenuDirAfterEditing(const Text& field, const Text& menuDir) {
  if (field.empty()) return menuDir;
  return Contains(field, menuDir) ? field : WithTrailingBackslash(field) + menuDir;
}

Text MenuDirFromDialog(const Text& chosen, const Text& menuDir) {
  if (chosen.empty()) return Text();
  size_t lastBackslash = menuDir.rfind('\\');
  Text last = lastBackslash == Text::npos ? menuDir : menuDir.substr(lastBackslash + 1);
  return EndsWith(chosen, last) ? chosen : Joined(chosen, last);
}
