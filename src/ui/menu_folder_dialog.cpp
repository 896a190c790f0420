#include "ui/menu_folder_dialog.h"

#include <iterator>

#include "config/folders.h"
#include "platform/message_box.h"
#include "ui/menu_folder_list.h"
#include "ui/wizard_texts.h"

namespace {

// The shell's folder codes of the user's and the all-users Programs menu.
constexpr int32_t kUserProgramsFolder = 2;
constexpr int32_t kCommonProgramsFolder = 23;

const platform::GadgetSpec kDialogGadgets[] = {
    {kMenuFolderTreeId, platform::GadgetKind::kTreeView, 0, 10, 10, 200, 260},
    {kMenuFolderApplyButtonId, platform::GadgetKind::kButton, 0, 75, 276, 70, 20},
};

Text DialogGadgetText(int id) { return id == kMenuFolderApplyButtonId ? WizardText("Buttons", "Apply") : Text(); }

// Creates the hidden dialog over the wizard window; null when it or one of
// its gadgets cannot be made.
platform::Window* OpenMenuFolderDialog(platform::Window* wizard) {
  platform::Window* dialog = platform::OpenOwnedGadgetWindow(wizard, " " + WizardText("Requester", "RQ3_Titel"), 220,
                                                             300, platform::kSystemMenu | platform::kStartHidden);
  if (!dialog) return nullptr;
  if (!platform::AddGadgets(dialog, kDialogGadgets, int(std::size(kDialogGadgets)), DialogGadgetText)) {
    platform::CloseGadgetWindow(dialog);
    return nullptr;
  }
  return dialog;
}

// Puts the start menu's folders into the tree, one node per folder in list
// order, and returns the nodes for the lookups by index.
MenuFolderNodes FillFolderTree(platform::Window* dialog) {
  MenuFolderNodes nodes = MenuFolderTreeNodes(
      GatherMenuFolders(SpecialFolder(kUserProgramsFolder), SpecialFolder(kCommonProgramsFolder)));
  for (const MenuFolderNode& node : nodes) platform::AddTreeNode(dialog, kMenuFolderTreeId, node.text, node.depth);
  return nodes;
}

// What a press of Apply gives: the selected folder; without one, the
// field's text, after telling the user that no folder was chosen.
Text AppliedFolder(platform::Window* dialog, const MenuFolderNodes& nodes, const Text& menuDirFieldText) {
  Text chosen = SelectedMenuFolderPath(nodes, platform::SelectedTreeNode(dialog, kMenuFolderTreeId));
  if (!chosen.empty()) return chosen;
  platform::ShowMessageBox(" " + WizardText("Requester", "RQ1_Titel"), WizardText("Requester", "RQ1_Msg"),
                           platform::kErrorBox);
  return menuDirFieldText;
}

}  // namespace

Text RunMenuFolderDialog(platform::Window* wizard, const Text& menuDirFieldText) {
  platform::Window* dialog = OpenMenuFolderDialog(wizard);
  if (!dialog) return Text();
  platform::ShowGadgetWindow(dialog);
  platform::EnableGadgetWindow(wizard, false);
  MenuFolderNodes nodes = FillFolderTree(dialog);
  platform::FocusGadget(dialog, kMenuFolderTreeId);
  platform::SelectTreeNode(dialog, kMenuFolderTreeId, FindMenuFolderNode(nodes, menuDirFieldText));
  Text result;
  for (;;) {
    platform::Event event = platform::WaitForEvent();
    if (event.kind == platform::EventKind::kQuit) break;
    if (event.window != dialog) continue;  // the wizard's events are dropped
    if (event.kind == platform::EventKind::kCloseRequest) break;
    if (event.kind == platform::EventKind::kGadgetPressed && event.gadget == kMenuFolderApplyButtonId) {
      result = AppliedFolder(dialog, nodes, menuDirFieldText);
      break;
    }
  }
  // Enabled before the dialog goes, so that the wizard becomes the active
  // window again.
  platform::EnableGadgetWindow(wizard, true);
  platform::CloseGadgetWindow(dialog);
  return result;
}
