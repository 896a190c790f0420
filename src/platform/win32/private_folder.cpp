#include "platform/private_folder.h"

#include <windows.h>

#include <vector>

namespace platform {

namespace {

// The security identifier of the account the thread runs as.
bool CurrentUserSid(std::vector<unsigned char>* sid) {
  HANDLE token = nullptr;
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token) &&
      !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size ? size : 1);
  bool read = size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
  CloseHandle(token);
  if (!read) return false;
  PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  if (!IsValidSid(user)) return false;
  DWORD length = GetLengthSid(user);
  sid->resize(length);
  return CopySid(length, sid->data(), user);
}

bool WellKnownSid(DWORD subAuthorities, DWORD first, DWORD second, std::vector<unsigned char>* sid) {
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID made = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, BYTE(subAuthorities), first, second, 0, 0, 0, 0, 0, 0, &made)) {
    return false;
  }
  sid->assign(static_cast<unsigned char*>(made), static_cast<unsigned char*>(made) + GetLengthSid(made));
  FreeSid(made);
  return true;
}

// A list of three full-access entries, each inherited by files and folders
// made inside.
bool BuildAccessList(const std::vector<unsigned char>* sids[3], std::vector<unsigned char>* list) {
  DWORD size = sizeof(ACL);
  for (int i = 0; i < 3; ++i) size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + DWORD(sids[i]->size());
  list->assign(size, 0);
  PACL acl = reinterpret_cast<PACL>(list->data());
  if (!InitializeAcl(acl, size, ACL_REVISION)) return false;
  for (int i = 0; i < 3; ++i) {
    PSID sid = const_cast<unsigned char*>(sids[i]->data());
    if (!AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, FILE_ALL_ACCESS, sid)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<unsigned char> PrivateFolderDescriptor() {
  std::vector<unsigned char> user, administrators, system, list;
  const std::vector<unsigned char>* sids[3] = {&user, &administrators, &system};
  SECURITY_DESCRIPTOR descriptor;
  bool described = CurrentUserSid(&user) &&
                   WellKnownSid(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, &administrators) &&
                   WellKnownSid(1, SECURITY_LOCAL_SYSTEM_RID, 0, &system) && BuildAccessList(sids, &list) &&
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
