#include "builder/installer_content.h"

#include "builder/uninstall_data.h"
#include "builder/windows_names.h"
#include "pack/pack_format.h"
#include "platform/files.h"

namespace {

// Puts a member at the top of the program files in name order: before the
// first top-level member whose name follows it (and so before that one's
// contents).
void InsertAtTop(std::vector<InstallerMember>* members, InstallerMember member) {
  auto at = members->begin();
  for (; at != members->end(); ++at) {
    const Text& name = at->item.name;
    size_t separator = name.find('\\');
    bool topLevel = separator == Text::npos || separator + 1 == name.size();
    if (topLevel && NameOrderBefore(member.item.name, name)) break;
  }
  members->insert(at, std::move(member));
}

}  // namespace

InstallerMember MemberOf(const PackageItem& item) {
  InstallerMember member;
  member.item.name = item.name;
  member.item.kind = item.isFolder ? pack_format::kKindFolder : pack_format::kKindFile;
  member.item.sourcePath = item.isFolder ? Text() : item.sourcePath;
  // A file's creation time tells when it was last copied: only the
  // last-write time travels with a package, so it stands for both.
  member.item.creationTime = member.item.lastWriteTime = item.lastWriteTime;
  Text lower = item.name.size() >= 4 ? item.name.substr(item.name.size() - 4) : Text();
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  member.item.storeRaw = lower == ".pck";
  member.size = item.isFolder ? 0 : item.size;
  return member;
}

InstallerContent ComposeContent(const PackagePlan& plan, const Text& stub, const Text& uninstaller) {
  InstallerContent content;
  content.stubPath = stub;
  for (const PackageItem& item : plan.setupFiles) content.setupFiles.push_back(MemberOf(item));
  for (const PackageItem& item : plan.programFiles) content.programFiles.push_back(MemberOf(item));
  content.setupPackTime = plan.newestTime;

  PackageItem uninstallerItem;
  uninstallerItem.name = kUninstallerName;
  uninstallerItem.sourcePath = uninstaller;
  uninstallerItem.size = platform::FileSize(uninstaller);
  uint64_t created = 0;
  platform::ReadTimes(uninstaller, &created, &uninstallerItem.lastWriteTime);
  InsertAtTop(&content.programFiles, MemberOf(uninstallerItem));

  std::vector<Text> names;
  for (const InstallerMember& member : content.programFiles) names.push_back(member.item.name);
  BuildRecord record = plan.record;
  ListInstalledItems(names, &record.files, &record.folders);
  Text text = ComposeUninstallData(record);
  InstallerMember data;
  data.item.name = kUninstallDataName;
  data.item.kind = pack_format::kKindFile;
  data.item.creationTime = data.item.lastWriteTime = plan.newestTime;
  data.bytes.assign(text.begin(), text.end());
  data.size = int64_t(text.size());
  InsertAtTop(&content.programFiles, std::move(data));
  return content;
}

