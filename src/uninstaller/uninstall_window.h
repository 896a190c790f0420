// The uninstaller's window, in the installer's style: a white header with
// what is about to happen and the program's icon, a panel with the
// program's name and version and the "DelAll" option, an etched line and
// OK and Cancel. After the removal the panel tells how it went, and
// "Ready" ends the run. Its layout is one const table.
#pragma once

#include "base/text.h"
#include "platform/gadgets.h"
#include "uninstaller/removal_record.h"

// Gadget ids, fixed for the tests that drive the window:
//   711 header text ("UninstInfo")     712 header hint ("Msg")
//   714 program name ("ProgName")      715 version ("Version" + version)
//   716 "DelAll" check box             717 result ("Status" or "Error")
//   718 list of what was skipped or could not be removed
//   720 OK                             721 Cancel
//   722 "Ready", in Cancel's place once the removal is done
enum UninstallGadget : int {
  kUninstallHeaderPanel = 710,
  kUninstallHeaderTitle,
  kUninstallHeaderText,
  kUninstallHeaderIcon,
  kUninstallProgramName,
  kUninstallVersion,
  kUninstallDeleteAllBox,
  kUninstallResult,
  kUninstallProblemList,
  kUninstallBodyPanel,
  kUninstallOkButton,
  kUninstallCancelButton,
  kUninstallReadyButton,
  kUninstallSeparator,
};

// Opens the window hidden with the record's texts; the "DelAll" option
// only when offered. Null when it cannot be opened.
platform::Window* OpenUninstallWindow(const RemovalRecord& record, bool offerDeleteAll);

// After the removal: the result and the problems in the panel; the option,
// OK and Cancel give way to "Ready".
void ShowRemovalResult(platform::Window* window, const RemovalRecord& record, const TextList& problems);
