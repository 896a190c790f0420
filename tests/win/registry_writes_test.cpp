// Registry values written by the installer, read back raw from the real
// registry: the byte counts with and without the terminating NUL, the
// results of RegWriteString, and file associations in both layouts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actions/file_type_rules.h"
#include "actions/file_types.h"
#include "actions/registry_writes.h"
#include "platform/system.h"

namespace {

// Registry keys a test may create, removed afterwards from the first one
// of their parents that did not exist before, with everything below it.
class KeysToRemove {
 public:
  void Add(HKEY root, const std::string& path) {
    for (size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
      std::string prefix = path.substr(0, end);
      HKEY probe;
      if (RegOpenKeyExA(root, prefix.c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS) {
        created_.emplace_back(root, prefix);
        return;
      }
      RegCloseKey(probe);
      if (end == std::string::npos) return;
    }
  }
  ~KeysToRemove() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) RegDeleteTreeA(it->first, it->second.c_str());
  }

 private:
  std::vector<std::pair<HKEY, std::string>> created_;
};

// A string value exactly as stored: its type and every byte of its data.
// The registry keeps strings in UTF-16, so the data is read through the
// wide function and turned back into the ANSI code page; a NUL stored with
// the text comes back as a NUL byte.
struct RawValue {
  bool found = false;
  DWORD type = 0;
  DWORD storedBytes = 0;
  std::string text;
};

std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size(), L'\0');
  int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), &wide[0], int(wide.size()));
  wide.resize(size_t(length));
  return wide;
}

std::string Ansi(const std::wstring& wide) {
  std::string ansi(wide.size() * 2, '\0');
  int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), &ansi[0], int(ansi.size()), nullptr,
                                   nullptr);
  ansi.resize(size_t(length));
  return ansi;
}

RawValue ReadRaw(HKEY root, const std::string& path, const std::string& name) {
  RawValue value;
  HKEY key;
  if (RegOpenKeyExW(root, Wide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  std::wstring wideName = Wide(name);
  DWORD size = 0;
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    std::wstring data(size / 2 + 1, L'\0');
    value.found = RegQueryValueExW(key, wideName.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(&data[0]),
                                   &size) == ERROR_SUCCESS;
    value.storedBytes = size;
    data.resize(size / 2);
    value.text = Ansi(data);
  }
  RegCloseKey(key);
  return value;
}

bool KeyExists(HKEY root, const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void SetRaw(HKEY root, const std::string& path, const char* name, const std::string& text) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
  RegCloseKey(key);
}

// A text as the registry stores it, with its NUL.
std::string WithNul(const std::string& text) { return text + '\0'; }

const char kTestKey[] = "Software\\Ombrix Test Registry";

// RegWriteString counts a text's bytes without its NUL. The system stores
// the NUL anyway when it follows the counted bytes (NT's rule for strings,
// and the text always has one there), so the count shows with an empty
// text: nothing is stored, where the uninstall entry's counted NUL stores
// two bytes.
TEST(RegWriteString, WritesWithoutTheTerminatingNul) {
  KeysToRemove keys;
  std::string path = std::string(kTestKey) + "\\Deep\\Er";
  keys.Add(HKEY_CURRENT_USER, path);
  struct {
    const char* name;
    const char* text;
    std::string stored;
  } cases[] = {
      {"InstallDir", "C:\\Program Files\\Viewer\\", WithNul("C:\\Program Files\\Viewer\\")},
      {"", "the key's default value", WithNul("the key's default value")},
      {"Empty", "", ""},
      {"Caf\xE9", "\xC4\xD6\xDC \x80", WithNul("\xC4\xD6\xDC \x80")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegWriteString(kCurrentUserKey, path.c_str(), c.name, c.text), kRegWritten) << c.name;
    RawValue value = ReadRaw(HKEY_CURRENT_USER, path, c.name);
    EXPECT_TRUE(value.found) << c.name;
    EXPECT_EQ(value.type, DWORD(REG_SZ)) << c.name;
    EXPECT_EQ(value.text, c.stored) << c.name;
    EXPECT_EQ(value.storedBytes, 2 * Wide(c.stored).size()) << c.name;
  }
  // Written again: the value is replaced, the others stay.
  EXPECT_EQ(RegWriteString(kCurrentUserKey, path.c_str(), "InstallDir", "D:\\"), kRegWritten);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "InstallDir").text, WithNul("D:\\"));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "").text, WithNul("the key's default value"));
}

