#include "ui/wizard_texts.h"

#include <cstring>

#include "config/ini_file.h"
#include "config/setup_keys.h"

namespace {

// Marks in a default where the program's title and version go, written
// "\1" and "\2" in the table below; no default has either byte otherwise.
constexpr char kTitle = '\1';
constexpr char kVersion = '\2';

struct Entry {
  const char* group;
  const char* key;
  const char* fallback;  // the English default, with kTitle and kVersion marks
  bool barBreaksLine;    // a "|" in the text becomes a line feed
};

// The order is the order of loading and of the uninstall record.
const Entry kEntries[] = {
    {"Install", "Msg0", "Required disk space:", false},
    {"Install", "Msg1", "Copy Program Files", false},
    {"Install", "Msg2", "Create Desktop Icon", false},
    {"Install", "Msg3", "Create Startmenu Shortcuts", false},
    {"Install", "Msg5", "Create Uninstaller Entry", false},
    {"Install", "Msg6", "Create additional Links", false},
    {"Install", "Ready", "Completed", false},
    {"Install", "Help", "Help", false},
    {"Install", "Homepage", "Homepage", false},
    {"Install", "Uninstall", "Uninstall", false},

    {"Page01", "Titel", "Welcome to the installation of|'\1'", true},
    {"Page01", "Msg1", "Ombrix will now install '\1' version \2 on your computer.", false},
    {"Page01", "Msg2", "Click 'Next' to continue installation.", false},
    {"Page01", "Msg3", "Please close all other applications before continuing.", false},
    // The welcome page's copyright line; a package's language file may give
    // one, there is none by default.
    {"Page01", "CopyRight", "", false},

    {"Page02", "Titel", "Licence Agreement", false},
    {"Page02", "Msg", "Please read the following information before continuing.", false},
    {"Page02", "AcceptYes", "I accept the agreement", false},
    {"Page02", "AcceptNo", "I do not accept the agreement", false},

    {"Page03", "Titel", "Setup Settings", false},
    {"Page03", "Msg", "Installation Directory, StartMenu Folder and Desktop Icon", false},
    {"Page03", "ProgDir", "Install program in this directory:", false},
    {"Page03", "MenuDir", "StartMenu folder for Program Shortcuts:", false},
    {"Page03", "NoStartMenu", "Create no startmenu entry.", false},
    {"Page03", "DesktopIcon", "Create a desktop icon", false},

    {"Page04", "Titel", "Information", false},
    {"Page04", "Msg", "A short description of the program", false},

    {"Page05", "Titel1", "Installation of|'\1'", true},
    {"Page05", "Msg", "Click 'Install' to start installation!", false},
    {"Page05", "Install", "Install Program '\1'", false},
    {"Page05", "RunProg", "Start program after closing Ombrix.", false},
    {"Page05", "Ready", "Installation completed", false},

    {"Requester", "RQ1_Titel", "Select Start Menu Folder", false},
    {"Requester", "RQ1_Msg", "No valid start menu folder.", false},
    {"Requester", "RQ2_Titel", "Please select a directory", false},
    {"Requester", "RQ3_Titel", "Select Directory", false},
    {"Requester", "RQ4_Titel", "Ombrix - Warning", false},
    {"Requester", "RQ4_Msg", "Close Program '\1' first!", false},
    {"Requester", "RQ4_Msg2", "Then press OK!", false},
    {"Requester", "RQ5_Titel", "Associate File Extension", false},
    {"Requester", "RQ5_Msg", "Associate File Extension '$Extension' with the program?", false},
    {"Requester", "RQ6_Titel", "Error - Copy File", false},
    {"Requester", "RQ6_Msg", "Copying file(s) failed.", false},
    {"Requester", "RQ7_Titel", "Error - Login", false},
    {"Requester", "RQ7_Msg", "Login failed.", false},

    {"FileVersion", "Window", "Copy File", false},
    {"FileVersion", "FrameOld", "Current File Version", false},
    {"FileVersion", "FrameNew", "New File Version", false},
    {"FileVersion", "Msg", "Replace the current file with this file version?", false},
    {"FileVersion", "Version", "Version:", false},
    {"FileVersion", "Lang", "Language:", false},
    {"FileVersion", "Desc", "Description:", false},
    {"FileVersion", "NotAvailable", "--- not available ---", false},

    {"LoginAdmin", "Window", "Login as administrator", false},
    {"LoginAdmin", "User", "Username:", false},
    {"LoginAdmin", "Password", "Password:", false},

    {"Buttons", "Login", "Login", false},
    {"Buttons", "Next", "Next", false},
    {"Buttons", "Back", "Back", false},
    {"Buttons", "Apply", "Apply", false},
    {"Buttons", "Cancel", "Cancel", false},
    {"Buttons", "Change", "Change", false},
    {"Buttons", "Install", "Install", false},
    {"Buttons", "Finish", "Exit", false},
    {"Buttons", "Yes", "Yes", false},
    {"Buttons", "No", "No", false},

    {"Uninstaller", "Titel", "uninstall Program", false},
    {"Uninstaller", "Msg", "Program files And registry entries will be removed.", false},
    {"Uninstaller", "Version", "Version", false},
    {"Uninstaller", "UninstInfo", "Remove the following Program from your computer:", false},
    {"Uninstaller", "DelAll", "Delete all(!) files in the directory (including user files).", false},
    {"Uninstaller", "Error", "Uninstalling Program Not possible.", false},
    {"Uninstaller", "Status", "Uninstalling completed.", false},
    {"Uninstaller", "OK", "OK", false},
    {"Uninstaller", "Cancel", "Cancel", false},
    {"Uninstaller", "Ready", "Ready", false},
};

constexpr int kCount = int(sizeof kEntries / sizeof kEntries[0]);

Text values[kCount];
bool loaded = false;
Text programTitle = kUnknownTitle;
Text programVersion;

// Unknown lookups and indexes get this one, which nobody changes.
const Text emptyText;

bool InRange(int index) { return index >= 0 && index < kCount; }

// The default with the current title and version put in at their marks.
Text ComposeDefault(const Entry& entry) {
  Text text;
  for (const char* c = entry.fallback; *c; ++c) {
    if (*c == kTitle) {
      text += programTitle;
    } else if (*c == kVersion) {
      text += programVersion;
    } else {
      text += *c;
    }
  }
  return text;
}

// A bar in the welcome title and the install title becomes a line break.
void ApplyBarRule(const Entry& entry, Text* text) {
  if (!entry.barBreaksLine) return;
  for (char& c : *text) {
    if (c == '|') c = '\n';
  }
}

// The default as it shows when no language file has the key.
Text DefaultText(const Entry& entry) {
  Text text = ComposeDefault(entry);
  ApplyBarRule(entry, &text);
  return text;
}

// Reads every entry from the open language file, group by group in table
// order, keeping the default for what the file lacks.
void ReadEntries() {
  const char* selected = nullptr;
  for (int i = 0; i < kCount; ++i) {
    const Entry& entry = kEntries[i];
    if (!selected || std::strcmp(selected, entry.group) != 0) {
      // A missing group selects nothing; its reads then give the defaults.
      IniSelectGroup(entry.group);
      selected = entry.group;
    }
    values[i] = IniReadString(entry.key, ComposeDefault(entry));
    ApplyBarRule(entry, &values[i]);
  }
}

}  // namespace

