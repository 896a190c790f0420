// The uninstaller's decisions before it removes anything: whether the
// record may be acted on, and what the user is offered. No system calls.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "uninstaller/removal_record.h"

// Why a run removes nothing.
enum class RunStop : uint8_t {
  kNone,            // go on
  kNoRecord,        // no "uninstall.dat" beside the uninstaller, or none that can be read
  kOtherFolder,     // the record's "ProgDir" names another folder than the uninstaller's
  kProgramRunning,  // the program's mutex is held (quiet: no one to wait for)
};

// Whether a run with this record in the uninstaller's own folder may go
// on. progDirLong is the record's "ProgDir" in its long form; an empty one
// (a record without the installer's half) stands for the own folder.
RunStop CheckRecord(const RemovalRecord& record, const Text& progDirLong, const Text& ownFolder);

// The "DelAll" option is offered unless the package forbids it
// ("NoDelAll" = 1) or the folder may not be emptied (see MayEmptyFolder).
bool OffersDeleteAll(const RemovalRecord& record, const Text& installFolder, const TextList& systemFolders);

// The log-in is offered when the installation needed an administrator's
// log-on ("LoginAdmin" = 1) and the user is none; never in a quiet run.
bool OffersLogIn(const RemovalRecord& record, bool quiet, bool isAdministrator);

// The exit code of a removal that ran: 0 without problems, else 1.
int ExitCodeAfterRemoval(int problems);
