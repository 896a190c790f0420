// How the running-program check compares a process's executable name with
// the package's program file name.
#pragma once

#include "base/text.h"

// Upper-cases the letters a to z and every byte from 0xE0 to 0xFF (the
// accented small letters of the ANSI code page, and also the division sign
// and ÿ, which have no capital there) by subtracting 0x20; other bytes stay.
Text UpperCaseForProcessList(const Text& text);

// The file-name part of a process's executable: the text behind the last
// "\" or "/", up to a double quote if one follows.
Text ProcessFileNamePart(const Text& exeFile);

// True when the process's executable name has the program's file name,
// compared byte for byte after upper-casing both. An empty program name
// never matches.
bool ProcessNameMatches(const Text& exeFile, const Text& programFileName);
