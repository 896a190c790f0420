/*
 * Runs the installer's wizard window from start to end. RunWizard builds the window, and Prepare
 * loads the licence and readme, runs the settings step, fills the fields and starts WhileOX.exe
 * when the package has it. RunEventLoop then hands each event of the wizard to a handler until
 * installer.leaveLoop is set or the quit event arrives. Page moves come from PageForward and
 * PageBack as PageChange values, which ApplyPageChange turns into shown and hidden gadgets. The
 * handlers share the window pointer and the document flags, and leave their outcome in
 * installer.cancelled, startProg and reboot.
 */
#include "startup/wizard.h"

#include "actions/helper_programs.h"
#include "actions/install_lines.h"
#include "actions/install_sequence.h"
#include "actions/installer_state.h"
#include "actions/settings_step.h"
#include "actions/wizard_install.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "startup/folder_fields.h"
#include "startup/page_flow.h"
#include "ui/document_view.h"
#include "ui/menu_folder_dialog.h"
#include "ui/wizard_texts.h"
#include "ui/wizard_window.h"

namespace {

// Set by RunWizard and cleared once the window is closed; every helper here uses it, so none may
// run outside RunWizard.
platform::Window* wizard = nullptr;
// Whether the licence and readme views got text; both flags go to PageForward and PageBack with
// each page move.
bool licencePresent = false;
bool readmePresent = false;
// Set once Install is pressed; from then on FocusDefaultButton picks Exit on every page.
bool installed = false;

// After stopping WhileOX.exe the installer pauses, so that the program is
// gone before anything goes on.
constexpr uint32_t kPauseAfterStop = 500;

// The gadgets each part of a page consists of.
struct PartGadget {
  PagePart part;
  int gadget;
};
// ApplyPageChange tests each part bit of a PageChange against this table, so a part missing here
// is never shown or hidden.
const PartGadget kPartGadgets[] = {
    {kWelcomePart, kWelcomePanel},   {kSidePicturePart, kSidePicture}, {kHeaderPart, kHeaderPanel},
    {kLicencePart, kLicencePanel},   {kSettingsPart, kSettingsPanel},  {kInfoPart, kInfoPanel},
    {kInstallPart, kInstallPanel},   {kBackPart, kBackButton},         {kNextPart, kNextButton},
    {kInstallButtonPart, kInstallButton}, {kCancelPart, kCancelButton},
};

void Show(int gadget, bool shown) { platform::ShowGadget(wizard, gadget, shown); }

// The licence or the readme: name.rtf when present, else name.txt.
bool LoadDocumentOf(const char* name, int view) {
  // name.rtf is tried before name.txt; a package that has only licence.txt loads that file, and
  // one with neither leaves the view empty.
  Text richText = SetupFilePath(Text(name) + ".rtf");
  Text plainText = SetupFilePath(Text(name) + ".txt");
  if (platform::FilePresent(richText)) {
    LoadDocument(wizard, view, richText);
  } else if (platform::FilePresent(plainText)) {
    LoadDocument(wizard, view, plainText);
  }
  // The result is whether the view holds text, not whether a file was found, so an empty file
  // counts as no document.
  return platform::GadgetHasText(wizard, view);
}

void ShowHeaderOf(int page) {
  // Any page other than 2 and 3 takes the Page04 texts.
  const char* group = page == 2 ? "Page02" : page == 3 ? "Page03" : "Page04";
  platform::SetGadgetText(wizard, kHeaderTitle, WizardText(group, "Titel"));
  platform::SetGadgetText(wizard, kHeaderText, WizardText(group, "Msg"));
}

// The button Enter presses on the page shown, which also takes the focus.
void FocusDefaultButton() {
  // After Install, Exit wins on every page; before it, page 5 gets Install and every other page
  // Next.
  int button = installed ? kExitButton : installer.currentPage == 5 ? kInstallButton : kNextButton;
  platform::SetDefaultButton(wizard, button);
  platform::FocusGadget(wizard, button);
}

void ApplyPageChange(const PageChange& change) {
  for (const PartGadget& each : kPartGadgets) {
    if (change.hide & each.part) Show(each.gadget, false);
  }
  // Hiding runs before showing, so a gadget named in both masks ends up shown.
  for (const PartGadget& each : kPartGadgets) {
    if (change.show & each.part) Show(each.gadget, true);
  }
  if (change.headerPage) ShowHeaderOf(change.headerPage);
  if (change.next == NextButtonState::kEnabled) platform::EnableGadget(wizard, kNextButton, true);
  // Next then mirrors the licence's Yes option; any other state leaves Next as it was.
  if (change.next == NextButtonState::kFollowsAcceptance) {
    platform::EnableGadget(wizard, kNextButton, platform::GadgetChecked(wizard, kAcceptYesOption));
  }
  // Recorded before the focus moves, because FocusDefaultButton reads it to pick Install on page
  // 5.
  installer.currentPage = change.page;
  FocusDefaultButton();
}

// The preparation before the first event: the documents, the settings and
// what they change on the pages, the pictures and WhileOX.exe.
void Prepare() {
  // The loop runs while leaveLoop is 0, so both flags are cleared before the first event.
  installer.leaveLoop = 0;
  installer.cancelled = 0;
  installer.currentPage = 1;
  licencePresent = LoadDocumentOf("licence", kLicenceView);
  // No is preselected, so Next stays off on the licence page until Yes is chosen.
  platform::SelectOption(wizard, kAcceptNoOption);
  readmePresent = LoadDocumentOf("readme", kInfoView);
  // The lines below read installer fields such as web, startMenu, progExe and reboot only after
  // this step has run.
  RunSettingsStep();
  if (installer.web.empty()) {
    Show(kHomepageLink, false);
  } else {
    platform::SetGadgetText(wizard, kHomepageLink, installer.web);
  }
  const bool exeProgram = IsExeProgram(installer.progExe);
  if (!installer.startMenu) {
    for (int gadget : {kMenuDirLabel, kMenuDirField, kMenuDirButton, kNoStartMenuBox}) Show(gadget, false);
  }
  // Starting the program at the end is kept only for an exe program and never when a reboot is
  // due.
  if (!exeProgram || installer.reboot) installer.startProg = 0;
  platform::SetGadgetText(wizard, kProgDirField, installer.defaultDir);
  platform::SetGadgetText(wizard, kMenuDirField, installer.menuDir);
  platform::SetGadgetChecked(wizard, kDesktopIconBox, installer.desktopIcon != 0);
  if (!exeProgram) Show(kDesktopIconBox, false);
  platform::SetGadgetText(wizard, kInstallStatus, WizardText("Install", "Msg0") + " " + installer.prgSize);
  CompleteWizardWindow(wizard, SetupFilePath("splash.bmp"), SetupFilePath("header.ico"));
  // Cleared first, so a package without WhileOX.exe leaves no handle from before.
  installer.whileProgram = 0;
  Text whileProgram = SetupFilePath("WhileOX.exe");
  if (platform::FilePresent(whileProgram)) {
    // The kept handle is what StopWhileProgram and CloseWizard later check and stop.
    installer.whileProgram = StartProgram(whileProgram, Text(), installer.setupFolder, kKeepHandle);
  }
}

// Cancel and Finish end WhileOX.exe when it still runs.
void StopWhileProgram() {
  // Already ended or never started: nothing to stop.
  if (!ProgramStillRunning(installer.whileProgram)) return;
  StopProgram(installer.whileProgram);
  ReleaseProgram(installer.whileProgram);
  platform::WaitMilliseconds(kPauseAfterStop);
}

// The window's close request: WhileOX.exe ends only when the package brings
// StartOX.exe, and the setup folder goes at once.
void CloseWizard() {
  // WhileOX.exe is stopped only when the package has StartOX.exe and the program still runs; the
  // setup folder is cleared in every case.
  if (platform::FilePresent(SetupFilePath("StartOX.exe")) && ProgramStillRunning(installer.whileProgram)) {
    StopProgram(installer.whileProgram);
    platform::WaitMilliseconds(kPauseAfterStop);
  }
  ClearSetupFolder();
  // Leaves the loop without setting cancelled.
  installer.leaveLoop = 1;
}

void ChooseInstallFolder() {
  Text chosen = platform::BrowseForFolder(wizard, WizardText("Requester", "RQ2_Titel"), installer.defaultDir);
  // An empty result leaves the field as it was.
  Text field = ProgDirFromBrowser(chosen, installer.defaultDirName);
  if (!field.empty()) platform::SetGadgetText(wizard, kProgDirField, field);
}

void ChooseMenuFolder() {
  Text chosen = RunMenuFolderDialog(wizard, platform::GadgetText(wizard, kMenuDirField));
  // An empty result, as from a closed dialog, leaves the field as it was.
  Text field = MenuDirFromDialog(chosen, installer.menuDir);
  if (!field.empty()) platform::SetGadgetText(wizard, kMenuDirField, field);
}

void Cancel() {
  StopWhileProgram();
  // A cancelled run neither starts the program nor reboots.
  installer.startProg = 0;
  installer.reboot = 0;
  installer.cancelled = 1;
  installer.leaveLoop = 1;
}

void Finish() {
  StopWhileProgram();
  // Whether the program starts follows the box on the last page; reboot is left unchanged.
  installer.startProg = platform::GadgetChecked(wizard, kRunProgBox);
  installer.leaveLoop = 1;
}

void Install() {
  // Set before the installation runs, so any later page change makes Exit the default button.
  installed = true;
  WizardInstall(wizard);
}

void OnGadget(int gadget) {
  switch (gadget) {
    case kProgDirButton: return ChooseInstallFolder();
    case kMenuDirButton: return ChooseMenuFolder();
    case kHomepageLink: return OpenWebPage(platform::GadgetText(wizard, kHomepageLink));
    // Each move builds a PageChange from the current page and the two document flags.
    case kNextButton: return ApplyPageChange(PageForward(installer.currentPage, licencePresent, readmePresent));
    case kBackButton: return ApplyPageChange(PageBack(installer.currentPage, licencePresent, readmePresent));
    case kCancelButton: return Cancel();
    case kInstallButton: return Install();
    case kExitButton: return Finish();
  }
}

void OnFocusLost(int gadget) {
  if (gadget == kProgDirField) {
    Text field = platform::GadgetText(wizard, kProgDirField);
    Text edited = ProgDirAfterEditing(field, installer.defaultDirName);
    // The field is written only when the editing rules change its text, so an unchanged field is
    // left alone.
    if (edited != field) platform::SetGadgetText(wizard, kProgDirField, edited);
  } else if (gadget == kMenuDirField) {
    Text field = platform::GadgetText(wizard, kMenuDirField);
    Text edited = MenuDirAfterEditing(field, installer.menuDir);
    if (edited != field) platform::SetGadgetText(wizard, kMenuDirField, edited);
  }
}

void OnOption(int gadget) {
  // Yes and No on the licence page switch Next on and off.
  if (gadget == kAcceptYesOption) platform::EnableGadget(wizard, kNextButton, true);
  if (gadget == kAcceptNoOption) platform::EnableGadget(wizard, kNextButton, false);
}

void OnCheck(int gadget) {
  if (gadget != kNoStartMenuBox) return;
  // Ticking the no-start-menu box disables the menu field and its button; unticking enables them
  // again.
  bool wanted = !platform::GadgetChecked(wizard, kNoStartMenuBox);
  platform::EnableGadget(wizard, kMenuDirField, wanted);
  platform::EnableGadget(wizard, kMenuDirButton, wanted);
}

void RunEventLoop() {
  // Ends when Cancel, Finish or CloseWizard sets leaveLoop, or on the quit event.
  while (!installer.leaveLoop) {
    platform::Event event = platform::WaitForEvent();
    if (event.kind == platform::EventKind::kQuit) break;
    // Events of other windows are dropped here.
    if (event.window != wizard) continue;
    switch (event.kind) {
      case platform::EventKind::kCloseRequest: CloseWizard(); break;
      case platform::EventKind::kGadgetPressed: OnGadget(event.gadget); break;
      case platform::EventKind::kFocusLost: OnFocusLost(event.gadget); break;
      case platform::EventKind::kOptionChosen: OnOption(event.gadget); break;
      case platform::EventKind::kCheckToggled: OnCheck(event.gadget); break;
      case platform::EventKind::kQuit: break;
    }
  }
}

}  // namespace

bool RunWizard() {
  // Without a window nothing is prepared and false goes back.
  wizard = BuildWizardWindow(installer.windowTitle);
  if (!wizard) return false;
  Prepare();
  // Prepare fills the window before it is shown.
  ShowWizardWindow(wizard);
  RunEventLoop();
  CloseWizardWindow(wizard);
  // Cleared so that no helper sees a closed window.
  wizard = nullptr;
  return true;
}
