/*
 * Builds the installer wizard's window from const tables. kWizardGadgets gives each gadget's id,
 * kind, parent, place, size, font, colours and flags, and WizardGadgetText gives its starting text
 * from the wizard texts. BuildWizardWindow opens the window hidden and adds the gadgets in table
 * order. CompleteWizardWindow then sets the pictures and adds the separator last, and
 * ShowWizardWindow reveals the window with focus on Next. The texts are looked up during
 * BuildWizardWindow, so whatever the wizard texts hold at that moment is what the gadgets show.
 */
#include "ui/wizard_window.h"

#include "platform/files.h"
#include "ui/wizard_texts.h"

namespace {

using platform::FontSpec;
using platform::GadgetColours;
using platform::GadgetKind;
using platform::GadgetSpec;

// The window's fonts, by character height for the display's dots per inch.
const FontSpec kF1 = {"Arial", 8, false};
// kF2 is shared by the header title and the homepage link; kF1 by the header text and the
// no-start-menu box.
const FontSpec kF2 = {"Arial", 8, true};
const FontSpec kF3 = {"Arial", 9, false};
const FontSpec kF4 = {"Arial", 9, true};
// The largest font, used only by the welcome title and the install title.
const FontSpec kF5 = {"Arial", 12, true};
// Used only by the Install button.
const FontSpec kF6 = {"MS Sans Serif", 8, true};

// The white colour sets go to the white page panels (welcome, header, install) and to their
// labels, so the labels match the panel behind them.
constexpr GadgetColours kWhite = {platform::kWhite, platform::kNoColour, platform::kNoColour};
constexpr GadgetColours kBlackOnWhite = {platform::kWhite, platform::kBlack, platform::kNoColour};
// Only the homepage link uses this set, the only one that fills the third colour.
constexpr GadgetColours kLinkColours = {platform::kNoColour, platform::kBlack, platform::Rgb(0, 64, 128)};
// Value-initialised: every gadget on the grey pages and every button takes it.
constexpr GadgetColours kPlain = {};

using platform::kCentred;
using platform::kDefaultButton;
using platform::kHidden;
using platform::kReadOnly;
using platform::kStaticEdge;

// Every gadget in the order of creation, which is also the order of the Tab
// key. Places are relative to the parent.
const GadgetSpec kWizardGadgets[] = {
    {kWelcomePanel, GadgetKind::kPanel, 0, 130, 0, 350, 300, nullptr, kWhite, 0},
    {kWelcomeTitle, GadgetKind::kLabel, kWelcomePanel, 10, 10, 330, 60, &kF5, kWhite, kCentred},
    {kWelcomeText, GadgetKind::kLabel, kWelcomePanel, 10, 80, 330, 120, &kF3, kWhite, 0},
    {kCopyrightText, GadgetKind::kLabel, kWelcomePanel, 10, 245, 330, 45, &kF3, kWhite, 0},
    {kSidePicture, GadgetKind::kPicture, 0, 0, 0, 130, 300, nullptr, kPlain, 0},
    {kHeaderPanel, GadgetKind::kPanel, 0, 0, 0, 480, 48, nullptr, kWhite, kHidden},
    {kHeaderTitle, GadgetKind::kLabel, kHeaderPanel, 10, 10, 415, 15, &kF2, kWhite, 0},
    {kHeaderText, GadgetKind::kLabel, kHeaderPanel, 20, 25, 405, 15, &kF1, kWhite, 0},
    {kHeaderIcon, GadgetKind::kPicture, kHeaderPanel, 440, 9, 32, 32, nullptr, kWhite, 0},
    {kLicencePanel, GadgetKind::kPanel, 0, 0, 50, 480, 250, nullptr, kPlain, kStaticEdge | kHidden},
    {kLicenceView, GadgetKind::kRichText, kLicencePanel, 10, 10, 455, 190, nullptr, kPlain, kReadOnly},
    {kAcceptYesOption, GadgetKind::kOption, kLicencePanel, 10, 208, 455, 15, &kF3, kPlain, 0},
    {kAcceptNoOption, GadgetKind::kOption, kLicencePanel, 10, 227, 455, 15, &kF3, kPlain, 0},
    {kSettingsPanel, GadgetKind::kPanel, 0, 0, 50, 480, 250, nullptr, kPlain, kStaticEdge | kHidden},
    {kProgDirLabel, GadgetKind::kLabel, kSettingsPanel, 10, 30, 375, 15, &kF4, kPlain, 0},
    {kProgDirField, GadgetKind::kTextField, kSettingsPanel, 10, 55, 300, 20, nullptr, kPlain, 0},
    {kProgDirButton, GadgetKind::kButton, kSettingsPanel, 315, 55, 65, 20, nullptr, kPlain, 0},
    {kMenuDirLabel, GadgetKind::kLabel, kSettingsPanel, 10, 115, 375, 15, &kF4, kPlain, 0},
    {kMenuDirField, GadgetKind::kTextField, kSettingsPanel, 10, 140, 175, 20, nullptr, kPlain, 0},
    {kMenuDirButton, GadgetKind::kButton, kSettingsPanel, 190, 140, 65, 20, nullptr, kPlain, 0},
    {kNoStartMenuBox, GadgetKind::kCheckBox, kSettingsPanel, 10, 165, 370, 15, &kF1, kPlain, 0},
    {kDesktopIconBox, GadgetKind::kCheckBox, kSettingsPanel, 10, 225, 370, 15, &kF3, kPlain, 0},
    {kInfoPanel, GadgetKind::kPanel, 0, 0, 50, 480, 250, nullptr, kPlain, kStaticEdge | kHidden},
    {kInfoView, GadgetKind::kRichText, kInfoPanel, 10, 10, 455, 225, nullptr, kPlain, kReadOnly},
    {kInstallPanel, GadgetKind::kPanel, 0, 130, 0, 350, 300, nullptr, kWhite, kHidden},
    {kInstallTitle, GadgetKind::kLabel, kInstallPanel, 10, 15, 330, 50, &kF5, kWhite, kCentred},
    {kInstallHint, GadgetKind::kLabel, kInstallPanel, 10, 260, 330, 40, &kF3, kWhite, kCentred},
    {kInstallStatus, GadgetKind::kLabel, kInstallPanel, 10, 75, 330, 15, &kF4, kWhite, 0},
    {kRunProgBox, GadgetKind::kCheckBox, kInstallPanel, 10, 245, 330, 15, &kF3, kBlackOnWhite, kHidden},
    {kStepList, GadgetKind::kListBox, kInstallPanel, 10, 100, 330, 130, nullptr, kPlain, 0},
    {kInstallProgress, GadgetKind::kProgressBar, kInstallPanel, 10, 245, 330, 20, nullptr, kPlain, kHidden},
    {kHomepageLink, GadgetKind::kLink, 0, 10, 310, 240, 15, &kF2, kLinkColours, 0},
    {kBackButton, GadgetKind::kButton, 0, 250, 307, 65, 22, nullptr, kPlain, kHidden},
    {kNextButton, GadgetKind::kButton, 0, 320, 307, 65, 22, nullptr, kPlain, kDefaultButton},
    {kInstallButton, GadgetKind::kButton, 0, 325, 307, 80, 22, &kF6, kPlain, kHidden},
    {kCancelButton, GadgetKind::kButton, 0, 415, 307, 60, 22, nullptr, kPlain, 0},
    {kExitButton, GadgetKind::kButton, 0, 415, 307, 60, 22, nullptr, kPlain, kHidden},
};

// The plain etched line above the buttons, a child of the window, three
// pixels wider than the client area.
const GadgetSpec kSeparator[] = {
    {kSeparatorLine, GadgetKind::kSeparator, 0, 0, 300, 483, 2, nullptr, kPlain, 0},
};

// The wizard texts a gadget shows at creation: a group and key, with what
// stands before and after them.
struct GadgetText {
  int id;
  const char* group;
  const char* key;
  // Glued around the looked-up text. Only Back and Next use them, so the defaults read "< Back"
  // and "Next >".
  const char* before;
  const char* after;
};

// The header starts with page 2's texts because the header panel is hidden on the welcome page and
// first shows on the licence page. Both Change buttons share one text.
const GadgetText kGadgetTexts[] = {
    {kWelcomeTitle, "Page01", "Titel", "", ""},
    {kCopyrightText, "Page01", "CopyRight", "", ""},
    {kHeaderTitle, "Page02", "Titel", "", ""},
    {kHeaderText, "Page02", "Msg", "", ""},
    {kAcceptYesOption, "Page02", "AcceptYes", "", ""},
    {kAcceptNoOption, "Page02", "AcceptNo", "", ""},
    {kProgDirLabel, "Page03", "ProgDir", "", ""},
    {kProgDirButton, "Buttons", "Change", "", ""},
    {kMenuDirLabel, "Page03", "MenuDir", "", ""},
    {kMenuDirButton, "Buttons", "Change", "", ""},
    {kNoStartMenuBox, "Page03", "NoStartMenu", "", ""},
    {kDesktopIconBox, "Page03", "DesktopIcon", "", ""},
    {kInstallTitle, "Page05", "Titel1", "", ""},
    {kInstallHint, "Page05", "Msg", "", ""},
    {kInstallStatus, "Page05", "Install", "", ""},
    {kRunProgBox, "Page05", "RunProg", "", ""},
    {kBackButton, "Buttons", "Back", "< ", ""},
    {kNextButton, "Buttons", "Next", "", " >"},
    {kInstallButton, "Buttons", "Install", "", ""},
    {kCancelButton, "Buttons", "Cancel", "", ""},
    {kExitButton, "Buttons", "Finish", "", ""},
};

// Gives a gadget its text at the moment it is created, so before LoadWizardTexts it carries the
// current title. For example, with the default text and the title "Foo", kInstallStatus reads
// "Install Program 'Foo'".
Text WizardGadgetText(int id) {
  // The welcome text joins three keys, which one row of kGadgetTexts cannot express.
  if (id == kWelcomeText) {
    // Three paragraphs, an empty line between them.
    return WizardText("Page01", "Msg1") + "\n\n" + WizardText("Page01", "Msg2") + "\n\n" +
           WizardText("Page01", "Msg3");
  }
  // Linear scan; the first row with the id wins.
  for (const GadgetText& text : kGadgetTexts) {
    if (text.id == id) return text.before + WizardText(text.group, text.key) + text.after;
  }
  // Panels, pictures, fields, views, the step list, the progress bar and the homepage link start
  // without text.
  return Text();
}

// The installer's own icon, resource 1, 32 x 32.
constexpr int kOwnIcon = 1;

}  // namespace