// Tasks name the root by its handle value, modulo 2^32.
TEST(RegWriteString, EachPredefinedRootReachesItsKey) {
  struct {
    uint32_t root;
    HKEY key;
    std::string path;
  } cases[] = {
      {kClassesRootKey, HKEY_CLASSES_ROOT, "Ombrix Test Registry"},
      {kCurrentUserKey, HKEY_CURRENT_USER, kTestKey},
      {uint32_t(-2147483647), HKEY_CURRENT_USER, kTestKey},
      {kLocalMachineKey, HKEY_LOCAL_MACHINE, kTestKey},
      {kUsersKey, HKEY_USERS, std::string(".DEFAULT\\") + kTestKey},
      {kCurrentConfigKey, HKEY_CURRENT_CONFIG, kTestKey},
  };
  for (const auto& c : cases) {
    KeysToRemove keys;
    keys.Add(c.key, c.path);
    EXPECT_EQ(RegWriteString(c.root, c.path.c_str(), "Root", "reached"), kRegWritten) << std::hex << c.root;
    EXPECT_EQ(ReadRaw(c.key, c.path, "Root").text, WithNul("reached")) << std::hex << c.root;
  }
}

TEST(RegWriteString, Failures) {
  KeysToRemove keys;
  keys.Add(HKEY_CURRENT_USER, kTestKey);
  // Predefined keys that hold no writable values, and numbers that are no
  // predefined key at all, are never handed to the system.
  for (uint32_t root : {0u, 1u, 0x80000004u, 0x80000006u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(RegWriteString(root, kTestKey, "Name", "text"), kRegKeyFailed) << std::hex << root;
  }
  // A key name longer than the registry's limit of 255 characters.
  std::string tooLong = std::string(kTestKey) + "\\" + std::string(300, 'k');
  EXPECT_EQ(RegWriteString(kCurrentUserKey, tooLong.c_str(), "Name", "text"), kRegKeyFailed);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, tooLong));
  // A value name longer than the registry's limit of 16383 characters: the
  // key is there, the value is not.
  EXPECT_EQ(RegWriteString(kCurrentUserKey, kTestKey, Text(16384, 'v'), "text"), kRegValueFailed);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kTestKey));
}

// The uninstall entry stores its texts with the terminating NUL, so that an
// empty text holds just that NUL; an existing key keeps its other values.
TEST(RegistryKeyWrites, NulCountedOrNot) {
  KeysToRemove keys;
  std::string path = std::string(kTestKey) + "\\Uninstall\\Viewer Entry";
  keys.Add(HKEY_CURRENT_USER, path);
  SetRaw(HKEY_CURRENT_USER, path, "EstimatedSize", "kept");
  platform::RegistryKey* key = platform::CreateRegistryKey(platform::RegistryHive::kCurrentUser, path.c_str());
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(platform::WriteRegistryText(key, "DisplayName", "Viewer  ", platform::StoredNul::kCounted));
  EXPECT_TRUE(platform::WriteRegistryText(key, "Contact", "", platform::StoredNul::kCounted));
  EXPECT_TRUE(platform::WriteRegistryText(key, "Publisher", "", platform::StoredNul::kNotCounted));
  platform::CloseRegistryKey(key);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "DisplayName").text, std::string("Viewer  \0", 9));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "Contact").text, std::string(1, '\0'));
  RawValue publisher = ReadRaw(HKEY_CURRENT_USER, path, "Publisher");
  EXPECT_TRUE(publisher.found);
  EXPECT_EQ(publisher.text, "");
  EXPECT_EQ(publisher.storedBytes, 0u);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "DisplayName").storedBytes, 2u * 9);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "Contact").storedBytes, 2u);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, path, "EstimatedSize").text, std::string("kept\0", 5));
  // A value cannot be written without a key.
  EXPECT_FALSE(platform::WriteRegistryText(nullptr, "DisplayName", "x", platform::StoredNul::kCounted));
  platform::CloseRegistryKey(nullptr);
}

