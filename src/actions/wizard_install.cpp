#include "actions/wizard_install.h"

#include "actions/install_lines.h"
#include "actions/install_steps.h"
#include "actions/installer_state.h"
#include "actions/program_files.h"
#include "base/path_text.h"
#include "config/setup_keys.h"
#include "pack/extraction.h"
#include "platform/runtime.h"
#include "ui/wizard_texts.h"
#include "ui/wizard_window.h"

namespace {

// The window whose progress bar follows the program files.
platform::Window* progressWindow = nullptr;
int64_t progressMaximum = 0;

void SetProgressMaximum(int64_t maximum) { progressMaximum = maximum; }

// Moves the bar after each program file, and lets the window repaint while
// the user's clicks are thrown away.
void ShowProgress(int64_t value) {
  int percent = 100;
  if (progressMaximum > 0 && value < progressMaximum) {
    // Both scaled down until the whole fits 25 bits: a percentage needs no
    // more, and the product by 100 then stays within 32 bits.
    uint64_t done = uint64_t(value > 0 ? value : 0), whole = uint64_t(progressMaximum);
    while (whole >= (1u << 25)) {
      done >>= 1;
      whole >>= 1;
    }
    percent = int(uint32_t(done) * 100 / uint32_t(whole));
  }
  platform::SetProgress(progressWindow, kInstallProgress, percent > 100 ? 100 : percent);
  platform::DrainEvents();
}

void SetStatus(platform::Window* wizard, const Text& text) { platform::SetGadgetText(wizard, kInstallStatus, text); }

void AddStep(platform::Window* wizard, const Text& line) { platform::AddListItem(wizard, kStepList, line); }

// The install page as the installation begins: the hint and the buttons
// that could start it again go, the status and the step list show.
void BeginInstallPage(platform::Window* wizard) {
  platform::ShowGadget(wizard, kInstallHint, false);
  platform::ShowGadget(wizard, kInstallStatus, true);
  platform::ShowGadget(wizard, kStepList, true);
  platform::ShowGadget(wizard, kBackButton, false);
  platform::ShowGadget(wizard, kInstallButton, false);
  platform::SetGadgetChecked(wizard, kRunProgBox, false);
  SetStatus(wizard, StepRunning(WizardText("Page05", "Install")));
  platform::DrainEvents();
}

// The installation folder, as the field holds it, also handed to every
// program the installer starts as "InstallDir".
void TakeInstallFolder(platform::Window* wizard) {
  installer.installDir = WithTrailingBackslash(platform::GadgetText(wizard, kProgDirField));
  platform::SetEnvironmentValue("InstallDir", installer.installDir);
}

// The title, author and copy lines at the head of the step list.
void ShowHeaderLines(platform::Window* wizard, const InstallInfo& info) {
  installer.releaseDate = info.releaseDate;
  installer.author = info.author;
  installer.email = info.email;
  installer.infoLine = TitleLine(installer.title, installer.version, installer.releaseDate);
  AddStep(wizard, installer.infoLine);
  installer.infoLine = AuthorLine(installer.author, installer.email);
  AddStep(wizard, installer.infoLine);
  AddStep(wizard, Text());
}

// The program files, with the progress bar moving per file.
void CopyProgramFiles(platform::Window* wizard) {
  const Text step = WizardText("Install", "Msg1");
  const int line = platform::ListItemCount(wizard, kStepList);
  AddStep(wizard, StepRunning(step));
  platform::DrainEvents();
  platform::ShowGadget(wizard, kInstallProgress, true);
  progressWindow = wizard;
  ExtractionHooks hooks = CurrentExtractionHooks();
  hooks.setProgressMaximum = SetProgressMaximum;
  hooks.showProgress = ShowProgress;
  SetExtractionHooks(hooks);
  InstallProgramFiles(true);
  platform::ReplaceListItem(wizard, kStepList, line, StepDone(step, WizardText("Install", "Ready")));
  AddStep(wizard, Text());
  platform::DrainEvents();
}

// The install page as the installation has ended: the Ready text, the
// choice to start the program (for programs that can be started), and
// Finish in place of Cancel.
void FinishInstallPage(platform::Window* wizard) {
  platform::ShowGadget(wizard, kInstallProgress, false);
  SetStatus(wizard, WizardText("Page05", "Ready"));
  if (IsExeProgram(installer.progExe)) {
    platform::SetGadgetChecked(wizard, kRunProgBox, installer.startProg != 0);
    platform::ShowGadget(wizard, kRunProgBox, true);
  }
  platform::ShowGadget(wizard, kCancelButton, false);
  platform::ShowGadget(wizard, kExitButton, true);
  platform::SetDefaultButton(wizard, kExitButton);
  platform::FocusGadget(wizard, kExitButton);
}

// The user's choices on the settings page as Install was pressed; "Create
// no startmenu entry." takes the start menu back.
InstallChoices ChoicesOf(platform::Window* wizard) {
  if (platform::GadgetChecked(wizard, kNoStartMenuBox)) installer.startMenu = 0;
  InstallChoices choices;
  choices.desktopIcon = platform::GadgetChecked(wizard, kDesktopIconBox);
  choices.startMenu = installer.startMenu != 0;
  choices.menuFolder = platform::GadgetText(wizard, kMenuDirField);
  return choices;
}

platform::Window* displayWindow = nullptr;

void AddStepLine(const Text& line) { platform::AddListItem(displayWindow, kStepList, line); }

InstallDisplay WizardDisplay(platform::Window* wizard) {
  displayWindow = wizard;
  InstallDisplay display;
  display.addLine = AddStepLine;
  display.drain = platform::DrainEvents;
  display.window = wizard;
  return display;
}

}  // namespace

void WizardInstall(platform::Window* wizard) {
  BeginInstallPage(wizard);
  TakeInstallFolder(wizard);
  InstallInfo info = ReadInstallInfo(installer.setupIniPath, installer.title);
  ShowHeaderLines(wizard, info);
  CopyProgramFiles(wizard);
  installer.progLink = info.progLink;
  RunInstallSteps(InstallRun::kWizard, ChoicesOf(wizard), WizardDisplay(wizard));
  FinishInstallPage(wizard);
}
