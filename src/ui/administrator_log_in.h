// Acting as another account of this computer: the administrator test, the
// log-on with impersonation and its end.
#pragma once

#include "base/basic_types.h"
#include "base/text.h"
#include "platform/accounts.h"

// True when the user may open the service control manager with the rights
// only administrators have.
using platform::IsAdministrator;

// Logs the account on (an empty domain is the local account database ".")
// and makes the calling thread act under it. The token, or 0 when the log-on
// or the impersonation fails.
Handle LogOnAndImpersonate(const Text& user, const Text& domain, const Text& password);

// The calling thread acts under its own account again; the token is closed.
void EndImpersonation(Handle token);