HKEY HandleOf(uint32_t root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root)); }

// The file type of a test program, written in one layout or the other by
// replacing the system's version value.
class FileTypeTest : public ::testing::Test {
 protected:
  static constexpr const char* kExtension = "ombrixtest";
  static constexpr const char* kProgram = "C:\\Program Files\\Ombrix Test\\ombrixtestviewer.exe";
  static constexpr uint32_t kFirstLayoutVersion = 0x1DB10106u;   // build 7601: low byte 0xB1
  static constexpr uint32_t kSecondLayoutVersion = 0x0A000006u;  // build 2560: low byte 0

  void SetUp() override {
    keys_.Add(HKEY_CLASSES_ROOT, "Applications\\ombrixtestviewer.exe");
    keys_.Add(HKEY_CLASSES_ROOT, ".ombrixtest");
    keys_.Add(HKEY_CLASSES_ROOT, "ombrixtest_auto_file");
    keys_.Add(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ombrixtest");
    keys_.Add(HKEY_LOCAL_MACHINE, "Software\\Classes\\.ombrixtest");
    keys_.Add(HKEY_LOCAL_MACHINE, "Software\\Classes\\ombrixtestviewer.exe");
  }
  void TearDown() override { ResetWindowsVersionForTesting(); }

  void Register(uint32_t version, const char* description, const char* iconText) {
    SetWindowsVersionForTesting(version);
    RegisterFileType(kExtension, description, kProgram, iconText);
  }
  // Every row of the layout is in the registry (with the NUL the system adds).
  void ExpectRows(const char* description, const char* iconText, bool firstLayout) {
    for (const RegistryRow& row : FileTypeRows(kExtension, description, kProgram, iconText, firstLayout)) {
      RawValue value = ReadRaw(HandleOf(row.root), row.keyPath.c_str(), row.valueName.c_str());
      EXPECT_TRUE(value.found) << row.keyPath.c_str();
      EXPECT_EQ(value.text, WithNul(row.data.c_str())) << row.keyPath.c_str();
    }
  }
  KeysToRemove keys_;
};

TEST_F(FileTypeTest, FirstLayout) {
  Register(kFirstLayoutVersion, "", "");
  ExpectRows("", "", true);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "ombrixtest_auto_file\\DefaultIcon"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "ombrixtest_auto_file\\shell"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\ombrixtestviewer.exe"));
}

TEST_F(FileTypeTest, SecondLayout) {
  Register(kSecondLayoutVersion, "", "");
  ExpectRows("", "", false);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Classes\\ombrixtestviewer.exe\\DefaultIcon"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "ombrixtest_auto_file"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "Applications\\ombrixtestviewer.exe"));
  EXPECT_FALSE(
      KeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ombrixtest"));
}

// A second registration writes its rows over the first; values it does not
// write stay, among them an icon it no longer names.
TEST_F(FileTypeTest, SecondCallOverwritesAndOtherValuesStay) {
  for (uint32_t version : {kFirstLayoutVersion, kSecondLayoutVersion}) {
    bool first = version == kFirstLayoutVersion;
    std::string extensionKey = first ? ".ombrixtest" : "Software\\Classes\\.ombrixtest";
    std::string iconKey =
        first ? "ombrixtest_auto_file\\DefaultIcon" : "Software\\Classes\\ombrixtestviewer.exe\\DefaultIcon";
    HKEY root = first ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
    Register(version, "Viewer document", "C:\\Prog\\icons.dll,3");
    ExpectRows("Viewer document", "C:\\Prog\\icons.dll,3", first);
    SetRaw(root, extensionKey, "Content Type", "text/x-ombrix");
    Register(version, "Viewer document, second", "");
    ExpectRows("Viewer document, second", "", first);
    EXPECT_EQ(ReadRaw(root, iconKey, "").text, WithNul("C:\\Prog\\icons.dll,3")) << version;
    EXPECT_EQ(ReadRaw(root, extensionKey, "Content Type").text, WithNul("text/x-ombrix")) << version;
  }
}

}  // namespace
