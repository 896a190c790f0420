#include "platform/private_folder.h"

#include <windows.h>

namespace platform {

namespace {

using Sid = std::vector<unsigned char>;

// The user of a token.
bool TokenUserSid(HANDLE token, Sid* sid) {
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  if (!size) return false;
  std::vector<unsigned char> buffer(size);
  if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return false;
  PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  if (!IsValidSid(user)) return false;
  sid->assign(static_cast<unsigned char*>(user), static_cast<unsigned char*>(user) + GetLengthSid(user));
  return true;
}

// The user who started the installer, and the account the thread acts as
// after an administrator log-on: both must reach the folder, since the
// impersonation ends before the last helper program runs and the folder is
// removed.
bool AddCurrentUsers(std::vector<Sid>* sids) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  Sid processUser;
  bool read = TokenUserSid(token, &processUser);
  CloseHandle(token);
  if (!read) return false;
  sids->push_back(processUser);
  if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
    Sid threadUser;
    if (TokenUserSid(token, &threadUser) && threadUser != processUser) sids->push_back(threadUser);
    CloseHandle(token);
  }
  return true;
}

bool AddWellKnownSid(DWORD subAuthorities, DWORD first, DWORD second, std::vector<Sid>* sids) {
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID made = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, BYTE(subAuthorities), first, second, 0, 0, 0, 0, 0, 0, &made)) {
    return false;
  }
  sids->push_back(Sid(static_cast<unsigned char*>(made), static_cast<unsigned char*>(made) + GetLengthSid(made)));
  FreeSid(made);
  return true;
}

// One full-access entry per SID, each inherited by the files and folders
// made inside.
bool BuildAccessList(const std::vector<Sid>& sids, std::vector<unsigned char>* list) {
  DWORD size = sizeof(ACL);
  for (const Sid& sid : sids) size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + DWORD(sid.size());
  list->assign(size, 0);
  PACL acl = reinterpret_cast<PACL>(list->data());
  if (!InitializeAcl(acl, size, ACL_REVISION)) return false;
  for (const Sid& sid : sids) {
    PSID entry = const_cast<unsigned char*>(sid.data());
    if (!AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, FILE_ALL_ACCESS, entry)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<unsigned char> PrivateFolderDescriptor() {
  std::vector<Sid> sids;
  std::vector<unsigned char> list;
  SECURITY_DESCRIPTOR descriptor;
  bool described = AddCurrentUsers(&sids) &&
                   AddWellKnownSid(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, &sids) &&
                   AddWellKnownSid(1, SECURITY_LOCAL_SYSTEM_RID, 0, &sids) && BuildAccessList(sids, &list) &&
                   InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                   SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<PACL>(list.data()), FALSE) &&
                   SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  if (!described) return {};
  // One block that holds the list too, so it outlives the vectors above.
  DWORD size = 0;
  MakeSelfRelativeSD(&descriptor, nullptr, &size);
  std::vector<unsigned char> selfRelative(size);
  if (!size || !MakeSelfRelativeSD(&descriptor, selfRelative.data(), &size)) return {};
  return selfRelative;
}

bool CreatePrivateFolder(const Text& path) {
  std::vector<unsigned char> descriptor = PrivateFolderDescriptor();
  if (descriptor.empty()) return CreateDirectoryA(path.c_str(), nullptr);
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.data(), FALSE};
  return CreateDirectoryA(path.c_str(), &attributes);
}

}  // namespace platform
