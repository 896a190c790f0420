// The dialog in which a user without administrator rights logs on as
// another account of this computer, so that the installer can go on under
// that account's rights.
#pragma once

#include "base/basic_types.h"
#include "base/text.h"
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

// Shows the dialog until a log-on succeeds or the user closes it, and
// returns the token of the successful log-on, which the calling thread now
// impersonates; 0 when the dialog was closed or could not be opened. A
// failed attempt is told in a message box and empties both fields.
Handle RunLoginDialog(LogOnFunction logOn = LogOnAndImpersonate);
