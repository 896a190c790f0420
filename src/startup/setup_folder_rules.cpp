/*
 * Builds the setup folder path from the temporary folder and a GUID.
 */
#include "startup/setup_folder_rules.h"

#include <initializer_list>

#include "base/path_text.h"

namespace {

// GUID and backslash behind the temporary folder's own trailing backslash.
constexpr size_t kGuidFolderLength = 38 + 1;

}  // namespace

Text SetupFolderIn(size_t longLength, const Text& longForm, const Text& shortForm, const Text& guid) {
  // The long name's length decides even when the short form is used: 157 + 39 = 196 exceeds 195,
  // which gives empty.
  if (guid.empty() || longLength == 0 || longLength + kGuidFolderLength > kMaxSetupFolderLength) return Text();
  for (const Text* form : {&longForm, &shortForm}) {
    if (!IsAbsolutePath(*form)) continue;
    Text folder = WithTrailingBackslash(*form) + guid + "\\";
    if (folder.size() <= kMaxSetupFolderLength) return folder;
  }
  return Text();
}
