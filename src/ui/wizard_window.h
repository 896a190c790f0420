// The wizard window: a fixed-size window with a white header band, five page
// panels stacked on one area, a side picture, an etched separator and a row
// of buttons. Its layout is one const table; the page flow shows one page at
// a time by hiding and showing its gadgets.
#pragma once

#include "base/text.h"
#include "platform/gadgets.h"

// Gadget ids of the wizard window, also used by the tests that drive it.
enum WizardGadget : int {
  kWelcomePanel = 1001,
  kWelcomeTitle,
  kWelcomeText,
  kCopyrightText,
  kSidePicture,
  kHeaderPanel,
  kHeaderTitle,
  kHeaderText,
  kHeaderIcon,
  kLicencePanel,
  kLicenceView,
  kAcceptYesOption,
  kAcceptNoOption,
  kSettingsPanel,
  kProgDirLabel,
  kProgDirField,
  kProgDirButton,
  kMenuDirLabel,
  kMenuDirField,
  kMenuDirButton,
  kNoStartMenuBox,
  kDesktopIconBox,
  kInfoPanel,
  kInfoView,
  kInstallPanel,
  kInstallTitle,
  kInstallHint,
  kInstallStatus,
  kRunProgBox,
  kStepList,
  kInstallProgress,
  kHomepageLink,
  kBackButton,
  kNextButton,
  kInstallButton,
  kCancelButton,
  kExitButton,
  kSeparatorLine,
};

// The window's client size.
constexpr int kWizardWidth = 480;
constexpr int kWizardHeight = 335;

// Opens the wizard window with the caption " " + windowTitle and every
// gadget of its table, set for page 1; null when the window or a gadget
// cannot be created (nothing is left open then). The window stays hidden
// until ShowWizardWindow, so that the user never sees it being filled.
platform::Window* BuildWizardWindow(const Text& windowTitle);

void ShowWizardWindow(platform::Window* wizard);

// The pictures of the window: "splash.bmp" as the side picture and
// "header.ico" as the header icon when the files are present in the setup
// folder and load, else the installer's own icon in the header. The
// etched separator line goes in as the last gadget.
void CompleteWizardWindow(platform::Window* wizard, const Text& splashFile, const Text& headerIconFile);

void CloseWizardWindow(platform::Window* wizard);
