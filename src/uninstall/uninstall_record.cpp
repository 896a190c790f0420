/*
 * Builds the install-time keys of the uninstall record from a RecordInput and the wizard texts,
 * and writes them. Four const tables drive ComposeUninstallRecord, which hands each group, key and
 * value to a RecordSink in a fixed order. WriteRecordFile runs it once into the INI layer through
 * WriteToIni, then, only if IniClose succeeds, a second time into the caller's sink. The wizard
 * texts are read on each pass, so they must be loaded before writing.
 */
#include "uninstall/uninstall_record.h"

#include <cstring>

#include "base/decimal.h"
#include "base/text_rules.h"
#include "config/ini_file.h"
#include "ui/wizard_texts.h"

namespace {

// [Settings] keys and the fields they hold.
struct SettingsKey {
  const char* key;
  // A pointer to member, so one loop reads each field.
  Text RecordInput::*field;
};
const SettingsKey kSettingsKeys[] = {
    {"ProgDir", &RecordInput::installDir},      {"ProgExe", &RecordInput::progExe},
    {"GUID", &RecordInput::guid},               {"ProgLink", &RecordInput::progLink},
    {"StartMenu", &RecordInput::startMenuFolder}, {"DesktopIcon", &RecordInput::desktopLinkPath},
};

// [Language] keys and the wizard texts they hold; no group: the
// close-the-program warning's two lines joined by "|".
struct LanguageKey {
  const char* key;
  const char* group;
  // A null group marks the Mutex key.
  const char* text;
};
// With the defaults and the title "Foo", Mutex becomes "Close Program 'Foo' first!|Then press
// OK!".
const LanguageKey kLanguageKeys[] = {
    {"Titel", "Uninstaller", "Titel"},       {"Msg", "Uninstaller", "Msg"},
    {"Version", "Uninstaller", "Version"},   {"UninstInfo", "Uninstaller", "UninstInfo"},
    {"DelAll", "Uninstaller", "DelAll"},     {"Error", "Uninstaller", "Error"},
    {"Mutex", nullptr, nullptr},             {"Status", "Uninstaller", "Status"},
    {"Logon", "LoginAdmin", "Window"},       {"User", "LoginAdmin", "User"},
    {"Password", "LoginAdmin", "Password"},  {"RQ_Titel", "Requester", "RQ7_Titel"},
    {"RQ_Msg", "Requester", "RQ7_Msg"},      {"OK", "Uninstaller", "OK"},
    {"Cancel", "Uninstaller", "Cancel"},     {"Ready", "Uninstaller", "Ready"},
    {"Login", "Buttons", "Login"},
};

// [StartMenu] keys: the shortcut file names, from a wizard text of
// [Install] without its outer spaces, or (no text) from the program.
struct ShortcutKey {
  const char* key;
  // Null means the name comes from the program rather than from a wizard text.
  const char* installText;
};
const ShortcutKey kShortcutKeys[] = {
    {"Program", nullptr}, {"AddExe", nullptr}, {"Help", "Help"}, {"Homepage", "Homepage"}, {"Uninstall", "Uninstall"},
};

Text ShortcutName(const RecordInput& in, const ShortcutKey& each) {
  if (!each.installText) {
    if (std::strcmp(each.key, "Program") == 0) return in.progLink;
    // Takes the last component, after either kind of slash; a bare name is used whole.
    size_t separator = in.additionalProgram.find_last_of("\\/");
    return Before(separator == Text::npos ? in.additionalProgram : in.additionalProgram.substr(separator + 1), '.');
  }
  const Text& text = WizardText("Install", each.installText);
  size_t first = text.find_first_not_of(' ');
  // Trims spaces at both ends: " Help " gives first 1 and last 4, so the length is 4 - 1 + 1 = 4,
  // "Help". An empty or all-space text gives an empty name.
  return first == Text::npos ? Text() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The sink of WriteRecordFile: the INI layer, group by group.
const char* selectedGroup = nullptr;
void WriteToIni(const char* group, const Text& key, const Text& value) {
  // The group is compared by content and selected only on a change, so consecutive keys of one
  // group share one selection.
  if (!selectedGroup || std::strcmp(selectedGroup, group) != 0) {
    selectedGroup = group;
    IniSelectGroup(group);
  }
  IniWriteString(key, value);
}

}  // namespace

Text RecordProgLink(const Text& progLink, const Text& progExe) {
  return progLink.empty() ? Before(progExe, '.') : progLink;
}

void ComposeUninstallRecord(const RecordInput& in, RecordSink sink) {
  for (const SettingsKey& each : kSettingsKeys) sink("Settings", each.key, in.*each.field);
  // The flag is written as its decimal text.
  sink("Settings", "LoginAdmin", DecimalText(in.adminLoggedOn));
  for (const LanguageKey& each : kLanguageKeys) {
    sink("Language", each.key,
         each.group ? WizardText(each.group, each.text)
                    : WizardText("Requester", "RQ4_Msg") + "|" + WizardText("Requester", "RQ4_Msg2"));
  }
  for (const ShortcutKey& each : kShortcutKeys) {
    // Example: the folder "...\Foo\" and the key Help give "...\Foo\Help.lnk". An empty folder
    // leaves just the name with ".lnk".
    sink("StartMenu", each.key, in.startMenuFolder + ShortcutName(in, each) + ".lnk");
  }
  // The count comes first; the tasks are numbered from 1, and an empty list writes only the count.
  sink("UserTask", "Number", DecimalText(int64_t(in.taskUndoList.size())));
  for (size_t k = 0; k < in.taskUndoList.size(); ++k) {
    sink("UserTask", "Task" + DecimalText(int64_t(k + 1)), in.taskUndoList[k]);
  }
}

bool WriteRecordFile(const Text& path, const RecordInput& input, RecordSink written) {
  IniOpen(path);
  // selectedGroup survives from an earlier write. Without the reset, a first group equal to the
  // last one written before would not be selected in the new file.
  selectedGroup = nullptr;
  ComposeUninstallRecord(input, WriteToIni);
  // Only IniClose's result decides success.
  if (!IniClose()) return false;
  // Runs only after the file holds the keys. This pass composes every value again, and a null sink
  // skips it.
  if (written) ComposeUninstallRecord(input, written);
  return true;
}
