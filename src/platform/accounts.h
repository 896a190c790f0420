// The accounts of this computer: whether the user is an administrator, and
// logging on as another account to act under its rights. Windows only.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// True when the calling account may open the local service control manager
// with the rights to create services and lock its database (0xF000F), which
// only administrators are given.
bool IsAdministrator();

// Logs an account of the domain on interactively and returns its token, 0
// when the system refuses. The token is the caller's to close.
uintptr_t LogOnUser(const Text& user, const Text& domain, const Text& password);

// The calling thread acts under the token's account from now on; false when
// the token cannot be impersonated.
bool ImpersonateUser(uintptr_t token);

// The calling thread acts under its process's own account again.
void StopImpersonating();

void CloseToken(uintptr_t token);

}  // namespace platform
