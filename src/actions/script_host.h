// The package's script: setup.ini's "ScriptFile", run at the end of an
// installation by the system's script engine inside the installer. The one
// engine host lives from start-up to the end of the run. A system without
// the engine runs no script; a script that fails changes nothing else: the
// installation goes on and counts as complete. The install log tells which.
#pragma once

#include "base/text.h"

// Creates the engine host (COM must be started); false when the system has
// none.
bool StartScriptHost();

// Releases the engine host, before COM is shut down.
void EndScriptHost();

// Runs the script file: a "vbs" file as VBScript, a "js" file as JScript,
// after the constants oxProgDir, oxSetupDir, oxStartMenuDir and oxGUID. True
// when its code was handed to the engine, whatever the engine made of it;
// false when the file cannot be read, has another extension, or there is no
// engine.
bool RunScriptFile(const Text& path);
