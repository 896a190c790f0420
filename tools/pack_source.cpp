/*
 * Builds the member list of a new pack by walking a folder tree depth first. Each folder is
 * listed, its entries are sorted, named in the pack's spelling and checked, and each subfolder is
 * walked right after its own item is added, so it comes before its contents. The first failure
 * stops the walk and leaves a reason in *error.
 */
#include "pack_source.h"

#include <algorithm>

#include "pack/member_name.h"
#include "pack/pack_format.h"
#include "platform/files.h"
#include "platform/names.h"

namespace {

bool EndsWithPck(const Text& name) {
  if (name.size() < 4) return false;
  Text end = name.substr(name.size() - 4);
  // Only ASCII capitals are lowered, so "DATA.PCK" also matches.
  for (char& c : end) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return end == ".pck";
}

bool CollectFolder(const Text& path, const Text& prefix, std::vector<PackItem>* items, Text* error) {
  std::vector<platform::FolderItem> found;
  if (!platform::ListFolder(path, &found)) {
    *error = "cannot list " + platform::DisplayPath(path);
    return false;
  }
  // Sorted by native name, before conversion to the pack's spelling.
  std::sort(found.begin(), found.end(),
            [](const platform::FolderItem& a, const platform::FolderItem& b) { return a.name < b.name; });
  for (const platform::FolderItem& entry : found) {
    Text packName;
    // A converted name containing a backslash would split into extra levels, so it is rejected
    // just like a name outside the ANSI code page.
    if (!platform::PackNameFromNative(entry.name, &packName) || packName.find('\\') != Text::npos) {
      *error = "cannot name " + platform::DisplayPath(path + "\\" + entry.name) + " in a pack: not in the ANSI code page (Windows-1252)";
      return false;
    }
    PackItem item;
    // prefix ends in the parent's backslash, so prefix "a\" and name "b.txt" give "a\b.txt".
    item.name = prefix + packName + (entry.isFolder ? "\\" : "");
    if (!IsSafeMemberName(item.name)) {
      *error = "cannot pack " + platform::DisplayPath(path + "\\" + entry.name) + ": Windows cannot write that name";
      return false;
    }
    item.kind = entry.isFolder ? pack_format::kKindFolder : pack_format::kKindFile;
    item.sourcePath = path + "\\" + entry.name;
    item.creationTime = entry.creationTime;
    item.lastWriteTime = entry.lastWriteTime;
    item.storeRaw = EndsWithPck(packName);
    items->push_back(item);
    if (entry.isFolder && !CollectFolder(item.sourcePath, item.name, items, error)) return false;
  }
  return true;
}

}  // namespace

bool CollectPackItems(const Text& folder, std::vector<PackItem>* items, Text* error) {
  // On failure, items keeps whatever members were collected before it.
  items->clear();
  if (!platform::IsFolder(folder)) {
    *error = platform::DisplayPath(folder) + " is not a folder";
    return false;
  }
  Text root = folder;
  while (root.size() > 1 && (root.back() == '\\' || root.back() == '/')) root.pop_back();
  return CollectFolder(root, Text(), items, error);
}
