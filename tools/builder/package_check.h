// The check of a package before anything is built, and what the build
// takes from it: which files at the top are setup files, the program
// files, and the settings of the uninstall record.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "builder/check_report.h"
#include "builder/package_listing.h"
#include "builder/uninstall_data.h"

struct PackagePlan {
  std::vector<PackageItem> setupFiles;    // the setup files the package names, by name
  std::vector<PackageItem> programFiles;  // the tree under "program/"
  BuildRecord record;                     // the settings; the lists come with the uninstaller's files
  // The newest last-write time of "setup.ini" and the program files: the
  // time of the members the builder makes itself, so that the same package
  // always gives the same bytes.
  uint64_t newestTime = 0;
};

// Checks the listed package and reports every problem. The setup files are
// "setup.ini", the language files of [Settings] "Language", the script file,
// the files that tasks copy from the setup folder, and the optional files
// the installer looks for by name (licence and readme, "splash.bmp",
// "header.ico", the helper programs); everything else at the top is left
// out with a warning. The plan is complete only when the report has no
// errors.
PackagePlan CheckPackage(const PackageListing& listing, CheckReport* report);

// The optional setup files that the installer looks for by name.
const std::vector<Text>& OptionalSetupFileNames();
