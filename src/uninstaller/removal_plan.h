// What the uninstaller removes and in which order, as data: the record and
// the machine's folders in, a list of steps out, which a thin layer
// applies. The order never leaves an entry pointing at nothing: what names
// a file (registrations, associations, registry values, shortcuts) goes
// before the file, the uninstall entry before the uninstaller, and the
// uninstaller and its folder last of all, after this process has ended.
// No system calls.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "platform/system.h"
#include "uninstaller/removal_record.h"

// Exit codes of a run.
constexpr int kExitRemoved = 0;         // everything the record names is gone
constexpr int kExitIncomplete = 1;      // something could not be removed, or was skipped
constexpr int kExitNothingRemoved = 2;  // stopped before removing anything

// A registry value that must read a certain way for a step to be done, so
// that keys that another program has taken over since stay as they are.
struct RegistryGuard {
  enum Test : uint8_t {
    kAlways,          // no condition
    kEquals,          // the value is `expected`, ASCII case ignored
    kNamesProgramIn,  // the value names the program `expected` below `folder`
  };
  Test test = kAlways;
  platform::RegistryHive hive = platform::RegistryHive::kCurrentUser;
  Text keyPath;
  Text valueName;  // empty: the key's default value
  Text expected;
  Text folder;
};

enum class StepKind : uint8_t {
  kUnregister,          // path: a registered file, taken back by regsvr32 /u /s
  kRegistryValue,       // hive, keyPath, valueName
  kRegistryTree,        // hive, keyPath: the key with everything below it
  kRegistryKeyIfEmpty,  // hive, keyPath
  kFile,                // path
  kFolderIfEmpty,       // path, with its trailing "\"
  kFolderContents,      // path: everything in it but the files kept
};

struct RemovalStep {
  StepKind kind;
  Text path;
  platform::RegistryHive hive = platform::RegistryHive::kCurrentUser;
  Text keyPath;
  Text valueName;
  RegistryGuard guard;   // both guards must hold
  RegistryGuard guard2;
  TextList kept;  // kFolderContents: the files that stay, full paths
};

// Why a record entry is not acted on.
enum class SkipReason : uint8_t {
  kOutsideInstallation,  // a [Files] or [Dirs] entry that would leave the folder
  kNotAShortcut,         // a link that is no full path of a ".lnk" file
  kUnsafePath,           // an undo line's file that is no safe full path
  kOutsideStartMenu,     // a start-menu folder that is not in the start menu
  kBadUndoLine,          // an undo line of unknown kind or with fields that do not parse
  kBadRegistryName,      // an entry or memory name that would reach another key
};

struct SkippedEntry {
  const char* source;  // "[Files]", "[UserTask]", ...
  Text entry;          // the value as the record has it
  SkipReason reason;
};

struct RemovalPlan {
  std::vector<RemovalStep, PlainAllocator<RemovalStep>> steps;
  std::vector<SkippedEntry, PlainAllocator<SkippedEntry>> skipped;
};

// What the plan needs of the machine.
struct RemovalContext {
  Text installFolder;    // the uninstaller's own folder, with its trailing "\"
  Text uninstallerFile;  // the uninstaller's own full path
  bool deleteAll = false;  // the user chose "DelAll", and the folder may be emptied
  // The start menu's Programs folders (the user's, all users'), each with
  // its trailing "\": empty folders are removed up to them.
  TextList startMenuRoots;
};

RemovalPlan PlanRemoval(const RemovalRecord& record, const RemovalContext& context);

// The program a registry value names: the part in double quotes when it
// starts with one ("C:\a\b.exe" "%1"), else the whole value.
Text ProgramNamedBy(const Text& value);

// Whether the guard holds for the value that was read ("" for a missing
// one). A kNamesProgramIn guard is given the program in its long form.
bool GuardHolds(const RegistryGuard& guard, const Text& value);

// The record's file beside the uninstaller.
constexpr char kRecordName[] = "uninstall.dat";

// The registry keys the installation wrote below these.
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kMemoryKey[] = "SOFTWARE\\Ombrix\\";
