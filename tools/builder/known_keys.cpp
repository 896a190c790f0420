/*
 * Checks the group and key names of an INI source against a table of known names and warns about
 * every line the installer would never read. CheckIniNames walks the lines once, tracking the
 * current group. Each group line is looked up with FindGroup and compared with all earlier group
 * lines. Key lines inside a group that is read go to CheckKey, which tests them against the
 * group's list and against earlier keys of the same group. Unknown names get a suggestion from
 * NearestName, which scores candidates with EditDistance, and every comparison ignores ASCII case.
 */
#include "builder/known_keys.h"

#include <algorithm>

#include "base/decimal.h"
#include "base/text_rules.h"
#include "ui/wizard_texts.h"

namespace {

// Returns the first group whose name matches, or null; callers treat null as an unknown group.
const KnownGroup* FindGroup(const std::vector<KnownGroup>& known, const Text& name) {
  for (const KnownGroup& group : known) {
    if (EqualIgnoringAsciiCase(group.name, name)) return &group;
  }
  return nullptr;
}

// Needs "Task" followed by at least one character, all of them digits: "task12" and "Task0" pass,
// while "Task" and "Task1a" fail. Leading zeros are accepted here.
bool IsNumberedTask(const Text& key) {
  if (key.size() < 5 || !EqualIgnoringAsciiCase(key.substr(0, 4), "Task")) return false;
  return std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsKnownKey(const KnownGroup& group, const Text& key) {
  // Numbered task keys are accepted only in a group flagged numberedTasks; otherwise the plain
  // list decides.
  if (group.numberedTasks && IsNumberedTask(key)) return true;
  return std::any_of(group.keys.begin(), group.keys.end(),
                     [&](const Text& known) { return EqualIgnoringAsciiCase(known, key); });
}

// Letters added, dropped or changed to turn a into b, ASCII case aside.
size_t EditDistance(const Text& a, const Text& b) {
  // Keeps a single row of the distance table. row[j] is the distance from the first i letters of a
  // to the first j letters of b, and diagonal saves the previous row's row[j-1] before it is
  // overwritten. Example: "Title" to "Titel" gives 2, because swapped letters count as two
  // changes.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = UpperAscii(a[i - 1]) == UpperAscii(b[j - 1]);
      // From left to right, the three costs are a letter of a dropped (the old row[j] + 1), a
      // letter added (the new row[j-1] + 1), and a letter kept or changed (diagonal).
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

Text Suggestion(const Text& nearest, const char* open, const char* close) {
  // An empty nearest name adds nothing to the message. open and close quote the name either as a
  // key ("...") or as a group ([...]).
  return nearest.empty() ? Text() : Text(" (did you mean ") + open + nearest + close + "?)";
}

std::vector<Text> GroupNames(const std::vector<KnownGroup>& known) {
  std::vector<Text> names;
  for (const KnownGroup& group : known) names.push_back(group.name);
  return names;
}

// A key line: unknown in its group, or a repeat of a key the installer
// finds first.
void CheckKey(const IniSource& source, size_t index, size_t groupStart, const KnownGroup* group,
              CheckReport* report) {
  const auto& lines = source.document.lines();
  const IniLine& line = lines[index];
  uint32_t lineNumber = source.lineNumbers[index];
  // An unknown key is reported and the repeat check is skipped, so one line never gets both
  // warnings.
  if (group && !IsKnownKey(*group, line.name)) {
    report->Warning(source.file, lineNumber,
                    "unknown key \"" + line.name + "\" in [" + group->name + "]" +
                        Suggestion(NearestName(line.name, group->keys), "\"", "\""));
    return;
  }
  // Only the lines since the current group line are scanned, so the same key in another group is
  // not a repeat. The first earlier match is the one named.
  for (size_t i = groupStart; i < index; ++i) {
    if (lines[i].kind == IniLineKind::kKey && EqualIgnoringAsciiCase(lines[i].name, line.name)) {
      report->Warning(source.file, lineNumber,
                      "\"" + line.name + "\" repeats the key of line " + DecimalText(source.lineNumbers[i]) +
                          "; the installer reads only that one");
      return;
    }
  }
}

}  // namespace


const std::vector<KnownGroup>& SetupIniNames() {
  // Built on the first call and kept from then on. Only [UserTask] also accepts numbered "Task"
  // keys.
  static const std::vector<KnownGroup> names = {
      {"Info", {"Titel", "Version", "GUID", "PrgSize", "Web", "Date", "Author", "EMail"}},
      {"Settings", {"Language", "ProgExe", "DefaultDir", "NoCopyExt", "NoDelAll"}},
      {"StartMenue", {"DefaultDir", "ProgLink", "Help", "URL", "Exe", "Unistall"}},
      {"Task", {"MutexString", "Desktop", "ProgParameter", "StartProg", "Reboot", "NoUninstall", "StartMenu", "ScriptFile"}},
      {"UserTask", {"Number"}, true},
  };
  return names;
}

std::vector<KnownGroup> LanguageFileNames() {
  std::vector<KnownGroup> groups;
  for (int i = 0; i < WizardTextCount(); ++i) {
    Text group = WizardTextGroup(i);
    // A new entry starts whenever the group name differs, case-sensitively, from the previous
    // text's group, so entries follow the order of the wizard texts.
    if (groups.empty() || groups.back().name != group) groups.push_back(KnownGroup{group, {}});
    groups.back().keys.push_back(WizardTextKey(i));
  }
  return groups;
}

Text NearestName(const Text& name, const std::vector<Text>& candidates) {
  Text nearest;
  // Starting best at 3 admits only distances 0 to 2. A distance must also be at most half the
  // candidate's length, and only a strictly smaller distance replaces an earlier pick. Example:
  // "Titl" against "Titel" gives distance 1, and 2 <= 5, so it is taken; "ab" against "Web" gives
  // distance 2, but 4 > 3, so it is not.
  size_t best = 3;
  for (const Text& candidate : candidates) {
    size_t distance = EditDistance(name, candidate);
    if (distance < best && distance * 2 <= candidate.size()) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

void CheckIniNames(const IniSource& source, const std::vector<KnownGroup>& known, CheckReport* report) {
  const auto& lines = source.document.lines();
  // readGroup becomes false both for an unknown group and for a repeat of an earlier group line,
  // so no key below either of them is checked. groupStart marks the first line after the current
  // group line.
  const KnownGroup* group = nullptr;
  bool inGroup = false;      // past the first group line
  bool readGroup = false;    // the installer reads the group the lines belong to
  size_t groupStart = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const IniLine& line = lines[i];
    uint32_t lineNumber = source.lineNumbers[i];
    if (line.kind == IniLineKind::kGroup) {
      inGroup = true;
      groupStart = i + 1;
      group = FindGroup(known, line.name);
      readGroup = group != nullptr;
      if (!group) {
        report->Warning(source.file, lineNumber,
                        "unknown group [" + line.name + "]" + Suggestion(NearestName(line.name, GroupNames(known)), "[", "]"));
        continue;
      }
      // Only known groups reach this check. The first earlier group line with the same name,
      // ignoring case, supplies the line number in the message.
      for (size_t k = 0; k < i; ++k) {
        if (lines[k].kind == IniLineKind::kGroup && EqualIgnoringAsciiCase(lines[k].name, line.name)) {
          report->Warning(source.file, lineNumber,
                          "[" + line.name + "] repeats the group of line " + DecimalText(source.lineNumbers[k]) +
                              "; the installer reads only that one");
          readGroup = false;
          break;
        }
      }
    } else if (line.kind == IniLineKind::kKey) {
      if (!inGroup) {
        // Reported whatever the table holds, because no group encloses the key.
        report->Warning(source.file, lineNumber, "\"" + line.name + "\" stands before the first group; the installer never reads it");
      } else if (readGroup) {
        CheckKey(source, i, groupStart, group, report);
      }
    }
  }
}
