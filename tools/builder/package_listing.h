// What a package folder holds: the files at its top ("setup.ini", the
// language files, the other setup files, and whatever else lies there) and
// the tree under "program/", named as packs name them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "builder/check_report.h"

// The folder of the program files inside a package.
constexpr char kProgramFolderName[] = "program";

struct PackageItem {
  Text name;        // in the ANSI code page, relative, backslashes; folders end with one
  Text sourcePath;  // where the bytes are
  Text shownPath;   // for messages, as the user's system writes it
  bool isFolder = false;
  int64_t size = 0;
  uint64_t lastWriteTime = 0;  // FILETIME
};

struct PackageListing {
  Text folder;                     // as the user gave it
  std::vector<PackageItem> top;    // beside "program/", in name order (NameOrderBefore)
  bool hasProgramFolder = false;
  Text programShownPath;
  std::vector<PackageItem> program;  // under "program/": each folder before its contents, siblings in name order
};

// The package folder + a relative name, as messages show it.
Text ShownPath(const Text& folder, const Text& relativeName);

// Lists the package. A name that the ANSI code page (Windows-1252) cannot
// express is reported as an error and left out, with what a folder of such
// a name holds. False, with an error, when the folder cannot be listed.
bool ListPackage(const Text& folder, PackageListing* listing, CheckReport* report);
