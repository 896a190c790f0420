/*
 * Wraps the Windows account calls behind plain types. The administrator test opens the service
 * control manager asking for the rights in kAdministratorAccess and reports whether that open
 * succeeded. A logon token travels as an integer, where 0 means the logon failed. A caller
 * impersonates with that token, stops, and closes it with CloseToken.
 */
#include "platform/accounts.h"

#include <windows.h>
#include <winsvc.h>

namespace platform {

namespace {

// The standard required rights with connect, create-service,
// enumerate-service and lock: what only an administrator is granted.
constexpr DWORD kAdministratorAccess = STANDARD_RIGHTS_REQUIRED | SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE |
                                       SC_MANAGER_ENUMERATE_SERVICE | SC_MANAGER_LOCK;
static_assert(kAdministratorAccess == 0xF000F, "the access mask of the administrator test");

}  // namespace

bool IsAdministrator() {
  // Succeeds only if every right in the mask is granted; the handle is closed at once, since only
  // the success matters.
  SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, kAdministratorAccess);
  if (!manager) return false;
  CloseServiceHandle(manager);
  return true;
}

uintptr_t LogOnUser(const Text& user, const Text& domain, const Text& password) {
  HANDLE token = nullptr;
  // An interactive logon with the default provider; user, domain and password are passed as ANSI
  // strings.
  if (!LogonUserA(user.c_str(), domain.c_str(), password.c_str(), LOGON32_LOGON_INTERACTIVE,
                  LOGON32_PROVIDER_DEFAULT, &token)) {
    return 0;
  }
  return reinterpret_cast<uintptr_t>(token);
}

bool ImpersonateUser(uintptr_t token) { return ImpersonateLoggedOnUser(reinterpret_cast<HANDLE>(token)) != 0; }

void StopImpersonating() { RevertToSelf(); }

void CloseToken(uintptr_t token) { CloseHandle(reinterpret_cast<HANDLE>(token)); }

}  // namespace platform
