// Writing the members of the open pack under a destination folder.
#pragma once

#include <cstdint>

#include "base/text.h"

// What became of a file member.
enum class MemberOutcome {
  kWritten,
  kKept,         // its extension is excluded and the file is there already
  kUnsafeName,   // its name would leave the destination
  kNotWritten,   // its bytes are missing or do not decode, or the file could not be made
};

// What extraction asks of the rest of the installer. Hooks left null do
// nothing.
struct ExtractionHooks {
  // Told for every file member (and every member with a name that would
  // leave the destination), in pack order.
  void (*memberDone)(const Text& name, MemberOutcome outcome) = nullptr;
  // A file could not be created: offer the administrator log-in to a user
  // without administrator rights; true when the creation should be tried
  // once more.
  bool (*retryAfterLogIn)() = nullptr;
  // The progress display of the program files: its maximum, then the bytes
  // written so far.
  void (*setProgressMaximum)(int64_t maximum) = nullptr;
  void (*showProgress)(int64_t value) = nullptr;
};

void SetExtractionHooks(const ExtractionHooks& hooks);
const ExtractionHooks& CurrentExtractionHooks();

// Writes every member of the open pack under destination, creating the
// folders that the names need and giving each file its recorded times.
// Members whose extension is in the "|" list `excludedExtensions` are not
// written over an existing non-empty file. Returns false when at least one
// member was skipped for that reason, true otherwise (also when the pack
// file cannot be opened). When membersNotWritten is given it receives the
// number of members that could not be written: names that would leave the
// destination, stored bytes that are missing or do not decode, files that
// could not be created.
bool ExtractPack(const Text& destination, const Text& excludedExtensions, int* membersNotWritten = nullptr);

// Creates, from the left, every folder named by a prefix of the path that
// ends with a backslash and does not exist yet; failures are ignored.
void EnsureFolderPath(const Text& path);

// The progress callback of the program files: adds the current member's
// size to the progress value and shows it.
void AddPackProgress();

// Bytes counted by AddPackProgress since the last reset.
int64_t PackProgressValue();
void ResetPackProgress();
