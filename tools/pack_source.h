// Gathering the members of a new pack from a folder tree.
#pragma once

#include <vector>

#include "base/text.h"
#include "pack_writer.h"

// Lists every file and folder under folder, names relative and in the
// pack's spelling, each folder (with a trailing backslash) before its
// contents, siblings sorted by name. Members named *.pck, which hold packs
// of their own, are stored raw. False, with a one-line reason in *error,
// when something cannot be listed or named in a pack.
bool CollectPackItems(const Text& folder, std::vector<PackItem>* items, Text* error);
