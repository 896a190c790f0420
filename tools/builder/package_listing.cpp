/*
 * Lists a package folder into a PackageListing: the top-level items, plus the whole tree under the
 * program folder. Every item is named in the pack's spelling, and folder names end in a backslash.
 * ListOneFolder reads, converts and sorts a single folder. ListTree recurses depth-first, so each
 * folder is followed directly by its contents. Each problem is reported as an error.
 */
#include "builder/package_listing.h"

#include <algorithm>

#include "base/text_rules.h"
#include "builder/windows_names.h"
#include "platform/files.h"
#include "platform/names.h"

namespace {

Text WithoutTrailingSeparators(const Text& path) {
  Text trimmed = path;
  while (trimmed.size() > 1 && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
  return trimmed;
}

// The items of one folder in the pack's spelling, sorted by it; names that
// cannot be spelled so are reported and left out.
std::vector<PackageItem> ListOneFolder(const Text& path, const Text& shownFolder, const Text& prefix,
                                       CheckReport* report, bool* listed) {
  std::vector<PackageItem> items;
  std::vector<platform::FolderItem> found;
  *listed = platform::ListFolder(path, &found);
  if (!*listed) {
    report->Error(platform::DisplayPath(path), 0, "cannot list this folder");
    return items;
  }
  for (const platform::FolderItem& entry : found) {
    PackageItem item;
    Text packName;
    item.shownPath = platform::DisplayPath(shownFolder + "\\" + entry.name);
    // An unconvertible name is reported and dropped, together with everything inside it.
    if (!platform::PackNameFromNative(entry.name, &packName)) {
      report->Error(item.shownPath, 0, "the ANSI code page (Windows-1252) cannot express this name");
      continue;
    }
    // prefix carries the parent's pack path, so nested names read like "sub\file", relative to the
    // listed root.
    item.name = prefix + packName + (entry.isFolder ? "\\" : "");
    item.sourcePath = path + "\\" + entry.name;
    item.isFolder = entry.isFolder;
    item.size = entry.size;
    item.lastWriteTime = entry.lastWriteTime;
    items.push_back(item);
  }
  // The order comes from the names alone, whatever order ListFolder returned.
  std::sort(items.begin(), items.end(),
            [](const PackageItem& a, const PackageItem& b) { return NameOrderBefore(a.name, b.name); });
  return items;
}

bool ListTree(const Text& path, const Text& shownFolder, const Text& prefix, std::vector<PackageItem>* out,
              CheckReport* report) {
  bool listed = false;
  std::vector<PackageItem> items = ListOneFolder(path, shownFolder, prefix, report, &listed);
  for (const PackageItem& item : items) {
    out->push_back(item);
    if (item.isFolder) {
      // The native name is taken back out of sourcePath, because item.name holds the pack
      // spelling, the prefix and a trailing backslash.
      Text nativeName = item.sourcePath.substr(path.size() + 1);
      // A failure below marks the whole tree as unlisted, but the siblings are still listed.
      if (!ListTree(item.sourcePath, shownFolder + "\\" + nativeName, item.name, out, report)) listed = false;
    }
  }
  return listed;
}

}  // namespace

Text ShownPath(const Text& folder, const Text& relativeName) {
  return platform::DisplayPath(WithoutTrailingSeparators(folder) + "\\" + platform::NativeNameFromPack(relativeName));
}

bool ListPackage(const Text& folder, PackageListing* listing, CheckReport* report) {
  *listing = PackageListing();
  listing->folder = folder;
  Text root = WithoutTrailingSeparators(folder);
  if (!platform::IsFolder(root)) {
    report->Error(platform::DisplayPath(root), 0, "the package folder does not exist");
    return false;
  }
  bool listed = false;
  std::vector<PackageItem> top = ListOneFolder(root, root, Text(), report, &listed);
  if (!listed) return false;
  for (const PackageItem& item : top) {
    // Only the first folder matching the program folder name, ignoring case, is taken as the
    // program folder. Later matches stay among the top items, and the tree's names start without a
    // prefix.
    if (item.isFolder && EqualIgnoringAsciiCase(item.name, Text(kProgramFolderName) + "\\") && !listing->hasProgramFolder) {
      listing->hasProgramFolder = true;
      listing->programShownPath = item.shownPath;
      Text nativeName = item.sourcePath.substr(root.size() + 1);
      // ListTree's result is not used; its errors are already in the report, and the function
      // returns true anyway.
      ListTree(item.sourcePath, root + "\\" + nativeName, Text(), &listing->program, report);
    } else {
      listing->top.push_back(item);
    }
  }
  return true;
}
