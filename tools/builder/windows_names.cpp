/*
 * Checks relative package names against what Windows accepts and gives the builder's case rules.
 * WindowsNameProblem splits a name at backslashes and tests each component. FoldedName upper-cases
 * Windows-1252 letters byte by byte. NameOrderBefore orders by the folded name and then by raw
 * bytes. CaseTwins uses folded names to find names that differ only in case within one folder.
 */
#include "builder/windows_names.h"

#include <cstdint>
#include <map>

#include "base/path_text.h"
#include "base/text_rules.h"
#include "pack/member_name.h"

namespace {

Text Quoted(const Text& text) { return "\"" + text + "\""; }

Text ComponentProblem(const Text& component) {
  // Reached for an empty part, such as between the two backslashes of "a\\b", or for a name that
  // is only a backslash or empty.
  if (component.empty()) return "has an empty folder name";
  for (char c : component) {
    if (uint8_t(c) < 0x20) return "holds a control character";
    if (Text("<>:\"/\\|?*").find(c) != Text::npos) return "holds " + Quoted(Text(1, c)) + ", which Windows does not allow in file names";
  }
  char last = component.back();
  if (last == '.' || last == ' ') return Quoted(component) + " ends with a dot or a blank, which Windows drops";
  if (IsDeviceName(component)) return Quoted(component) + " is a device name on Windows";
  return Text();
}

uint8_t FoldedByte(uint8_t c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return uint8_t(c - 32);  // à..þ to À..Þ
  if (c == 0x9A || c == 0x9C || c == 0x9E) return uint8_t(c - 16);  // š œ ž
  if (c == 0xFF) return 0x9F;                                        // ÿ
  return c;
}

}  // namespace

Text WindowsNameProblem(const Text& name) {
  Text path = name;
  // Drops a folder's trailing backslash so it yields no empty last component.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  size_t start = 0;
  for (;;) {
    size_t end = path.find('\\', start);
    Text problem = ComponentProblem(path.substr(start, end == Text::npos ? Text::npos : end - start));
    if (!problem.empty()) return problem;
    if (end == Text::npos) break;
    start = end + 1;
  }
  return Text();
}

Text FoldedName(const Text& name) {
  Text folded = name;
  for (char& c : folded) c = char(FoldedByte(uint8_t(c)));
  return folded;
}

bool NameOrderBefore(const Text& a, const Text& b) {
  int folded = FoldedName(a).compare(FoldedName(b));
  // Names that fold alike fall back to byte order, so "Readme" comes before "readme" and only
  // identical names compare equal.
  return folded != 0 ? folded < 0 : a < b;
}

std::vector<long> CaseTwins(const std::vector<Text>& names) {
  std::vector<long> twins(names.size(), -1);
  std::map<Text, long> firstOf;  // folded name without a folder's backslash
  for (size_t i = 0; i < names.size(); ++i) {
    Text name = names[i];
    if (!name.empty() && name.back() == '\\') name.pop_back();
    // emplace keeps the first index for each folded name, and a later name that folds the same is
    // the twin. Backslashes are stripped first, so the folder "Data\" and a file "data" in the
    // same folder are twins.
    auto found = firstOf.emplace(FoldedName(name), long(i));
    if (found.second) continue;
    Text earlier = names[size_t(found.first->second)];
    if (!earlier.empty() && earlier.back() == '\\') earlier.pop_back();
    if (FolderPart(earlier) == FolderPart(name)) twins[i] = found.first->second;
  }
  return twins;
}
