/*
 * Carries out a removal plan. ApplyRemovalPlan first logs each skipped entry and counts it as a
 * problem. Then, for each step, it reads the step's two registry guards and calls Apply only when
 * both hold, logging and tallying the platform's Removal answer. Apply picks a platform removal
 * call by the step's kind. Unregistering runs regsvr32 and waits for it, and emptying a folder
 * reports each item through a callback. Steps do not depend on each other: a failure is logged,
 * and the loop goes on.
 */
#include "uninstaller/removal_steps.h"

#include "base/decimal.h"
#include "base/path_text.h"
#include "config/folders.h"
#include "platform/processes.h"
#include "platform/removal.h"
#include "uninstaller/removal_log.h"

namespace {

using platform::Removal;
using platform::RegistryHive;

const char* HiveName(RegistryHive hive) {
  switch (hive) {
    case RegistryHive::kClassesRoot: return "HKCR";
    case RegistryHive::kCurrentUser: return "HKCU";
    case RegistryHive::kLocalMachine: return "HKLM";
    case RegistryHive::kUsers: return "HKU";
    case RegistryHive::kCurrentConfig: return "HKCC";
  }
  // Reached only for a hive value outside the enum.
  return "";
}

// The step's object as the log names it.
Text Described(const RemovalStep& step) {
  // Example: a kRegistryValue step in HKCU, with key "Software\X" and value "Path", reads
  // "registry value HKCU\Software\X [Path]"; the default value shows as "[]".
  switch (step.kind) {
    case StepKind::kRegistryValue:
      return "registry value " + (HiveName(step.hive) + ("\\" + step.keyPath)) + " [" + step.valueName + "]";
    case StepKind::kRegistryTree:
    case StepKind::kRegistryKeyIfEmpty:
      return "registry key " + (HiveName(step.hive) + ("\\" + step.keyPath));
    case StepKind::kFolderIfEmpty:
    case StepKind::kFolderContents:
      return "folder " + step.path;
    case StepKind::kUnregister:
    case StepKind::kFile:
      break;
  }
  return step.path;
}

const char* ReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::kOutsideInstallation: return "skipped (outside the installation): ";
    case SkipReason::kNotAShortcut: return "skipped (not a shortcut): ";
    case SkipReason::kUnsafePath: return "skipped (not a safe path): ";
    case SkipReason::kOutsideStartMenu: return "skipped (not in the start menu): ";
    case SkipReason::kBadUndoLine: return "skipped (undo line not understood): ";
    case SkipReason::kBadRegistryName: return "skipped (not a key name): ";
  }
  return "skipped: ";
}

// The value a guard tests, as it reads now; a program path in its long
// form, so that "C:\PROGRA~1\..." names the same folder as the record.
Text GuardValue(const RegistryGuard& guard) {
  Text value = platform::ReadRegistryText(guard.hive, guard.keyPath, guard.valueName, platform::RegistryAccess::kRead);
  // Only kNamesProgramIn compares a program path. The other tests get the raw value.
  if (guard.test != RegistryGuard::kNamesProgramIn) return value;
  return platform::LongPathOf(ProgramNamedBy(value));
}

// Whether both guards hold; when one does not, whether that is because its
// value is missing (nothing to remove) rather than naming something else.
bool GuardsHold(const RemovalStep& step, bool* missing) {
  // Each guard's value is read from the registry, kAlways ones too. The first guard that fails
  // decides whether the step counts as missing.
  for (const RegistryGuard* guard : {&step.guard, &step.guard2}) {
    Text value = GuardValue(*guard);
    if (!GuardHolds(*guard, value)) {
      *missing = value.empty();
      return false;
    }
  }
  return true;
}