void LoadWizardTexts(const Text& path) {
  // A file that cannot be opened reads as one without any group.
  IniOpen(path);
  ReadEntries();
  IniClose();
  loaded = true;
}

void SetWizardText(const char* group, const char* key, const Text& text) {
  if (!loaded) {
    for (int i = 0; i < kCount; ++i) values[i] = DefaultText(kEntries[i]);
    loaded = true;
  }
  for (int i = 0; i < kCount; ++i) {
    if (std::strcmp(kEntries[i].group, group) == 0 && std::strcmp(kEntries[i].key, key) == 0) values[i] = text;
  }
}

void SetWizardTextsProgram(const Text& title, const Text& version) {
  programTitle = title;
  programVersion = version;
}

void ResetWizardTexts() {
  for (Text& value : values) value.clear();
  loaded = false;
  SetWizardTextsProgram(kUnknownTitle, Text());
}

int WizardTextCount() { return kCount; }

const char* WizardTextGroup(int index) { return InRange(index) ? kEntries[index].group : ""; }

const char* WizardTextKey(int index) { return InRange(index) ? kEntries[index].key : ""; }

const Text& WizardTextValue(int index) {
  if (!InRange(index)) return emptyText;
  // Before loading, the default follows the title and version of the moment.
  if (!loaded) values[index] = DefaultText(kEntries[index]);
  return values[index];
}

const Text& WizardText(const char* group, const char* key) {
  for (int i = 0; i < kCount; ++i) {
    if (std::strcmp(kEntries[i].group, group) == 0 && std::strcmp(kEntries[i].key, key) == 0) {
      return WizardTextValue(i);
    }
  }
  return emptyText;
}
