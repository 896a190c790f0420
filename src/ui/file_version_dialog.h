// The question whether a file that is there already is to be replaced by
// the setup's file: the version, language and description of both files
// side by side, and Yes or No.
#pragma once

#include "base/text.h"
#include "platform/gadgets.h"
#include "platform/version_info.h"

// Gadget ids, also used by the tests that drive the dialog. Each frame has
// three rows (version, language, description) of a label and a value.
constexpr int kInstalledFrameId = 401;
constexpr int kInstalledLabelIds[3] = {402, 403, 404};
constexpr int kInstalledValueIds[3] = {405, 406, 407};
constexpr int kReplaceQuestionId = 408;
constexpr int kNewFrameId = 409;
constexpr int kNewLabelIds[3] = {410, 411, 412};
constexpr int kNewValueIds[3] = {413, 414, 415};
constexpr int kReplaceYesButtonId = 416;
constexpr int kReplaceNoButtonId = 417;

// Opens and shows the dialog, owned by the wizard window (null when there
// is none), which is disabled while the dialog is open: centred over the
// active window, or at 201, 130 on the screen without one. The installed
// file's information fills the upper frame, the new file's the lower; the
// caption names the new file. Null when the dialog cannot be opened; the
// wizard then stays enabled.
platform::Window* OpenFileVersionDialog(platform::Window* wizard, const Text& newFileName,
                                        const platform::VersionInfo& installed, const platform::VersionInfo& offered);

// Waits for the user's answer: true for Yes, false for No. Every other event,
// of this or any other window, is consumed and ignored; the dialog has no
// close box. The end of the thread's message loop counts as No.
bool WaitForReplaceAnswer(platform::Window* dialog);

// Enables the wizard window again and closes the dialog.
void CloseFileVersionDialog(platform::Window* dialog, platform::Window* wizard);