platform::Window* BuildWizardWindow(const Text& windowTitle) {
  // Hidden at first; every page panel but the welcome panel carries kHidden, so the window opens
  // on page 1.
  platform::Window* wizard = platform::OpenGadgetWindow(" " + windowTitle, kWizardWidth, kWizardHeight,
                                                        platform::kCaptionOnly | platform::kStartHidden);
  // Nothing has been created yet, so there is nothing to close.
  if (!wizard) return nullptr;
  // The count comes from the array size, so a new row needs no other change.
  if (!platform::AddGadgets(wizard, kWizardGadgets, int(sizeof kWizardGadgets / sizeof kWizardGadgets[0]),
                            WizardGadgetText)) {
    // Closes the half-filled window, so a failure never leaves a window open.
    platform::CloseGadgetWindow(wizard);
    return nullptr;
  }
  return wizard;
}

void ShowWizardWindow(platform::Window* wizard) {
  platform::ShowGadgetWindow(wizard);
  // Next is also the default button, so Enter and the focus start on the same gadget.
  platform::FocusGadget(wizard, kNextButton);
}

void CompleteWizardWindow(platform::Window* wizard, const Text& splashFile, const Text& headerIconFile) {
  // Without the file the side picture stays as it was created.
  if (platform::FilePresent(splashFile)) platform::ShowPictureFile(wizard, kSidePicture, splashFile);
  // Short-circuit: ShowPictureFile is not tried on a missing file, and a file that fails to load
  // also falls back to the resource icon.
  if (!platform::FilePresent(headerIconFile) || !platform::ShowPictureFile(wizard, kHeaderIcon, headerIconFile)) {
    platform::ShowResourceIcon(wizard, kHeaderIcon, kOwnIcon);
  }
  // Added with no text source and its result unchecked. It sits at y 300, just under the 300-high
  // page panels and above the buttons at y 307.
  platform::AddGadgets(wizard, kSeparator, 1, nullptr);
}

void CloseWizardWindow(platform::Window* wizard) { platform::CloseGadgetWindow(wizard); }
