// Where the uninstaller may remove things: the rules that keep a damaged or
// tampered record from reaching outside the installation. Paths use "\"
// (a "/" counts as one too); folders end with one. No system calls.
#pragma once

#include <vector>

#include "base/text.h"

// A path relative to the installation folder that stays inside it, as
// [Files] and [Dirs] name them: not empty, not rooted ("\x"), no drive or
// other colon ("C:\x", "C:x"), and no part that is "..", "." or otherwise
// only dots, nor an empty part ("a\\b"); a folder's trailing "\" is fine.
bool IsSafeRelativeEntry(const Text& entry);

// A full path as the undo lines and shortcuts name them: a drive path
// ("C:\...") or a network path ("\\server\share\..."), with no colon after
// the drive and no part of dots only (no "..") or empty.
bool IsSafeFullPath(const Text& path);

// A shortcut file that may be removed: a safe full path whose name is more
// than the ending ".lnk" (ASCII case ignored).
bool IsSafeLinkPath(const Text& path);

// True when the path lies below the folder (which ends with "\"), compared
// without regard to the case of ASCII letters; the folder itself is not
// below itself.
bool LiesBelow(const Text& path, const Text& folder);

// True when both name the same folder, whatever the case of ASCII letters
// and with or without one trailing "\".
bool SameFolder(const Text& a, const Text& b);

// The folder above a folder path ("C:\a\b\" gives "C:\a\"); empty at a
// drive or share root or without a "\".
Text ParentFolder(const Text& folder);

// Whether everything in the folder may be removed at the user's wish: a
// full path that is neither a drive's or share's root nor one of the
// system's folders nor above one of them (C:\, C:\Program Files\, the
// user's profile, ...).
bool MayEmptyFolder(const Text& folder, const std::vector<Text, PlainAllocator<Text>>& systemFolders);
