#include "config/setup_keys.h"

#include "config/ini_file.h"
#include "startup/installer_state.h"

namespace {

Text WithoutOuterBlanks(const Text& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == Text::npos) return Text();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void ReadStartupSettings() {
  IniOpen(installer.setupIniPath);
  IniSelectGroup("Settings");
  installer.languageList = IniReadString("Language");
  installer.progExe = IniReadString("ProgExe");
  IniSelectGroup("Info");
  installer.title = IniReadString("Titel", "--- unkown ---");
  installer.version = IniReadString("Version");
  installer.guid = IniReadString("GUID");
  installer.prgSize = IniReadString("PrgSize");
  IniSelectGroup("Task");
  installer.mutexName = WithoutOuterBlanks(IniReadString("MutexString"));
  IniClose();
}
