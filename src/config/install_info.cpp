/*
 * Each reader opens setup.ini, selects a group, reads keys and closes it again. Every read has a
 * default, so a missing file, group or key gives empty text, 0 or the given fallback. Nothing is
 * written, so IniClose leaves the file as it was.
 */
#include "base/decimal.h"
#include "config/ini_file.h"
#include "config/setup_keys.h"

StartMenuKeys ReadStartMenuKeys(const Text& setupIniPath) {
  StartMenuKeys read;
  IniOpen(setupIniPath);
  // Group and key names match the file's own spelling ("StartMenue", "Unistall"); only ASCII case
  // is ignored, so they must stay as written.
  IniSelectGroup("StartMenue");
  read.help = IniReadString("Help");
  read.url = IniReadString("URL");
  read.exe = IniReadString("Exe");
  read.uninstall = IniReadNumber("Unistall", 0);
  IniClose();
  return read;
}

std::vector<Text> ReadTaskLines(const Text& setupIniPath) {
  std::vector<Text> lines;
  IniOpen(setupIniPath);
  IniSelectGroup("UserTask");
  // The int16_t cast keeps the low 16 bits: 70000 becomes 4464, and 40000 turns negative, so no
  // task is read.
  const int32_t count = int16_t(IniReadNumber("Number", 0));
  for (int32_t i = 1; i <= count; ++i) {
    Text line = IniReadString("Task" + DecimalText(i));
    // Missing or empty TaskN keys are skipped, so the result may hold fewer lines than Number.
    if (!line.empty()) lines.push_back(line);
  }
  IniClose();
  return lines;
}

InstallInfo ReadInstallInfo(const Text& setupIniPath, const Text& title) {
  InstallInfo read;
  IniOpen(setupIniPath);
  IniSelectGroup("Info");
  read.releaseDate = IniReadString("Date");
  read.author = IniReadString("Author");
  read.email = IniReadString("EMail");
  IniSelectGroup("StartMenue");
  // Both groups are read within one open file; ProgLink falls back to the title.
  read.progLink = IniReadString("ProgLink", title);
  IniClose();
  return read;
}
