/*
 * Builds the uninstaller's window from the const table kGadgets. OpenUninstallWindow opens the
 * window hidden and points `shown` at the record only while AddGadgets asks GadgetTextOf for each
 * gadget's text. It then sets the icon and whether the "DelAll" box shows. ShowRemovalResult later
 * swaps the option and the buttons for the result, the problem list and "Ready". The caller must
 * show the window itself.
 */
#include "uninstaller/uninstall_window.h"

namespace {

using platform::FontSpec;
using platform::GadgetColours;
using platform::GadgetKind;
using platform::GadgetSpec;
using platform::kHidden;
using platform::kDefaultButton;
using platform::kStaticEdge;

// The installer's fonts.
const FontSpec kF1 = {"Arial", 8, false};
const FontSpec kF2 = {"Arial", 8, true};
const FontSpec kF3 = {"Arial", 9, false};
const FontSpec kF4 = {"Arial", 9, true};
const FontSpec kF5 = {"Arial", 12, true};

constexpr GadgetColours kWhite = {platform::kWhite, platform::kNoColour, platform::kNoColour};
constexpr GadgetColours kPlain = {};

// The table fits this size: the header takes 0 to 48, the body 50 to 225, the separator sits at
// 225, and the buttons span 233 to 255 of the 262.
constexpr int kWidth = 480;
constexpr int kHeight = 262;

// In the order of creation, which is the order of the Tab key.
const GadgetSpec kGadgets[] = {
    {kUninstallHeaderPanel, GadgetKind::kPanel, 0, 0, 0, 480, 48, nullptr, kWhite, 0},
    {kUninstallHeaderTitle, GadgetKind::kLabel, kUninstallHeaderPanel, 10, 10, 415, 15, &kF2, kWhite, 0},
    {kUninstallHeaderText, GadgetKind::kLabel, kUninstallHeaderPanel, 20, 25, 405, 15, &kF1, kWhite, 0},
    {kUninstallHeaderIcon, GadgetKind::kPicture, kUninstallHeaderPanel, 440, 9, 32, 32, nullptr, kWhite, 0},
    {kUninstallBodyPanel, GadgetKind::kPanel, 0, 0, 50, 480, 175, nullptr, kPlain, kStaticEdge},
    {kUninstallProgramName, GadgetKind::kLabel, kUninstallBodyPanel, 10, 15, 455, 22, &kF5, kPlain, 0},
    {kUninstallVersion, GadgetKind::kLabel, kUninstallBodyPanel, 10, 40, 455, 15, &kF3, kPlain, 0},
    {kUninstallResult, GadgetKind::kLabel, kUninstallBodyPanel, 10, 68, 455, 15, &kF4, kPlain, kHidden},
    {kUninstallProblemList, GadgetKind::kListBox, kUninstallBodyPanel, 10, 88, 455, 77, nullptr, kPlain, kHidden},
    {kUninstallDeleteAllBox, GadgetKind::kCheckBox, kUninstallBodyPanel, 10, 145, 455, 15, &kF3, kPlain, 0},
    {kUninstallOkButton, GadgetKind::kButton, 0, 350, 233, 60, 22, nullptr, kPlain, kDefaultButton},
    {kUninstallCancelButton, GadgetKind::kButton, 0, 415, 233, 60, 22, nullptr, kPlain, 0},
    {kUninstallReadyButton, GadgetKind::kButton, 0, 415, 233, 60, 22, nullptr, kPlain, kHidden},
    {kUninstallSeparator, GadgetKind::kSeparator, 0, 0, 225, 483, 2, nullptr, kPlain, 0},
};

// The texts come from the record being shown; AddGadgets asks by id.
const RemovalRecord* shown = nullptr;

// Valid only during AddGadgets, while `shown` points at a record.
Text GadgetTextOf(int id) {
  const UninstallerTexts& texts = shown->texts;
  switch (id) {
    case kUninstallHeaderTitle: return texts.info;
    case kUninstallHeaderText: return texts.message;
    case kUninstallProgramName: return shown->progName;
    // Example: versionLabel "Version" and version "1.2" give "Version 1.2". Without a version the
    // label stays empty.
    case kUninstallVersion: return shown->version.empty() ? Text() : texts.versionLabel + " " + shown->version;
    case kUninstallDeleteAllBox: return texts.deleteAll;
    case kUninstallOkButton: return texts.ok;
    case kUninstallCancelButton: return texts.cancel;
    case kUninstallReadyButton: return texts.ready;
  }
  // Panels, the icon, the result, the list and the separator start without text. ShowRemovalResult
  // sets the result later.
  return Text();
}

// The uninstaller's own icon, resource 1, 32 x 32.
constexpr int kOwnIcon = 1;

}  // namespace

platform::Window* OpenUninstallWindow(const RemovalRecord& record, bool offerDeleteAll) {
  // The window starts hidden and appears only when the caller shows it. The title gets a leading
  // space.
  platform::Window* window = platform::OpenGadgetWindow(" " + record.texts.title, kWidth, kHeight,
                                                        platform::kCaptionOnly | platform::kStartHidden);
  if (!window) return nullptr;
  // `shown` is set just around AddGadgets and cleared right after, so it never outlives the
  // caller's record.
  shown = &record;
  bool built = platform::AddGadgets(window, kGadgets, int(sizeof kGadgets / sizeof kGadgets[0]), GadgetTextOf);
  shown = nullptr;
  // A window whose gadgets could not all be added is closed, and the caller gets null.
  if (!built) {
    platform::CloseGadgetWindow(window);
    return nullptr;
  }
  platform::ShowResourceIcon(window, kUninstallHeaderIcon, kOwnIcon);
  // The box is in the table without kHidden, so this call hides it when the option is not offered.
  platform::ShowGadget(window, kUninstallDeleteAllBox, offerDeleteAll);
  return window;
}

void ShowRemovalResult(platform::Window* window, const RemovalRecord& record, const TextList& problems) {
  platform::ShowGadget(window, kUninstallDeleteAllBox, false);
  platform::ShowGadget(window, kUninstallOkButton, false);
  platform::ShowGadget(window, kUninstallCancelButton, false);
  // "Status" tells of a removal without problems, "Error" of one with problems.
  platform::SetGadgetText(window, kUninstallResult, problems.empty() ? record.texts.status : record.texts.error);
  platform::ShowGadget(window, kUninstallResult, true);
  // The list is filled before it is shown, and it is shown only when there is something in it.
  for (const Text& problem : problems) platform::AddListItem(window, kUninstallProblemList, problem);
  platform::ShowGadget(window, kUninstallProblemList, !problems.empty());
  platform::ShowGadget(window, kUninstallReadyButton, true);
  // "Ready" becomes the default and takes the focus, so Enter ends the run.
  platform::SetDefaultButton(window, kUninstallReadyButton);
  platform::FocusGadget(window, kUninstallReadyButton);
}
