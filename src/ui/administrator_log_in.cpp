#include "ui/administrator_log_in.h"

Handle LogOnAndImpersonate(const Text& user, const Text& domain, const Text& password) {
  Handle token = platform::LogOnUser(user, domain.empty() ? Text(".") : domain, password);
  if (!token) return 0;
  // A token that cannot be impersonated gives the installer no rights: the
  // log-on has failed.
  if (!platform::ImpersonateUser(token)) {
    platform::CloseToken(token);
    return 0;
  }
  return token;
}

void EndImpersonation(Handle token) {
  platform::StopImpersonating();
  platform::CloseToken(token);
}
