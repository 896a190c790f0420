#include "config/ini_file.h"
#include "config/setup_keys.h"

InstallInfo ReadInstallInfo(const Text& setupIniPath, const Text& title) {
  InstallInfo read;
  IniOpen(setupIniPath);
  IniSelectGroup("Info");
  read.releaseDate = IniReadString("Date");
  read.author = IniReadString("Author");
  read.email = IniReadString("EMail");
  IniSelectGroup("StartMenue");
  read.progLink = IniReadString("ProgLink", title);
  IniClose();
  return read;
}
