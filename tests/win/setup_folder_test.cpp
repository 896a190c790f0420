// The setup folder: its name, its rights, and its removal at the end.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actions/install_sequence.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "platform/private_folder.h"
#include "platform/runtime.h"
#include "startup/setup_folder.h"
#include "temp_folder.h"
#include "ui/wizard_texts.h"
#include "window_watcher.h"

namespace {

bool IsGuidForm(const std::string& text) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    char c = text[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

TEST(SetupFolder, NewGuidStringForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string guid = platform::NewGuidString().c_str();
    EXPECT_TRUE(IsGuidForm(guid)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 20u);
}

// The entries of a DACL: SID names with their access masks and flags.
struct AccessEntry {
  std::string sid;
  ACCESS_MASK mask;
  BYTE flags;
};

std::string SidText(PSID sid) {
  char name[256], domain[256];
  DWORD nameSize = sizeof name, domainSize = sizeof domain;
  SID_NAME_USE use;
  if (!LookupAccountSidA(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) return "?";
  return name;
}

std::vector<AccessEntry> Entries(PACL dacl) {
  std::vector<AccessEntry> entries;
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace))) continue;
    if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) {
      entries.push_back({"(not an allowing entry)", 0, 0});
    } else {
      entries.push_back({SidText(&ace->SidStart), ace->Mask, ace->Header.AceFlags});
    }
  }
  return entries;
}

std::string CurrentUserName() {
  char name[256];
  DWORD size = sizeof name;
  GetUserNameA(name, &size);
  return name;
}

// The entries of the setup folder's descriptor, each checked for full,
// inherited access.
std::multiset<std::string> DescriptorSids(const std::vector<unsigned char>& descriptor) {
  std::multiset<std::string> sids;
  BOOL present = FALSE, defaulted = TRUE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(const_cast<unsigned char*>(descriptor.data()), &present, &dacl, &defaulted)) {
    return sids;
  }
  for (const AccessEntry& entry : Entries(present ? dacl : nullptr)) {
    sids.insert(entry.sid);
    EXPECT_EQ(entry.mask, DWORD(FILE_ALL_ACCESS)) << entry.sid;
    // Files and folders made inside get the same entries.
    EXPECT_EQ(entry.flags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE) << entry.sid;
  }
  return sids;
}

TEST(SetupFolder, DescriptorGivesTheUserAdministratorsAndSystemAlone) {
  std::vector<unsigned char> descriptor = platform::PrivateFolderDescriptor();
  ASSERT_FALSE(descriptor.empty());
  ASSERT_TRUE(IsValidSecurityDescriptor(descriptor.data()));
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(descriptor.data(), &control, &revision));
  EXPECT_TRUE(control & SE_DACL_PROTECTED);  // nothing inherited from the temporary folder
  EXPECT_TRUE(control & SE_SELF_RELATIVE);
  BOOL present = FALSE, defaulted = TRUE;
  PACL dacl = nullptr;
  ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor.data(), &present, &dacl, &defaulted));
  ASSERT_TRUE(present && dacl);
  EXPECT_FALSE(defaulted);
  const std::multiset<std::string> expected = {CurrentUserName(), "Administrators", "SYSTEM"};
  EXPECT_EQ(DescriptorSids(descriptor), expected);

  // A thread that acts as the same user adds no second entry for it. (Wine
  // has one account, so a log-on as another one cannot be shown here.)
  ASSERT_TRUE(ImpersonateSelf(SecurityImpersonation));
  HANDLE threadToken = nullptr;
  EXPECT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &threadToken));
  if (threadToken) CloseHandle(threadToken);
  std::vector<unsigned char> impersonating = platform::PrivateFolderDescriptor();
  RevertToSelf();
  EXPECT_EQ(DescriptorSids(impersonating), expected);
}

