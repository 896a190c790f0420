#include "ui/menu_folder_list.h"

#include <algorithm>

#include "base/path_text.h"
#include "base/text_rules.h"
#include "platform/files.h"

namespace {

// Appends the relative path of every folder below `folder` (which ends with
// a backslash), each folder's sub-folders before the folder itself. The
// relative path is what follows the root: only the leading root is taken
// off, so a root text that happens to occur again deeper in a path stays
// there.
void WalkFolder(const Text& folder, size_t rootLength, MenuFolderList* list) {
  std::vector<platform::FolderItem> items;
  if (!platform::ListFolder(folder, &items)) return;
  for (const platform::FolderItem& item : items) {
    if (!item.isFolder) continue;
    Text path = folder + item.name;
    // No file function reaches below the longest path; this also bounds
    // the depth of the walk.
    if (path.size() < platform::kLongestPath) WalkFolder(path + "\\", rootLength, list);
    list->push_back(path.substr(rootLength));
  }
}

void WalkRoot(const Text& root, MenuFolderList* list) {
  // An empty root would walk the current drive's root folder.
  if (root.empty()) return;
  Text folder = WithTrailingBackslash(root);
  WalkFolder(folder, folder.size(), list);
}

// The dialog's order: ASCII letters as lower case, every other byte by its
// value, a path before the longer paths it begins. Paths equal that way
// are ordered by their plain bytes (upper case first), so the order never
// depends on the order in which the system listed the folders.
bool SortsBefore(const Text& a, const Text& b) {
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

// In place, by insertion: a start menu holds some hundreds of folders at
// most, and the library's sort would cost the installer a kilobyte.
void SortFolders(MenuFolderList* folders) {
  MenuFolderList& list = *folders;
  for (size_t i = 1; i < list.size(); ++i) {
    for (size_t j = i; j > 0 && SortsBefore(list[j], list[j - 1]); --j) list[j].swap(list[j - 1]);
  }
}

// The "\"-separated components of a path; an empty path is one empty
// component.
MenuFolderList ComponentsOf(const Text& path) {
  MenuFolderList components(1);
  for (char c : path) {
    if (c == '\\') {
      components.emplace_back();
    } else {
      components.back() += c;
    }
  }
  return components;
}

}  // namespace

MenuFolderList GatherMenuFolders(const Text& userProgramsRoot, const Text& commonProgramsRoot) {
  MenuFolderList folders;
  WalkRoot(userProgramsRoot, &folders);
  WalkRoot(commonProgramsRoot, &folders);
  // Under the order, identical paths (a folder under both roots) end up
  // next to each other.
  SortFolders(&folders);
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

MenuFolderNodes MenuFolderTreeNodes(const MenuFolderList& folders) {
  MenuFolderNodes nodes;
  nodes.reserve(folders.size());
  for (const Text& path : folders) {
    MenuFolderNode node;
    size_t lastSeparator = path.rfind('\\');
    node.text = lastSeparator == Text::npos ? path : path.substr(lastSeparator + 1);
    node.depth = int(CountOf(path, '\\'));
    nodes.push_back(node);
  }
  return nodes;
}

int FindMenuFolderNode(const MenuFolderNodes& nodes, const Text& path) {
  MenuFolderList components = ComponentsOf(path);
  size_t matched = 0;
  int found = -1;
  for (size_t i = 0; i < nodes.size() && matched < components.size(); ++i) {
    const MenuFolderNode& node = nodes[i];
    int depth = int(matched);
    if (node.depth > depth) continue;  // inside a branch that did not match
    if (node.depth < depth) break;     // past the branch of the last match
    if (node.text == components[matched]) {
      found = int(i);
      ++matched;
    }
  }
  return found;
}

Text SelectedMenuFolderPath(const MenuFolderNodes& nodes, int index) {
  if (index < 0 || size_t(index) >= nodes.size()) return Text();
  Text path = nodes[size_t(index)].text;
  int depth = nodes[size_t(index)].depth;
  for (int i = index - 1; i >= 0 && depth > 0; --i) {
    const MenuFolderNode& node = nodes[size_t(i)];
    if (node.depth < depth) {
      path = node.text + "\\" + path;
      depth = node.depth;
    }
  }
  return path;
}