// Takes a registration back with the system's own regsvr32, silently, and
// waits for it.
Removal Unregister(const Text& file) {
  // A negative size is taken as no file, so regsvr32 is not run.
  if (platform::FileSize(file) < 0) return Removal::kAbsent;
  Text regsvr32 = SystemProgramPath("regsvr32.exe");
  platform::StartedProcess started;
  // An empty regsvr32 path or a start that fails both count as kFailed.
  if (regsvr32.empty() ||
      !platform::CreateProgramProcess("\"" + regsvr32 + "\" /u /s \"" + file + "\"", FolderPart(file), &started)) {
    return Removal::kFailed;
  }
  // Blocks until regsvr32 ends, so the exit code below is final.
  platform::WaitForProcessEnd(started.process);
  int32_t code = platform::ProcessExitCode(started.process);
  platform::CloseProcessHandle(started.process);
  if (code != 0) LogRemoval("regsvr32 exit code ", DecimalText(code), ": ", file);
  // Only exit code 0 counts as unregistered. Any other code has already been logged with the file.
  return code == 0 ? Removal::kRemoved : Removal::kFailed;
}

// What "DelAll" removes is told one by one.
void TellContentItem(const Text& path, bool removed) {
  LogRemoval(removed ? "removed (all files): " : "not removed: ", path);
}

Removal RemoveContents(const RemovalStep& step) {
  // The kept paths go as an array and a count; an empty list passes a count of 0.
  return platform::RemoveFolderContents(step.path, step.kept.data(), int(step.kept.size()), TellContentItem);
}

Removal Apply(const RemovalStep& step) {
  switch (step.kind) {
    case StepKind::kUnregister: return Unregister(step.path);
    case StepKind::kRegistryValue: return platform::RemoveRegistryValue(step.hive, step.keyPath, step.valueName);
    case StepKind::kRegistryTree: return platform::RemoveRegistryTree(step.hive, step.keyPath);
    case StepKind::kRegistryKeyIfEmpty: return platform::RemoveRegistryKeyIfEmpty(step.hive, step.keyPath);
    case StepKind::kFile: return platform::RemoveFileAt(step.path);
    case StepKind::kFolderIfEmpty: return platform::RemoveFolderIfEmpty(step.path);
    case StepKind::kFolderContents: return RemoveContents(step);
  }
  // A kind outside the enum counts as a failure.
  return Removal::kFailed;
}

}  // namespace

RemovalReport ApplyRemovalPlan(const RemovalPlan& plan, void (*afterStep)()) {
  RemovalReport report;
  for (const SkippedEntry& skipped : plan.skipped) {
    LogRemoval(ReasonText(skipped.reason), skipped.source + (" " + skipped.entry));
    // The problem list gets the record's entry as it stands. The reason only reaches the log.
    report.problems.push_back(skipped.entry);
  }
  for (const RemovalStep& step : plan.steps) {
    Text what = Described(step);
    bool missing = false;
    // A guard that fails is neither a removal nor a problem. The `continue` also skips afterStep
    // for that step.
    if (!GuardsHold(step, &missing)) {
      LogRemoval(missing ? "not present: " : "kept (names another program): ", what);
      continue;
    }
    switch (Apply(step)) {
      case Removal::kRemoved:
        LogRemoval(step.kind == StepKind::kUnregister   ? "unregistered: "
                   : step.kind == StepKind::kFolderContents ? "emptied: "
                                                            : "removed: ",
                   what);
        // Only kRemoved is counted. kAbsent and kKept are logged and nothing else.
        ++report.removed;
        break;
      case Removal::kAbsent: LogRemoval("not present: ", what); break;
      case Removal::kKept: LogRemoval("kept (not empty): ", what); break;
      case Removal::kFailed:
        LogRemoval(step.kind == StepKind::kUnregister ? "not unregistered: " : "not removed: ", what);
        // For a folder's contents the bare path is reported, since the items were already logged
        // one by one. Other steps report their described name.
        report.problems.push_back(step.kind == StepKind::kFolderContents ? step.path : what);
        break;
    }
    if (afterStep) afterStep();
  }
  return report;
}
