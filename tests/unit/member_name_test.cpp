/*
 * Tests the checks applied to member names from a pack: whether a name stays inside the
 * destination folder, which extension it has, and whether that extension is in an exclusion list.
 * Both backslash and slash act as separators in every check.
 */
#include "pack/member_name.h"

#include <gtest/gtest.h>

TEST(MemberName, SafeNamesStayInsideTheDestination) {
  // Dots inside a name ("..hidden", "a..b") and device-like names that are not devices ("COM10",
  // "console.txt") are ordinary names.
  const char* safe[] = {"setup.ini", "sub\\file.ext", "a\\b\\c.txt", "folder\\", "a\\b\\", "x.y.z", "..hidden",
                        "a..b", "name with blanks.txt", "console.txt", "COM10", "\xE4\xF6\xFC.txt", "a/b"};
  for (const char* name : safe) EXPECT_TRUE(IsSafeMemberName(name)) << name;
}

TEST(MemberName, NamesThatEscapeOrMisdirectAreRefused) {
  // Device names are refused with an extension, in any component, in any case and with a trailing
  // blank.
  const char* unsafe[] = {
      "",                                       // nothing to write
      "\\x", "/x",                              // rooted
      "C:x", "C:\\x", "c:/x",                   // drive
      "\\\\server\\share\\x", "//server/share", // UNC
      "..\\x", "a\\..\\..\\x", "a/../../x", "..", "a\\..",  // parent references
      ".. \\x", "a\\...\\x", ". \\x", ".\\x",   // components Windows trims to a dot reference
      "a\\\\b",                                 // empty component
      "file.txt:stream", "a\\b::$DATA",         // NTFS streams
      "CON", "nul.txt", "con.d\\x", "a\\Com1.log", "LPT9", "aux ", "CONOUT$", "lpt\xB2.txt",  // devices
      "\\",                                     // a rooted folder
  };
  for (const char* name : unsafe) EXPECT_FALSE(IsSafeMemberName(name)) << name;
}

// The extension keeps its case, a name that starts with a dot has one, and a dot in a folder
// component gives none.
TEST(MemberName, ExtensionIsTextAfterTheLastDotOfTheLastComponent) {
  struct Case {
    const char* name;
    const char* extension;
  } cases[] = {{"a.ini", "ini"},         {"a.b.dat", "dat"},     {"noext", ""},    {"dir.x\\file", ""},
               {"dir.x/file", ""},       {"sub\\f.INI", "INI"},  {"trailing.", ""}, {".profile", "profile"}};
  for (const Case& c : cases) EXPECT_EQ(MemberExtension(c.name), c.extension) << c.name;
}

// Only the first count items of the list are compared, with case; an empty counted item matches a
// name without extension, so "noext" is excluded by "ini||" (count 2) but not by "ini|" (count 1).
TEST(MemberName, ExcludedExtensionsCompareOnlyCountedItemsExactly) {
  struct Case {
    const char* name;
    const char* list;
    bool excluded;
  } cases[] = {
      {"a.ini", "ini|", true},     {"a.ini", "ini", true},       {"a.txt", "ini|txt", false},  // only ini counted
      {"a.txt", "ini|txt|", true}, {"a.INI", "ini|", false},     {"a.ini", "", false},
      {"noext", "ini||", true},    {"noext", "ini|", false},     {"a.dat", "ini|dat|exe|", true},
  };
  for (const Case& c : cases) {
    int count = 0;
    // The count is the number of bars: "ini|txt" gives 1, leaving "txt" out.
    for (const char* p = c.list; *p; ++p) count += *p == '|';
    // A list with text but no bar still counts its one item, as "ini" does.
    if (count == 0 && *c.list) count = 1;
    EXPECT_EQ(HasExcludedExtension(c.name, c.list, count), c.excluded) << c.name << " in " << c.list;
  }
}
