// Where the setup folder goes: always an absolute folder directly in the
// temporary folder, by a name short enough for the files inside.
#include "startup/setup_folder_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kGuid[] = "{0F8A4C55-1B6E-4A53-9D0B-2C8E7F3A6B11}";

std::string In(const std::string& folder) { return folder + kGuid + "\\"; }

TEST(SetupFolderRules, LongNameElseShortNameDirectlyInTheTemporaryFolder) {
  // The longest temporary folder that still leaves room, and one more.
  const std::string fitting = "C:\\" + std::string(kMaxSetupFolderLength - 39 - 4, 'y') + "\\";
  const std::string tooLong = "C:\\" + std::string(kMaxSetupFolderLength - 39 - 3, 'y') + "\\";
  struct {
    size_t longLength;
    std::string longForm, shortForm;
    const char* guid;
    std::string expected;
  } cases[] = {
      {19, "C:\\users\\me\\Temp\\", "C:\\users\\me\\Temp\\", kGuid, In("C:\\users\\me\\Temp\\")},
      {18, "C:\\users\\me\\Temp", "", kGuid, In("C:\\users\\me\\Temp\\")},
      {14, "\\\\server\\temp\\", "", kGuid, In("\\\\server\\temp\\")},
      // A name the code page cannot write goes by its short name.
      {19, "", "C:\\users\\ZTEM~1\\", kGuid, In("C:\\users\\ZTEM~1\\")},
      {fitting.size(), fitting, "", kGuid, In(fitting)},
      // Too long by the long name, even with a short short name.
      {tooLong.size(), tooLong, "C:\\YYYY~1\\", kGuid, ""},
      {300, "", "C:\\AAAA~1\\BBBB~1\\", kGuid, ""},
      // Never a relative folder: none at all, a relative or drive-relative
      // one, or no GUID.
      {0, "", "", kGuid, ""},
      {5, "Temp\\", "", kGuid, ""},
      {7, "C:Temp\\", "\\Temp\\", kGuid, ""},
      {8, "C:\\Temp\\", "", "", ""},
  };
  for (const auto& c : cases) {
    Text folder = SetupFolderIn(c.longLength, c.longForm.c_str(), c.shortForm.c_str(), c.guid);
    EXPECT_EQ(std::string(folder.c_str()), c.expected) << c.longForm << " | " << c.shortForm;
    EXPECT_LE(folder.size(), kMaxSetupFolderLength);
  }
}

}  // namespace