// Wine keeps no descriptors of its own for files, but maps them onto the
// Unix rights: the folder as the system reports it afterwards gives nobody
// else access, and a second creation never reuses an existing folder.
TEST(SetupFolder, CreatedFolderKeepsOthersOut) {
  TempFolder temp;
  std::string folder = temp.Path("{private}").c_str();
  ASSERT_TRUE(platform::CreatePrivateFolder(folder.c_str()));
  EXPECT_FALSE(platform::CreatePrivateFolder(folder.c_str()));
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                  nullptr, &descriptor),
            DWORD(ERROR_SUCCESS));
  bool userHasAll = false;
  for (const AccessEntry& entry : Entries(dacl)) {
    EXPECT_TRUE(entry.sid == CurrentUserName() || entry.sid == "Administrators" || entry.sid == "SYSTEM")
        << entry.sid << " may use the setup folder";
    if (entry.sid == CurrentUserName()) userHasAll = (entry.mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS;
  }
  EXPECT_TRUE(userHasAll);
  LocalFree(descriptor);
}

TEST(SetupFolder, ClearingRemovesTheFilesAndTheFolder) {
  TempFolder temp;
  installer.setupFolder = temp.Path("setup\\");
  installer.setupFolderMade = 1;
  std::filesystem::create_directories(temp.path() / "setup");
  WriteFileBytes(temp.path() / "setup" / "setup.ini", BytesOf("[Info]"));
  WriteFileBytes(temp.path() / "setup" / "BeforeOX.exe", {});
  ClearSetupFolder();
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "setup"));

  // Sub-folders are not entered and read-only files stay: the folder stays too.
  std::filesystem::create_directories(temp.path() / "setup" / "sub");
  WriteFileBytes(temp.path() / "setup" / "sub" / "x.txt", BytesOf("x"));
  WriteFileBytes(temp.path() / "setup" / "loose.txt", BytesOf("x"));
  ClearSetupFolder();
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "setup" / "loose.txt"));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "setup" / "sub" / "x.txt"));

  // A folder the run did not make is left alone, and so is no folder.
  WriteFileBytes(temp.path() / "setup" / "loose.txt", BytesOf("x"));
  installer.setupFolderMade = 0;
  ClearSetupFolder();
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "setup" / "loose.txt"));
  installer.setupFolder.clear();
  installer.setupFolderMade = 1;
  ClearSetupFolder();
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "setup" / "sub"));
  ResetInstallerState();
}

TEST(SetupFolder, PathLiesDirectlyInTheTemporaryFolder) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = NewSetupFolderPath().c_str();
  ASSERT_EQ(folder.size(), strlen(temp) + 39) << folder;
  EXPECT_EQ(folder.substr(0, strlen(temp)), temp);
  EXPECT_TRUE(IsGuidForm(folder.substr(strlen(temp), 38))) << folder;
  EXPECT_EQ(folder.back(), '\\');
}

// A temporary folder with a name the ANSI code page cannot write is taken by
// its short name; one beyond the path limit gives no setup folder (not a
// relative one).
TEST(SetupFolder, TemporaryFolderThatTheAnsiNameCannotReach) {
  TempFolder temp;
  std::wstring longFolder = temp.path().wstring();
  for (wchar_t part : {L'a', L'b', L'c', L'd', L'e'}) {
    longFolder += L"\\" + std::wstring(50, part);
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + longFolder).c_str(), nullptr));
  }
  std::wstring unicodeFolder = temp.path().wstring() + L"\\\u017Bdir";
  ASSERT_TRUE(CreateDirectoryW(unicodeFolder.c_str(), nullptr));
  wchar_t saved[32768];
  DWORD savedLength = GetEnvironmentVariableW(L"TMP", saved, 32768);
  SetEnvironmentVariableW(L"TMP", unicodeFolder.c_str());
  std::string setup = NewSetupFolderPath().c_str();
  SetEnvironmentVariableW(L"TMP", longFolder.c_str());
  std::string none = NewSetupFolderPath().c_str();
  SetEnvironmentVariableW(L"TMP", savedLength ? saved : nullptr);

  ASSERT_FALSE(setup.empty());
  EXPECT_EQ(setup.find('?'), std::string::npos) << setup;
  std::string parent = setup.substr(0, setup.size() - 39);
  EXPECT_NE(parent, temp.Path("").c_str()) << "a short name";
  DWORD attributes = GetFileAttributesA(parent.c_str());
  EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << parent;
  EXPECT_EQ(none, "");
}

// What a user sees when the setup folder cannot be made: the log-in offer
// (for a user without administrator rights), then the error box. The
// watcher acts as the user from a second thread.
class FailureWatcher : public WindowWatcher {
 public:
  // makeParent: when the log-in dialog shows, create the folder's parent,
  // so that the second attempt succeeds.
  FailureWatcher(const std::filesystem::path& parent, bool makeParent) : parent_(parent), makeParent_(makeParent) {
    Start();
  }
  ~FailureWatcher() override { Stop(); }

