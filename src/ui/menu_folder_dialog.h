// The dialog in which the user picks the start-menu folder from a tree of
// the folders the start menu already has, over the wizard window.
#pragma once

#include "base/text.h"
#include "platform/gadgets.h"

// Gadget ids, also used by the tests that drive the dialog.
constexpr int kMenuFolderTreeId = 301;
constexpr int kMenuFolderApplyButtonId = 302;

// Shows the dialog over the wizard window, which is disabled meanwhile, with
// the folder that the start-menu field names (menuDirFieldText, relative to
// the Programs folder) selected, or its nearest existing parent. Returns the
// chosen folder relative to the Programs folder; the field's text when
// Apply was pressed without a selection (after an error message); empty
// when the dialog was closed or could not be opened.
Text RunMenuFolderDialog(platform::Window* wizard, const Text& menuDirFieldText);
