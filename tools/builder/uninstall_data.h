// The half of "uninstall.dat" that the builder writes: a head naming the
// builder, the program's settings, and every file and folder that the
// installation puts below its folder. The installer adds its own half when
// it installs; the uninstaller reads both.
//
//   ; Ombrix builder 1.0                      three comment lines
//   ; The uninstall record of Sample Viewer
//   ; Written when the package was built
//   [Settings]
//   ProgName = Sample Viewer                  [Info] "Titel"
//   Version = 1.2                             [Info] "Version"
//   NoDelAll = 0                              1: the uninstaller offers no "delete all"
//   MutexString =                             [Task] "MutexString"
//   Script = 0                                1: the package has a script
//   [Files]
//   F0001 = viewer.ini                        relative, four digits from 0001
//   F0002 = data\wave.dat
//   [Dirs]
//   D0001 = data\sub\ (deeper folders before their parents)
//   D0002 = data\ (each with its backslash)
//
// ANSI, CR LF, every key written as the installer's INI layer writes it
// ("name = value"), so that its rewrite at installation changes nothing.
#pragma once

#include <vector>

#include "base/text.h"

constexpr char kBuilderName[] = "Ombrix builder";
constexpr char kBuilderVersion[] = "1.0";

// The uninstaller's own two files, which the builder adds to the program
// files and which the record does not list.
constexpr char kUninstallerName[] = "Uninstall.exe";
constexpr char kUninstallDataName[] = "uninstall.dat";

struct BuildRecord {
  Text title;
  Text version;
  bool noDelAll = false;
  Text mutexName;
  bool script = false;
  std::vector<Text> files;    // relative, backslashes
  std::vector<Text> folders;  // relative, each ending with a backslash, deepest first
};

// The lists of the record from the names of the program files as the pack
// holds them (folders end with a backslash): files in their order, folders
// deepest first and in name order within a depth. The uninstaller's own two files
// are left out.
void ListInstalledItems(const std::vector<Text>& memberNames, std::vector<Text>* files, std::vector<Text>* folders);

Text ComposeUninstallData(const BuildRecord& record);
