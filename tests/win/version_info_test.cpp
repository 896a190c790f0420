// Version resources read through the system's version library, from small
// resource-only DLLs built for the tests (win/version_resources) and from
// files without a version resource.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/version_info.h"
#include "temp_folder.h"

namespace {

// A test DLL by its name in the build's folder of them.
Text VersionDll(const char* name) { return Text("Z:" OMBRIX_VERSION_DLLS "/") + name + ".dll"; }

// The system's own name for a language, as the installer should show it.
std::string SystemLanguageName(uint16_t language) {
  using NameFunction = DWORD(WINAPI*)(DWORD, LPSTR, DWORD);
  auto name = reinterpret_cast<NameFunction>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("version.dll"), "VerLanguageNameA")));
  char text[128] = {};
  if (name) name(language, text, sizeof text);
  return text;
}

constexpr uint64_t Fixed(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision) {
  return uint64_t(major) << 48 | uint64_t(minor) << 32 | uint64_t(build) << 16 | revision;
}

TEST(VersionInfo, StringsOfTheFirstTranslation) {
  const std::string english = SystemLanguageName(0x0409);
  const std::string german = SystemLanguageName(0x0407);
  ASSERT_FALSE(english.empty());
  ASSERT_NE(english, german);
  struct {
    const char* dll;
    const char* version;
    const char* description;
    std::string language;
    uint64_t fixed;
  } cases[] = {
      {"english_1_2", "1.2.0.0", "Ombrix test library", english, Fixed(1, 2, 0, 0)},
      {"english_2_0", "2.0.0.0", "Ombrix test library", english, Fixed(2, 0, 0, 0)},
      // The first entry of the translation table names the block that is read.
      {"german", "4.0 Build 7", "Deutsche Testbibliothek", german, Fixed(4, 0, 0, 7)},
      {"utf8", "5.0 (UTF-8)", "Code page FDE9", english, Fixed(5, 0, 0, 0)},
      {"description_only", "", "Only a description", english, Fixed(3, 1, 0, 0)},
      // A block of more than 32 KiB is read whole.
      {"large_block", "6.0 large", "Large version block", english, Fixed(6, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    platform::VersionInfo info = platform::ReadVersionInfo(VersionDll(c.dll));
    EXPECT_EQ(std::string(info.version.c_str()), c.version) << c.dll;
    EXPECT_EQ(std::string(info.description.c_str()), c.description) << c.dll;
    EXPECT_EQ(std::string(info.languageName.c_str()), c.language) << c.dll;
    EXPECT_TRUE(info.fixedVersion.present) << c.dll;
    EXPECT_EQ(info.fixedVersion.number, c.fixed) << c.dll;
  }
}

// A file without a version resource, an empty one and a missing one give
// no texts and no fixed version; only a file that exists has a creation time.
TEST(VersionInfo, FilesWithoutVersionResource) {
  TempFolder folder;
  WriteFileBytes(folder.path() / "readme.txt", {'n', 'o', ' ', 'v', 'e', 'r', 's', 'i', 'o', 'n'});
  WriteFileBytes(folder.path() / "empty.dll", {});
  // The creation time is local time, near the moment the file was made:
  // the local clock's reading, counted as the installer counts it.
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME nowAsFileTime;
  ASSERT_TRUE(SystemTimeToFileTime(&now, &nowAsFileTime));
  const int64_t nowSeconds =
      platform::SecondsSince1970(uint64_t(nowAsFileTime.dwHighDateTime) << 32 | nowAsFileTime.dwLowDateTime);
  struct {
    Text path;
    bool exists;
  } cases[] = {
      {folder.Path("readme.txt"), true},
      {folder.Path("empty.dll"), true},
      {folder.Path("missing.dll"), false},
  };
  for (const auto& c : cases) {
    platform::VersionInfo info = platform::ReadVersionInfo(c.path);
    EXPECT_EQ(std::string(info.version.c_str()), "") << c.path;
    EXPECT_EQ(std::string(info.description.c_str()), "") << c.path;
    EXPECT_EQ(std::string(info.languageName.c_str()), "") << c.path;
    EXPECT_FALSE(info.fixedVersion.present) << c.path;
    if (c.exists) {
      EXPECT_LE(std::llabs(info.creationTime - nowSeconds), 120) << c.path;
    } else {
      EXPECT_EQ(info.creationTime, 0) << c.path;
    }
  }
}

}  // namespace
