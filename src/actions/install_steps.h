// The steps of an installation after its program files, one sequence for
// the wizard and for "/Q": the uninstall entry, the desktop and start-menu
// shortcuts, the memory of the user's choices, the tasks, the uninstall
// record and the script. Each step logs what it wrote; what could not be
// written counts against the installation.
#pragma once

#include "actions/install_plan.h"

namespace platform {
struct Window;
}

// What the wizard shows while the steps run; the silent installation shows
// nothing. Any member may be null.
struct InstallDisplay {
  void (*addLine)(const Text& line) = nullptr;  // a line of the step list
  void (*drain)() = nullptr;                    // repaint, drop the user's input
  platform::Window* window = nullptr;           // owns the questions the steps ask
};

// The user's choices for the steps.
struct InstallChoices {
  bool desktopIcon = false;
  bool startMenu = false;
  Text menuFolder;
};

// Runs the steps for the run (wizard or quiet) from the installer state and
// the choices, showing them on the display when there is one.
void RunInstallSteps(InstallRun run, const InstallChoices& choices, const InstallDisplay& display);

// The single steps, as the design names them.
void WriteUninstallEntry(const InstallPlan& plan);
bool CreateShellLink(const ShortcutPlan& shortcut);
void CreateStartMenuShortcuts(const InstallPlan& plan);
void SaveChoices(const InstallPlan& plan);
void WriteUninstallRecord();
