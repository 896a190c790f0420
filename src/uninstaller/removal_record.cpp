/*
 * Reads the uninstall record through the INI layer, which keeps one open file and one selected
 * group as shared state. ReadRemovalRecord opens the file, then reads [Settings], [Language],
 * [StartMenu], [Files], [Dirs] and [UserTask] in turn, and closes it; each reader selects its own
 * group before it reads. The program's name goes to the wizard texts before [Language] is read, so
 * that the English defaults name it. A table ties each [Language] key to a member of
 * UninstallerTexts, so a new text takes one row.
 */
#include "uninstaller/removal_record.h"

#include <cstdint>

#include "base/decimal.h"
#include "base/text_rules.h"
#include "config/ini_file.h"
#include "ui/wizard_texts.h"

namespace {

// [Language] keys, the field each fills, and the installer's text whose
// English default stands in for a missing key; no group: the
// close-the-program warning's two lines joined by "|".
struct LanguageKey {
  const char* key;
  // A pointer to member: ReadTexts assigns through it with `texts->*each.field`, so one loop fills
  // every field.
  Text UninstallerTexts::*field;
  // Null here makes ReadTexts build the fallback from the two close-the-program lines.
  const char* group;
  const char* text;
};
const LanguageKey kLanguageKeys[] = {
    {"Titel", &UninstallerTexts::title, "Uninstaller", "Titel"},
    {"Msg", &UninstallerTexts::message, "Uninstaller", "Msg"},
    {"Version", &UninstallerTexts::versionLabel, "Uninstaller", "Version"},
    {"UninstInfo", &UninstallerTexts::info, "Uninstaller", "UninstInfo"},
    {"DelAll", &UninstallerTexts::deleteAll, "Uninstaller", "DelAll"},
    {"Error", &UninstallerTexts::error, "Uninstaller", "Error"},
    {"Mutex", &UninstallerTexts::mutex, nullptr, nullptr},
    {"Status", &UninstallerTexts::status, "Uninstaller", "Status"},
    {"Logon", &UninstallerTexts::logon, "LoginAdmin", "Window"},
    {"User", &UninstallerTexts::user, "LoginAdmin", "User"},
    {"Password", &UninstallerTexts::password, "LoginAdmin", "Password"},
    {"RQ_Titel", &UninstallerTexts::loginFailedTitle, "Requester", "RQ7_Titel"},
    {"RQ_Msg", &UninstallerTexts::loginFailed, "Requester", "RQ7_Msg"},
    {"OK", &UninstallerTexts::ok, "Uninstaller", "OK"},
    {"Cancel", &UninstallerTexts::cancel, "Uninstaller", "Cancel"},
    {"Ready", &UninstallerTexts::ready, "Uninstaller", "Ready"},
    {"Login", &UninstallerTexts::login, "Buttons", "Login"},
};

// The installer's count of task lines is a signed 16-bit number.
constexpr int32_t kMostUndoLines = 32767;

// Both flags are true only for exactly 1: a value of 2 or -1 reads as false.
void ReadSettings(RemovalRecord* record) {
  IniSelectGroup("Settings");
  record->progName = IniReadString("ProgName");
  record->version = IniReadString("Version");
  record->noDeleteAll = IniReadNumber("NoDelAll", 0) == 1;
  record->mutexName = WithoutOuterBlanks(IniReadString("MutexString"));
  record->progDir = IniReadString("ProgDir");
  record->progExe = IniReadString("ProgExe");
  record->guid = IniReadString("GUID");
  record->progLink = IniReadString("ProgLink");
  record->startMenu = IniReadString("StartMenu");
  record->desktopIcon = IniReadString("DesktopIcon");
  record->loginAdmin = IniReadNumber("LoginAdmin", 0) == 1;
}

// The defaults carry the program's title ("Close Program '...' first!").
void ReadTexts(UninstallerTexts* texts) {
  IniSelectGroup("Language");
  for (const LanguageKey& each : kLanguageKeys) {
    // The fallback is built before the key is read, because IniReadString takes it as the value
    // for a missing key.
    Text fallback = each.group ? WizardText(each.group, each.text)
                               : WizardText("Requester", "RQ4_Msg") + "|" + WizardText("Requester", "RQ4_Msg2");
    texts->*each.field = IniReadString(each.key, fallback);
  }
}

TextList GroupValues(const char* group) {
  TextList values;
  // A group the file lacks gives an empty list, and no key is read.
  if (!IniSelectGroup(group)) return values;
  // Only the values are kept, in the order IniReadKeyNames gives the keys; the key names are
  // dropped, and repeated values stay.
  for (const Text& key : IniReadKeyNames()) values.push_back(IniReadString(key));
  return values;
}

TextList UndoLines() {
  TextList lines;
  IniSelectGroup("UserTask");
  int32_t count = IniReadNumber("Number", 0);
  // A larger count is cut down: Number=40000 reads Task1 to Task32767. A negative count reads
  // nothing.
  if (count > kMostUndoLines) count = kMostUndoLines;
  for (int32_t k = 1; k <= count; ++k) {
    Text line = IniReadString("Task" + DecimalText(k));
    // A gap does not end the reading: when Task2 is missing or empty, Task3 is still read.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

RemovalRecord ReadRemovalRecord(const Text& path) {
  RemovalRecord record;
  // Even when the open fails, the readers below still run, so the texts get their defaults.
  record.read = IniOpen(path);
  ReadSettings(&record);
  // Else the defaults name the unknown program.
  if (!record.progName.empty()) SetWizardTextsProgram(record.progName, record.version);
  ReadTexts(&record.texts);
  record.startMenuLinks = GroupValues("StartMenu");
  record.files = GroupValues("Files");
  record.dirs = GroupValues("Dirs");
  record.undoLines = UndoLines();
  IniClose();
  return record;
}
