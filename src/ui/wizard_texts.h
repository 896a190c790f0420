// The wizard texts: every text the installer shows (captions, labels,
// buttons, message boxes, shortcut names) and the texts handed to the
// uninstaller, by group and key as they stand in a language file, each with
// an English default built in. They are loaded once, before any window opens.
#pragma once

#include "base/text.h"

// The program's title and version, which some defaults carry ("Close
// Program '$Titel' first!"). Until set: "--- unkown ---" and no version.
void SetWizardTextsProgram(const Text& title, const Text& version);

// Fills the table from the language file at path (setup folder + chosen
// name). Never fails: a path that cannot be opened (also the bare setup
// folder) leaves every entry at its default. Defaults that carry the
// program's title or version are composed at this moment.
void LoadWizardTexts(const Text& path);

// Replaces one text, as a language file would give it ("LoginAdmin",
// "User"); every other text keeps its default or loaded value. Unknown
// pairs change nothing. For a program that takes its texts from elsewhere
// (the uninstaller's record).
void SetWizardText(const char* group, const char* key, const Text& text);

// Back to the state before any load: lookups give the defaults again, with
// the unknown title.
void ResetWizardTexts();

// The text for a group and key as a language file names them ("Requester",
// "RQ6_Msg"), compared exactly. Before LoadWizardTexts it is the default,
// composed from the current title and version. Unknown pairs give an empty
// text.
const Text& WizardText(const char* group, const char* key);

// The whole table in its order, for the uninstall record. Indexes outside
// 0 .. WizardTextCount() - 1 give "" and an empty text.
int WizardTextCount();
const char* WizardTextGroup(int index);
const char* WizardTextKey(int index);
const Text& WizardTextValue(int index);
