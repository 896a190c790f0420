// Whether Windows can write a name that a package brings along, checked
// before anything is built: an installer whose files cannot be written on
// the user's machine is found out here rather than there.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text.h"

// The longest relative path a program file may have: Windows takes paths of
// up to 259 characters, and an installation folder of up to 59 characters
// ("C:\Program Files (x86)\" and a product name) must fit in front of it.
constexpr size_t kLongestProgramPath = 200;

// What keeps Windows from writing the relative name (components separated
// by backslashes, a folder ending with one), or empty when nothing does:
// control characters, the characters < > : " / \ | ? * inside a component,
// a component that ends with a dot or a blank (Windows drops them), empty
// components, and device names (CON, NUL, COM1, LPT1, ... with any
// extension).
Text WindowsNameProblem(const Text& name);

// The name with the letters of Windows-1252 in upper case, as Windows
// compares file names.
Text FoldedName(const Text& name);

// The order of names in the packs the builder writes: as Windows lists
// them, case aside, and by their bytes where only case tells them apart.
bool NameOrderBefore(const Text& a, const Text& b);

// For each name, the index of an earlier name in the same folder that differs
// from it only in case, or -1. Names whose folders already differ only in
// case are not reported again.
std::vector<long> CaseTwins(const std::vector<Text>& names);