  std::vector<std::string> seen;  // captions, in order
  std::string boxText;

 private:
  void Watch() override {
    for (;;) {
      HWND window = nullptr;
      const char* caption = nullptr;
      if (!WaitFor([&] {
            if (Stopping()) return true;
            for (const char* candidate : {" Login as administrator", "Error - Copy File"}) {
              window = FindWindowA(nullptr, candidate);
              if (window && IsWindowVisible(window)) {
                caption = candidate;
                return true;
              }
            }
            return false;
          }) ||
          Stopping()) {
        return;  // nothing (more) came
      }
      seen.push_back(caption);
      if (seen.back() == " Login as administrator") {
        if (makeParent_) std::filesystem::create_directories(parent_);
        PostMessageA(window, WM_CLOSE, 0, 0);
      } else {
        char text[256] = {};
        HWND part = FindWindowExA(window, nullptr, "Static", nullptr);
        while (part && (GetWindowLongA(part, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          part = FindWindowExA(window, part, "Static", nullptr);
        }
        if (part) GetWindowTextA(part, text, sizeof text);
        boxText = text;
        PostMessageA(window, WM_COMMAND, IDOK, 0);
      }
      WaitFor([&] { return !IsWindow(window); });
    }
  }

  std::filesystem::path parent_;
  bool makeParent_;
};

class SetupFolderFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstallerState();
    ResetWizardTexts();
    installer.setupFolder = temp_.Path("missing\\{setup}\\");
  }
  void TearDown() override {
    SetAdministratorTest(nullptr);
    ResetInstallerState();
  }
  std::filesystem::path Parent() const { return temp_.path() / "missing"; }
  TempFolder temp_;
};

bool NoAdministrator() { return false; }
bool Administrator() { return true; }

TEST_F(SetupFolderFailure, UserWithoutAdministratorRightsIsOfferedTheLogInThenTheError) {
  SetAdministratorTest(NoAdministrator);
  bool made;
  std::vector<std::string> seen;
  std::string boxText;
  {
    FailureWatcher watcher(Parent(), false);
    made = MakeSetupFolder();
    watcher.Stop();
    seen = watcher.seen;
    boxText = watcher.boxText;
  }
  EXPECT_FALSE(made);
  EXPECT_FALSE(installer.setupFolderMade);
  EXPECT_EQ(seen, (std::vector<std::string>{" Login as administrator", "Error - Copy File"}));
  EXPECT_EQ(boxText, "Copying file(s) failed.");
}

TEST_F(SetupFolderFailure, SecondAttemptAfterTheLogInCanSucceed) {
  SetAdministratorTest(NoAdministrator);
  bool made;
  std::vector<std::string> seen;
  {
    FailureWatcher watcher(Parent(), true);
    made = MakeSetupFolder();
    watcher.Stop();
    seen = watcher.seen;
  }
  EXPECT_TRUE(made);
  EXPECT_TRUE(installer.setupFolderMade);
  EXPECT_TRUE(std::filesystem::is_directory(Parent() / "{setup}"));
  EXPECT_EQ(seen, (std::vector<std::string>{" Login as administrator"})) << "no error box";
}

TEST_F(SetupFolderFailure, AdministratorGetsTheErrorAtOnce) {
  SetAdministratorTest(Administrator);
  std::vector<std::string> seen;
  {
    FailureWatcher watcher(Parent(), true);
    EXPECT_FALSE(MakeSetupFolder());
    watcher.Stop();
    seen = watcher.seen;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Error - Copy File"}));
  EXPECT_FALSE(std::filesystem::exists(Parent()));
}

TEST_F(SetupFolderFailure, NoSetupFolderNameIsAFailedCreation) {
  SetAdministratorTest(Administrator);
  installer.setupFolder.clear();
  std::vector<std::string> seen;
  {
    FailureWatcher watcher(Parent(), false);
    EXPECT_FALSE(MakeSetupFolder());
    watcher.Stop();
    seen = watcher.seen;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Error - Copy File"}));
  EXPECT_TRUE(SetupFilePath("setup.ini").empty()) << "no setup file is looked for relative to anything";
}

}  // namespace
