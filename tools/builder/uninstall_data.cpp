/*
 * Builds the builder's half of uninstall.dat. ListInstalledItems splits pack member names into
 * files and folders and orders the folders. ComposeUninstallData writes the [Settings], [Files]
 * and [Dirs] sections as CR LF lines, numbering the entries from 1 in the order of the lists it is
 * given.
 */
#include "builder/uninstall_data.h"

#include <algorithm>

#include "base/decimal.h"
#include "base/text_rules.h"
#include "builder/windows_names.h"

namespace {

// F0001, D0002, ...: four digits, more only beyond 9999.
Text NumberedKey(char letter, size_t number) {
  Text digits = DecimalText(int64_t(number));
  // Zero-pads to four digits: number 7 gives "F0007", while 12345 stays "F12345".
  return Text(1, letter) + Text(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// Counts backslashes, so "data\" has depth 1 and "data\sub\" depth 2.
size_t Depth(const Text& folder) { return CountOf(folder, '\\'); }

}  // namespace

void ListInstalledItems(const std::vector<Text>& memberNames, std::vector<Text>* files, std::vector<Text>* folders) {
  files->clear();
  folders->clear();
  for (const Text& name : memberNames) {
    // A trailing backslash marks a folder. The uninstaller's two names are left out only as files,
    // in any ASCII case.
    if (!name.empty() && name.back() == '\\') {
      folders->push_back(name);
    } else if (!EqualIgnoringAsciiCase(name, kUninstallerName) && !EqualIgnoringAsciiCase(name, kUninstallDataName)) {
      files->push_back(name);
    }
  }
  // Deeper folders come first, so "data\sub\" precedes "data\"; folders of equal depth fall back
  // to NameOrderBefore, and stable_sort keeps exact duplicates in their order.
  std::stable_sort(folders->begin(), folders->end(), [](const Text& a, const Text& b) {
    return Depth(a) != Depth(b) ? Depth(a) > Depth(b) : NameOrderBefore(a, b);
  });
}

Text ComposeUninstallData(const BuildRecord& record) {
  Text out;
  auto line = [&out](const Text& text) { out += text + "\r\n"; };
  auto key = [&line](const Text& name, const Text& value) { line(name + " = " + value); };
  line(Text("; ") + kBuilderName + " " + kBuilderVersion);
  line("; The uninstall record of " + record.title);
  line("; Written when the package was built");
  line("[Settings]");
  key("ProgName", record.title);
  key("Version", record.version);
  key("NoDelAll", record.noDelAll ? "1" : "0");
  key("MutexString", record.mutexName);
  key("Script", record.script ? "1" : "0");
  line("[Files]");
  for (size_t i = 0; i < record.files.size(); ++i) key(NumberedKey('F', i + 1), record.files[i]);
  line("[Dirs]");
  for (size_t i = 0; i < record.folders.size(); ++i) key(NumberedKey('D', i + 1), record.folders[i]);
  return out;
}
