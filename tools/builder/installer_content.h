// What goes into an installer, from a checked package: the setup files,
// and the program files with the uninstaller and the builder's half of
// "uninstall.dat" among them in name order.
#pragma once

#include "base/text.h"
#include "builder/installer_writer.h"
#include "builder/package_check.h"

// The member of a package file: its name and bytes, its last-write time as
// both times, stored raw when it is a pack itself (*.pck).
InstallerMember MemberOf(const PackageItem& item);

// The installer's content: the plan's setup files and program files, the
// uninstaller (with its file's time) and the record of the program files,
// whose time is the plan's newest.
InstallerContent ComposeContent(const PackagePlan& plan, const Text& stub, const Text& uninstaller);
