#include "config/ini_file.h"
#include "config/setup_keys.h"

StartMenuKeys ReadStartMenuKeys(const Text& setupIniPath) {
  StartMenuKeys read;
  IniOpen(setupIniPath);
  IniSelectGroup("StartMenue");
  read.help = IniReadString("Help");
  read.url = IniReadString("URL");
  read.exe = IniReadString("Exe");
  read.uninstall = IniReadNumber("Unistall", 0);
  IniClose();
  return read;
}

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
