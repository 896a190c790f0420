/*
 * Checks one [UserTask] line against a table of kinds. CheckTaskLine reads the kind from field 1
 * and finds its KindSpec. It then runs FieldProblem on each named field from 2 to 7 and warns once
 * about a non-empty field beyond the last one the kind names. Only when no field has an error does
 * NoteFiles record the setup file or program file the task relies on. Fields are read with
 * TaskField, and numbers with IsTaskNumber and ParseDecimalModulo32.
 */
#include "builder/task_check.h"

#include "actions/task_rules.h"
#include "base/decimal.h"
#include "base/path_text.h"
#include "base/text_rules.h"

namespace {

// How one field of a kind is checked; kUnused is the zero value, which the unfilled slots of a
// KindSpec take.
enum class FieldUse : uint8_t {
  kUnused,
  kText,     // may be empty
  kNeeded,   // must not be empty
  kNumber,   // a decimal number, or empty (read as 0)
  kRoot,     // the number of a predefined registry root
  kAskFlag,  // "1" asks first; empty or "0" does not
};

struct FieldSpec {
  const char* name;
  FieldUse use;
};

// Fields 2 to 7 of each kind.
struct KindSpec {
  int kind;
  const char* what;
  // Field k sits at fields[k - 2]. Slots past the last listed field are value-initialized, so
  // their name is null and CheckTaskLine skips them.
  FieldSpec fields[6];
};

constexpr FieldSpec kShortcutFields[] = {{"shortcut name", FieldUse::kNeeded}, {"target", FieldUse::kNeeded},
                                         {"icon index", FieldUse::kNumber},   {"icon file", FieldUse::kText},
                                         {"arguments", FieldUse::kText}};

// Kind 7 has no entry, so FindKind returns null for it and the line is reported as an unknown
// kind. The web shortcuts name only fields 2 to 5, so a non-empty field 6 draws the unused-field
// warning.
const KindSpec kKinds[] = {
    {0, "desktop shortcut", {kShortcutFields[0], kShortcutFields[1], kShortcutFields[2], kShortcutFields[3], kShortcutFields[4]}},
    {1, "start-menu shortcut", {kShortcutFields[0], kShortcutFields[1], kShortcutFields[2], kShortcutFields[3], kShortcutFields[4]}},
    {2, "desktop web shortcut", {kShortcutFields[0], {"web address", FieldUse::kNeeded}, kShortcutFields[2], kShortcutFields[3]}},
    {3, "start-menu web shortcut", {kShortcutFields[0], {"web address", FieldUse::kNeeded}, kShortcutFields[2], kShortcutFields[3]}},
    {4, "startup shortcut", {kShortcutFields[0], kShortcutFields[1], kShortcutFields[2], kShortcutFields[3], kShortcutFields[4]}},
    {5, "file copy", {{"destination file name", FieldUse::kNeeded}, {"source file", FieldUse::kNeeded}, {"destination folder", FieldUse::kText}}},
    {6, "registry value", {{"root key", FieldUse::kRoot}, {"key path", FieldUse::kNeeded}, {"value name", FieldUse::kText}, {"value", FieldUse::kText}}},
    {8, "INI value", {{"INI file", FieldUse::kNeeded}, {"group", FieldUse::kText}, {"key", FieldUse::kNeeded}, {"value", FieldUse::kText}}},
    {9, "file to register or run", {{"target folder", FieldUse::kNeeded}, {"file name", FieldUse::kNeeded}, {"register flag", FieldUse::kNumber}}},
    {10, "file association", {{"program", FieldUse::kNeeded}, {"extension", FieldUse::kNeeded}, {"description", FieldUse::kText},
                              {"icon index", FieldUse::kNumber}, {"icon file", FieldUse::kText}, {"ask first", FieldUse::kAskFlag}}},
};

// The handle values of the predefined registry roots, HKEY_CLASSES_ROOT to
// HKEY_DYN_DATA.
constexpr uint32_t kFirstRoot = 0x80000000u;
constexpr uint32_t kLastRoot = 0x80000006u;

const KindSpec* FindKind(int kind) {
  for (const KindSpec& spec : kKinds) {
    if (spec.kind == kind) return &spec;
  }
  return nullptr;
}

Text Quoted(const Text& text) { return "\"" + text + "\""; }

Text FieldName(int k, const FieldSpec& spec) { return "field " + DecimalText(k) + " (" + spec.name + ")"; }

// The problem with one field, or empty.
Text FieldProblem(int k, const FieldSpec& spec, const Text& field) {
  switch (spec.use) {
    case FieldUse::kNeeded:
      // A field of only blanks counts as empty here, though the field itself is not changed.
      if (WithoutOuterBlanks(field).empty()) return FieldName(k, spec) + " is empty";
      break;
    case FieldUse::kNumber:
      // An empty number passes (read as 0), and blanks around the digits pass IsTaskNumber.
      if (!field.empty() && !IsTaskNumber(field)) return FieldName(k, spec) + " is not a number: " + Quoted(field);
      break;
    case FieldUse::kRoot: {
      // The value wraps into 32 bits, so "-2147483648" lands on 0x80000000, the case the message's
      // "less 4294967296" allows for; an empty field fails IsTaskNumber and is an error.
      uint32_t root = ParseDecimalModulo32(field);
      if (!IsTaskNumber(field) || root < kFirstRoot || root > kLastRoot) {
        return FieldName(k, spec) + " names no registry root: " + Quoted(field) +
               " (2147483648 HKEY_CLASSES_ROOT to 2147483654, or the same less 4294967296)";
      }
      break;
    }
    case FieldUse::kAskFlag:
      // Compared exactly, so " 1" with a blank is rejected even though it would pass as a number.
      if (!field.empty() && field != "0" && field != "1") {
        return FieldName(k, spec) + " is " + Quoted(field) + "; only \"1\" asks, and \"0\" or nothing does not";
      }
      break;
    case FieldUse::kText:
    case FieldUse::kUnused:
      break;
  }
  return Text();
}

// Counts fields by their separators: a line without any "|" has one field.
int FieldCount(const Text& line) { return int(CountOf(line, '|')) + 1; }

// The files of the package each kind relies on.
void NoteFiles(int kind, const Text& line, TaskLineCheck* check) {
  switch (kind) {
    case 0:
    case 1:
    case 4: {
      // Path rule of the tasks: exactly two "%" make a path with a variable.
      Text target = TaskField(line, 3);
      // A target with zero, one or three "%" signs is recorded as a file of the installation
      // folder for the caller to look for.
      if (CountOf(target, '%') != 2) {
        check->programFile = target;
        check->programFileRole = "target";
      }
      break;
    }
    case 5: {
      Text source = TaskField(line, 3);
      // Any slash or backslash in the source is an error, and no setup file is recorded then.
      if (source.find_first_of("\\/") != Text::npos) {
        check->errors.push_back("field 3 (source file) " + Quoted(source) + " must name a file at the top of the package");
      } else {
        check->setupFile = source;
      }
      if (TaskField(line, 4).empty()) {
        check->warnings.push_back("field 4 (destination folder) is empty: the file is copied to " + Quoted(TaskField(line, 2)) +
                                  " in whatever folder is current when the installer runs");
      }
      break;
    }
    case 9: {
      Text folder = TaskField(line, 2);
      // The variable is dropped and field 3 appended: a folder of "%ProgDir%bin\" with "x.dll"
      // gives "bin\x.dll". Without the variable, only the file name part of field 3 is recorded as
      // a setup file.
      if (folder.find("%ProgDir%") != Text::npos) {
        check->programFile = ReplaceAll(folder, "%ProgDir%", "") + TaskField(line, 3);
        check->programFileRole = "file";
      } else {
        check->setupFile = FileNamePart(TaskField(line, 3));
      }
      break;
    }
    case 10: {
      check->programFile = TaskField(line, 2);
      check->programFileRole = "program";
      // Tested for emptiness first, so [0] never reads an empty field.
      if (!TaskField(line, 3).empty() && TaskField(line, 3)[0] == '.') {
        check->warnings.push_back("field 3 (extension) " + Quoted(TaskField(line, 3)) + " is written with its dot; the installer adds one");
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// At least one digit is required: an empty field, only blanks, or a lone sign return false at the
// digit check.
bool IsTaskNumber(const Text& field) {
  size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  size_t digits = i;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
  if (i == digits) return false;
  while (i < field.size() && IsBlank(field[i])) ++i;
  return i == field.size();
}

TaskLineCheck CheckTaskLine(const Text& line) {
  TaskLineCheck check;
  Text kindField = TaskField(line, 1);
  if (!IsTaskNumber(kindField)) {
    check.errors.push_back("the kind (field 1) is not a number: " + Quoted(kindField));
    return check;
  }
  // The number wraps modulo 2^32 and is then read as signed, so "4294967296" becomes 0 and finds
  // the desktop shortcut.
  int kind = int(int32_t(ParseDecimalModulo32(kindField)));
  const KindSpec* spec = FindKind(kind);
  if (!spec) {
    check.errors.push_back("unknown task kind " + Quoted(WithoutOuterBlanks(kindField)) + " (known: 0 to 6, 8, 9, 10)");
    return check;
  }
  // used ends at the number of the last named field, for example 6 for a shortcut (fields 2 to 6),
  // so the leftover check starts at field 7.
  int used = 1;
  for (int k = 2; k <= 7; ++k) {
    const FieldSpec& field = spec->fields[k - 2];
    if (!field.name) continue;
    used = k;
    Text problem = FieldProblem(k, field, TaskField(line, k));
    if (!problem.empty()) check.errors.push_back(problem);
  }
  // Stops at the first non-empty extra field, so a line gets at most one such warning.
  for (int k = used + 1; k <= FieldCount(line); ++k) {
    if (!TaskField(line, k).empty()) {
      check.warnings.push_back("field " + DecimalText(k) + " is not used by a " + spec->what + " (a \"|\" inside a value?)");
      break;
    }
  }
  // NoteFiles runs only for a line without errors, so any recorded file name comes from fields
  // that passed their checks.
  if (check.errors.empty()) NoteFiles(kind, line, &check);
  return check;
}
