// How the settings page keeps its two folder fields consistent: the
// installation folder always ends in the program's own folder name, and the
// start-menu folder in the package's start-menu folder. No system calls.
#pragma once

#include "base/text.h"

// The installation folder field after the user has left it: with a trailing
// backslash, and defaultDirName behind it unless the text holds that name
// already (then the field stays as typed). "D:\Apps" gives
// "D:\Apps\Viewer", "D:\Apps\Viewer" stays.
Text ProgDirAfterEditing(const Text& field, const Text& defaultDirName);

// The installation folder field after the folder browser answered with a
// folder (ending with "\"): defaultDirName appended unless the folder ends
// with it (with or without a backslash). Empty when the browser was
// cancelled: the field does not change then.
Text ProgDirFromBrowser(const Text& chosen, const Text& defaultDirName);

// The start-menu field after the user has left it: empty gives menuDir
// back; a text that does not hold menuDir gets "\" + menuDir behind it.
Text MenuDirAfterEditing(const Text& field, const Text& menuDir);

// The start-menu field after the start-menu dialog answered: the last
// component of menuDir appended unless the answer ends with it. Empty when
// the dialog was closed: the field does not change then.
Text MenuDirFromDialog(const Text& chosen, const Text& menuDir);

// True when the text occurs in the other at least once; an empty text never
// counts as contained.
bool Contains(const Text& text, const Text& part);

// True when the text ends with the part (any text ends with an empty one).
bool EndsWith(const Text& text, const Text& part);
