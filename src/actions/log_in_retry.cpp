/*
 * Keeps the log-in offer's switches here, and the token of the last good log-on in the installer
 * state.
 */
#include "actions/log_in_retry.h"

#include "actions/installer_state.h"
#include "ui/administrator_log_in.h"
#include "ui/login_dialog.h"

namespace {

AdministratorTest administratorTest = IsAdministrator;
bool logInOffered = true;

}  // namespace

bool OfferLogInForRetry() {
  // When the offer is off or the user is an administrator, no dialog is shown and there is no
  // retry.
  if (!logInOffered || administratorTest()) return false;
  // Returns true even when the log-in failed (token 0), so the caller tries once more either way.
  KeepLogOn(RunLoginDialog());
  return true;
}

void KeepLogOn(Handle token) {
  if (!token) return;
  // A repeated token is not closed, because it is the one being kept.
  if (installer.logonToken && installer.logonToken != token) platform::CloseToken(installer.logonToken);
  installer.logonToken = token;
  installer.adminLoggedOn = 1;
}

void EndKeptLogOn() {
  if (!installer.logonToken) return;
  EndImpersonation(installer.logonToken);
  installer.logonToken = 0;
}

void SetLogInOffered(bool offered) { logInOffered = offered; }

void SetAdministratorTest(AdministratorTest test) { administratorTest = test ? test : IsAdministrator; }
