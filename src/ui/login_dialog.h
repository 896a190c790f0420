// The dialog in which a user without administrator rights logs on as
// another account of this computer, so that the installer can go on under
// that account's rights.
#pragma once

#include "base/text.h"
#include "startup/installer_state.h"
#include "ui/administrator_log_in.h"

// Gadget ids, also used by the tests that drive the dialog.
constexpr int kLoginUserLabelId = 201;
constexpr int kLoginUserFieldId = 202;
constexpr int kLoginPasswordLabelId = 203;
constexpr int kLoginPasswordFieldId = 204;
constexpr int kLoginButtonId = 205;
constexpr int kLoginFrameId = 206;

// How the dialog logs on: user, domain and password to a token that the
// calling thread now impersonates, 0 on failure.
using LogOnFunction = Handle (*)(const Text& user, const Text& domain, const Text& password);

// Shows the dialog until a log-on succeeds or the user closes it. Every
// press of Login sets installer.logonToken to the attempt's token (0 when it
// failed); a success also sets installer.adminLoggedOn and leaves the thread
// impersonating the account. A failure is told in a message box and empties
// both fields. Nothing happens when the dialog cannot be opened.
void RunLoginDialog(LogOnFunction logOn = LogOnAndImpersonate);
