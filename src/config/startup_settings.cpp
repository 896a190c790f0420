/*
 * Fills StartupSettings from setup.ini in one open-read-close session; each IniSelectGroup picks
 * the group that the reads after it come from.
 */
#include "base/text_rules.h"
#include "config/ini_file.h"
#include "config/setup_keys.h"

StartupSettings ReadStartupSettings(const Text& setupIniPath) {
  StartupSettings read;
  IniOpen(setupIniPath);
  IniSelectGroup("Settings");
  read.languageList = IniReadString("Language");
  read.progExe = IniReadString("ProgExe");
  IniSelectGroup("Info");
  // A missing key gives kUnknownTitle instead of empty.
  read.title = IniReadString("Titel", kUnknownTitle);
  read.version = IniReadString("Version");
  read.guid = IniReadString("GUID");
  read.prgSize = IniReadString("PrgSize");
  IniSelectGroup("Task");
  read.mutexName = WithoutOuterBlanks(IniReadString("MutexString"));
  IniClose();
  return read;
}
