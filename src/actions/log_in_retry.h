// The second chance that a failed file or folder operation gives a user
// without administrator rights: the log-in dialog, then one more try under
// the account logged on.
#pragma once

#include "base/basic_types.h"

// For an operation that failed: a user who is no administrator is offered
// the log-in dialog, and the caller then tries the operation once more
// (true). An administrator gets no dialog and no second try (false).
bool OfferLogInForRetry();

// Runs the operation (a callable giving true on success) and, when it
// fails, offers the log-in and runs it once more; true when it succeeded.
template <class Operation>
bool RetryAfterLogIn(Operation operation) {
  return operation() || (OfferLogInForRetry() && operation());
}

// Keeps a successful log-on's token in the installer state: it replaces
// (and closes) the token of an earlier log-on, whose impersonation the new
// one has replaced. A failed attempt (0) leaves the last good one in place.
void KeepLogOn(Handle token);

// Ends the impersonation of a kept log-on, if there is one.
void EndKeptLogOn();

// Whether the log-in may be offered at all: a silent installation shows
// nothing and never waits for a person, so there a failure stays a failure.
void SetLogInOffered(bool offered);

// The administrator test the offer asks; tests replace it to follow the
// paths of users without administrator rights. Null restores the real one.
using AdministratorTest = bool (*)();
void SetAdministratorTest(AdministratorTest test);
