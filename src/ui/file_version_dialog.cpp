#include "ui/file_version_dialog.h"

#include "base/path_text.h"

#include <iterator>

#include "ui/wizard_texts.h"

namespace {

using platform::GadgetKind;

// Where the dialog goes when no window of the installer is active.
constexpr int kNoActiveWindowX = 201;
constexpr int kNoActiveWindowY = 130;

const platform::FontSpec kQuestionFont = {"Arial", 8, true};

// The frames come last: drawn behind the rows they surround, never over
// them.
const platform::GadgetSpec kDialogGadgets[] = {
    {kInstalledLabelIds[0], GadgetKind::kLabel, 0, 20, 25, 80, 15, nullptr, {}, platform::kRightAligned},
    {kInstalledLabelIds[1], GadgetKind::kLabel, 0, 20, 45, 80, 15, nullptr, {}, platform::kRightAligned},
    {kInstalledLabelIds[2], GadgetKind::kLabel, 0, 20, 65, 80, 15, nullptr, {}, platform::kRightAligned},
    {kInstalledValueIds[0], GadgetKind::kLabel, 0, 105, 25, 215, 15},
    {kInstalledValueIds[1], GadgetKind::kLabel, 0, 105, 45, 215, 15},
    {kInstalledValueIds[2], GadgetKind::kLabel, 0, 105, 65, 215, 15},
    {kReplaceQuestionId, GadgetKind::kLabel, 0, 10, 100, 320, 15, &kQuestionFont},
    {kNewLabelIds[0], GadgetKind::kLabel, 0, 20, 140, 80, 15, nullptr, {}, platform::kRightAligned},
    {kNewLabelIds[1], GadgetKind::kLabel, 0, 20, 160, 80, 15, nullptr, {}, platform::kRightAligned},
    {kNewLabelIds[2], GadgetKind::kLabel, 0, 20, 180, 80, 15, nullptr, {}, platform::kRightAligned},
    {kNewValueIds[0], GadgetKind::kLabel, 0, 105, 140, 215, 15},
    {kNewValueIds[1], GadgetKind::kLabel, 0, 105, 160, 215, 15},
    {kNewValueIds[2], GadgetKind::kLabel, 0, 105, 180, 215, 15},
    {kReplaceYesButtonId, GadgetKind::kButton, 0, 100, 210, 60, 20},
    {kReplaceNoButtonId, GadgetKind::kButton, 0, 180, 210, 60, 20},
    {kInstalledFrameId, GadgetKind::kGroupBox, 0, 10, 5, 320, 85},
    {kNewFrameId, GadgetKind::kGroupBox, 0, 10, 120, 320, 85},
};

// The row labels' texts, in row order.
const char* const kRowKeys[3] = {"Version", "Lang", "Desc"};

Text RowLabelText(int id) {
  for (int row = 0; row < 3; ++row) {
    if (id == kInstalledLabelIds[row] || id == kNewLabelIds[row]) return WizardText("FileVersion", kRowKeys[row]);
  }
  return Text();
}

Text DialogGadgetText(int id) {
  switch (id) {
    case kInstalledFrameId:
      return WizardText("FileVersion", "FrameOld");
    case kNewFrameId:
      return WizardText("FileVersion", "FrameNew");
    case kReplaceQuestionId:
      return WizardText("FileVersion", "Msg");
    case kReplaceYesButtonId:
      return WizardText("Buttons", "Yes");
    case kReplaceNoButtonId:
      return WizardText("Buttons", "No");
    default:
      return RowLabelText(id);
  }
}

// A value row's text, or the text that stands for a missing one.
Text OrNotAvailable(const Text& value) { return value.empty() ? WizardText("FileVersion", "NotAvailable") : value; }

// Fills a frame's three value rows. A file that names no version shows when
// it was made instead.
void FillValues(platform::Window* dialog, const int (&valueIds)[3], const platform::VersionInfo& info) {
  Text version = info.version.empty() ? platform::DateText(info.creationTime) : info.version;
  platform::SetGadgetText(dialog, valueIds[0], version);
  platform::SetGadgetText(dialog, valueIds[1], OrNotAvailable(info.languageName));
  platform::SetGadgetText(dialog, valueIds[2], OrNotAvailable(info.description));
}

}  // namespace

platform::Window* OpenFileVersionDialog(platform::Window* wizard, const Text& newFileName,
                                        const platform::VersionInfo& installed, const platform::VersionInfo& offered) {
  Text caption = " " + WizardText("FileVersion", "Window") + "  '" + FileNamePart(newFileName) + "'";
  platform::Window* dialog = platform::OpenGadgetWindowOverActive(
      wizard, caption, 340, 236, platform::kCaptionOnly | platform::kStartHidden, kNoActiveWindowX, kNoActiveWindowY);
  if (!dialog) return nullptr;
  if (!platform::AddGadgets(dialog, kDialogGadgets, int(std::size(kDialogGadgets)), DialogGadgetText)) {
    platform::CloseGadgetWindow(dialog);
    return nullptr;
  }
  platform::ShowGadgetWindow(dialog);
  platform::EnableGadgetWindow(wizard, false);
  FillValues(dialog, kInstalledValueIds, installed);
  FillValues(dialog, kNewValueIds, offered);
  return dialog;
}

bool WaitForReplaceAnswer(platform::Window* dialog) {
  for (;;) {
    platform::Event event = platform::WaitForEvent();
    if (event.kind == platform::EventKind::kQuit) return false;
    // Close requests and the events of other windows are used up here.
    if (event.window != dialog || event.kind != platform::EventKind::kGadgetPressed) continue;
    if (event.gadget == kReplaceYesButtonId) return true;
    if (event.gadget == kReplaceNoButtonId) return false;
  }
}

void CloseFileVersionDialog(platform::Window* dialog, platform::Window* wizard) {
  // Enabled before the dialog goes, so that the wizard becomes the active
  // window again.
  platform::EnableGadgetWindow(wizard, true);
  platform::CloseGadgetWindow(dialog);
}
