// Small rules over texts that every part of the installer uses: ASCII case,
// blanks, fields and replacements. No system calls.
#pragma once

#include <cstddef>

#include "base/text.h"

// A space or a tab.
bool IsBlank(char c);

// Only the ASCII letters change case; every other byte stays as it is.
char UpperAscii(char c);
char LowerAscii(char c);

// Equal texts, treating the ASCII letters without regard to case.
bool EqualIgnoringAsciiCase(const Text& a, const Text& b);

// The text without its leading and trailing spaces and tabs.
Text WithoutOuterBlanks(const Text& text);

// The text without its trailing spaces and tabs.
Text WithoutTrailingBlanks(const Text& text);

// How often the character occurs in the text.
size_t CountOf(const Text& text, char c);

// Field k (from 1) of the text split at the separator; empty past the last.
Text FieldOf(const Text& text, char separator, int k);

// The text before the first mark, all of it without one.
Text Before(const Text& text, char mark);

// Every occurrence of `what`, compared case-sensitively, replaced by `with`;
// an empty `what` changes nothing.
Text ReplaceAll(const Text& text, const Text& what, const Text& with);
