// The system's script engine host (the Script Control of msscript.ocx),
// run in the installer's own process. Windows only; COM must be started.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// One script engine host; its code and language stay between runs.
struct ScriptControl;

// Creates the host, reset, with VBScript as its language; null when the
// system has no Script Control.
ScriptControl* CreateScriptControl();

// Sets the language of the code added next ("VBScript", "JScript"). The
// result is the engine's HRESULT: negative when the language is unknown.
int32_t SetScriptLanguage(ScriptControl* control, const Text& language);

// How long a script may run, in milliseconds, before the engine steps in.
int32_t SetScriptTimeout(ScriptControl* control, int32_t milliseconds);

// Hands the code (ANSI text) to the engine, which runs its top-level
// statements at once. The HRESULT: negative for a syntax or run-time error.
int32_t AddScriptCode(ScriptControl* control, const Text& code);

// Releases the host; null is allowed.
void ReleaseScriptControl(ScriptControl* control);

}  // namespace platform
