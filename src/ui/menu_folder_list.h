// The folders of the start menu as the start-menu folder dialog offers
// them: every sub-folder of the user's and the all-users Programs folders,
// merged into one sorted list of relative paths, and that list as the flat
// sequence of nodes a tree view is built from.
#pragma once

#include <vector>

#include "base/text.h"

// Relative folder paths ("Accessories\System Tools"), each listed once.
using MenuFolderList = std::vector<Text, PlainAllocator<Text>>;

// One node of the tree: the path's last component, and its depth, the
// number of backslashes in the path (0 for a top-level folder). A node's
// parent is the nearest earlier node of smaller depth.
struct MenuFolderNode {
  Text text;
  int depth = 0;
};
using MenuFolderNodes = std::vector<MenuFolderNode, PlainAllocator<MenuFolderNode>>;

// Every folder below the two Programs folders, relative to its own root,
// sorted without regard to ASCII case (every other byte, the backslash
// included, by its value). Paths that differ only in case keep both, the
// upper-case bytes first; a path found under both roots is listed once. An
// empty root, or one that cannot be listed, adds nothing.
MenuFolderList GatherMenuFolders(const Text& userProgramsRoot, const Text& commonProgramsRoot);

// The nodes of the list, in list order.
MenuFolderNodes MenuFolderTreeNodes(const MenuFolderList& folders);

// The node that matches the longest leading part of the relative path,
// component by component and case-sensitively; -1 when not even its first
// component is a top-level node.
int FindMenuFolderNode(const MenuFolderNodes& nodes, const Text& path);

// The relative path of a node, from the node and the ancestors the tree
// gives it; empty for an index that names no node (-1: none selected).
Text SelectedMenuFolderPath(const MenuFolderNodes& nodes, int index);
