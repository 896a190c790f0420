// The groups and keys that the installer reads, to tell a misspelled name
// ("Title" for "Titel") from a right one. The installer's own spellings are
// kept, misspellings included: "Titel", "StartMenue", "Unistall".
#pragma once

#include <vector>

#include "base/text.h"
#include "builder/check_report.h"
#include "builder/ini_source.h"

struct KnownGroup {
  Text name;
  std::vector<Text> keys;
  bool numberedTasks = false;  // also "Task" followed by digits
};

// Every group and key of "setup.ini", and "NoDelAll" in [Settings], which
// only the builder reads (it goes into "uninstall.dat").
const std::vector<KnownGroup>& SetupIniNames();

// The groups and keys of a language file: those of the wizard texts.
std::vector<KnownGroup> LanguageFileNames();

// Warnings for the lines of the file that the installer never reads: keys
// before the first group, unknown groups and keys (with the nearest known
// name when one is close), and groups and keys that repeat an earlier one.
void CheckIniNames(const IniSource& source, const std::vector<KnownGroup>& known, CheckReport* report);

// The known name closest to the given one in spelling (at most two letters
// added, dropped or changed, case aside), or empty.
Text NearestName(const Text& name, const std::vector<Text>& candidates);
