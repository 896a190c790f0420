/*
 * Runs "extract": opens the pack at the end of FILE and turns every member name into its native
 * spelling. It then makes DEST and its parents, and has ExtractPack write the members while a
 * progress line follows the pack's progress against PackTotalSize. Members that could not be
 * written give exit code 1.
 */
#include <cstdio>

#include "commands.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "platform/files.h"
#include "platform/names.h"
#include "tool_output.h"

namespace {

// Set only while ExtractPack runs. The progress hook receives a bare value, so it reaches the line
// through this pointer.
ProgressLine* progressLine = nullptr;

void ShowExtractProgress(int64_t value) {
  if (progressLine) progressLine->Show(value, PackTotalSize(), "");
}

// Creates the destination with all its parents.
bool CreateDestination(const Text& path) {
  // Each prefix ending just before a separator is made in turn, and then the whole path: "out\a\b"
  // makes "out", then "out\a", then "out\a\b". Starting at 1 skips the empty prefix of a path that
  // begins with a separator.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
    Text prefix = path.substr(0, i);
    if (!platform::IsFolder(prefix)) platform::MakeFolder(prefix);
  }
  // The result of each MakeFolder is not looked at. Only whether the full path is a folder at the
  // end decides success.
  return platform::IsFolder(path);
}

}  // namespace

int RunExtract(const Arguments& arguments) {
  Text file, destination, excluded;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--exclude" && i + 1 < arguments.size()) {
      excluded = arguments[++i];
    } else if (file.empty()) {
      file = arguments[i];
    } else if (destination.empty()) {
      destination = arguments[i];
    } else {
      ReportError("usage: ombrix-pack extract FILE DEST [--exclude LIST]");
      return 2;
    }
  }
  if (destination.empty()) {
    ReportError("usage: ombrix-pack extract FILE DEST [--exclude LIST]");
    return 2;
  }
  if (!OpenPackForTool(file, AddPackProgress)) return 1;
  for (PackEntry& entry : MutablePackEntries()) entry.name = platform::NativeNameFromPack(entry.name);
  if (!CreateDestination(destination)) {
    ReportError("cannot create " + platform::DisplayPath(destination));
    return 1;
  }
  ProgressLine progress;
  progressLine = &progress;
  ExtractionHooks hooks;
  hooks.showProgress = ShowExtractProgress;
  SetExtractionHooks(hooks);
  ResetPackProgress();

  int notWritten = 0;
  bool nothingKept = ExtractPack(destination, excluded, &notWritten);
  ClosePack();
  progressLine = nullptr;
  if (!nothingKept) std::printf("existing files kept for extensions in %s\n", excluded.c_str());
  if (notWritten > 0) {
    ReportError(DecimalText(notWritten) + " of " + DecimalText(int64_t(PackEntries().size())) + " members could not be written");
    return 1;
  }
  return 0;
}
