#include "actions/install_plan.h"

#include "base/path_text.h"
#include "base/text_rules.h"

namespace {

// Names of shortcuts made from wizard texts lose their outer blanks
// (spaces only; a tab stays).
Text WithoutOuterSpaces(const Text& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return Text();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ShortcutPlan Shortcut(const Text& linkFile, const Text& target, const Text& workingFolder, const Text& arguments,
                      const Text& iconFile, int32_t iconIndex) {
  ShortcutPlan plan;
  plan.linkFile = linkFile;
  plan.target = target;
  plan.workingFolder = workingFolder;
  plan.arguments = arguments;
  plan.iconFile = iconFile;
  plan.iconIndex = iconIndex;
  return plan;
}

void PlanEntry(const PlanInput& in, InstallPlan* plan) {
  // The entry needs a name, and a package may decline it.
  plan->writeEntry = !in.progLink.empty() && in.noUninstall == 0;
  if (!plan->writeEntry) return;
  plan->entryKey = in.guid.empty() ? in.progLink : in.guid;
  // A silent installation does not read author and e-mail.
  const bool wizard = in.run == InstallRun::kWizard;
  plan->entryValues = {
      {"DisplayName", in.title + "  " + in.version},
      {"DisplayIcon", in.installDir + in.progExe},
      {"Publisher", wizard ? in.author : Text()},
      {"URLInfoAbout", in.web},
      {"HelpLink", in.web},
      {"Contact", wizard ? in.email : Text()},
      {"UninstallString", UninstallCommand(in.installDir)},
      // Software distribution tools remove a package unattended with this.
      {"QuietUninstallString", UninstallCommand(in.installDir) + " /Q"},
  };
}

void PlanDesktop(const PlanInput& in, InstallPlan* plan) {
  plan->desktopShortcut = in.desktopIcon;
  if (!in.desktopIcon) return;
  plan->desktop = Shortcut(in.desktopFolder + in.progLink + ".lnk", in.installDir + in.progExe, in.installDir,
                           in.progParameter, "|", in.iconIndex);
}

void PlanStartMenu(const PlanInput& in, InstallPlan* plan) {
  plan->startMenu = in.startMenu;
  if (!in.startMenu) return;
  // Without a folder of its own, the program's name names it.
  Text folder = in.menuFolder.empty() ? Before(in.progExe, '.') : in.menuFolder;
  const Text& menu = plan->startMenuFolder = in.programsFolder + WithTrailingBackslash(folder);
  auto& shortcuts = plan->startMenuShortcuts;
  if (!in.progExe.empty()) {
    shortcuts.push_back(Shortcut(menu + in.progLink + ".lnk", in.installDir + in.progExe, in.installDir,
                                 in.progParameter, "|", in.iconIndex));
  }
  if (!in.keys.exe.empty()) {
    shortcuts.push_back(Shortcut(menu + NameBeforeFirstDot(in.keys.exe) + ".lnk", in.installDir + in.keys.exe,
                                 in.installDir + FolderPartAtAnySlash(in.keys.exe), Text(), "|", 0));
  }
  if (!in.keys.help.empty()) {
    shortcuts.push_back(Shortcut(menu + WithoutOuterSpaces(in.names.help) + ".lnk", in.installDir + in.keys.help,
                                 in.installDir, Text(), "|", 0));
  }
  if (!in.keys.url.empty()) {
    // The icon of web links, named by this fixed path on every system.
    shortcuts.push_back(Shortcut(menu + WithoutOuterSpaces(in.names.homepage) + ".lnk", in.keys.url, Text(), Text(),
                                 kWebLinkIconFile, 0));
  }
  if (in.keys.uninstall != 0) {
    shortcuts.push_back(Shortcut(menu + WithoutOuterSpaces(in.names.uninstall) + ".lnk",
                                 in.installDir + "Uninstall.exe", in.installDir, Text(), "|", 0));
  }
}

// The wizard remembers the user's choices for the next installation of the
// same package; a silent installation does not, nor does a package without
// a GUID.
void PlanChoices(const PlanInput& in, InstallPlan* plan) {
  plan->saveChoices = in.run == InstallRun::kWizard && !in.guid.empty();
  if (!plan->saveChoices) return;
  plan->choicesKey = "SOFTWARE\\Ombrix\\" + in.guid;
  plan->choices = {
      {"InstallDir", in.installDir},
      {"StartMenu", in.menuFolder},
      {"DesktopIcon", in.desktopIcon ? "1" : "0"},
  };
}

}  // namespace

Text UninstallCommand(const Text& installDir) { return "\"" + installDir + "uninstall.exe\""; }

Text NameBeforeFirstDot(const Text& file) { return Before(FileNamePart(file), '.'); }

InstallPlan PlanInstallation(const PlanInput& input) {
  InstallPlan plan;
  PlanEntry(input, &plan);
  PlanDesktop(input, &plan);
  PlanStartMenu(input, &plan);
  PlanChoices(input, &plan);
  return plan;
}
