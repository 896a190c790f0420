#include "uninstaller/removal_plan.h"

#include "base/decimal.h"
#include "base/path_text.h"
#include "base/text_rules.h"
#include "uninstaller/path_safety.h"

namespace {

using platform::RegistryHive;

// Where Explorer keeps a user's choice of program for an extension.
constexpr char kFileExtsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.";
// The name the uninstall entry's command gives the uninstaller.
constexpr char kEntryUninstaller[] = "uninstall.exe";

// The handle values of the predefined keys, as the undo lines give them.
bool HiveOfRoot(uint32_t root, RegistryHive* hive) {
  switch (root) {
    case 0x80000000u: *hive = RegistryHive::kClassesRoot; return true;
    case 0x80000001u: *hive = RegistryHive::kCurrentUser; return true;
    case 0x80000002u: *hive = RegistryHive::kLocalMachine; return true;
    case 0x80000003u: *hive = RegistryHive::kUsers; return true;
    case 0x80000005u: *hive = RegistryHive::kCurrentConfig; return true;
  }
  return false;
}

bool AllDigits(const Text& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == Text::npos;
}

// The kind of an undo line, -1 when its first field is no number.
int KindOf(const Text& line) {
  Text field = WithoutOuterBlanks(FieldOf(line, '|', 1));
  return AllDigits(field) && field.size() <= 3 ? int(ParseDecimalModulo32(field)) : -1;
}

// A registered file that is a program was run by the installation, not
// registered: the undo line does not tell the two apart.
bool IsProgramFile(const Text& path) {
  Text extension = ExtensionOf(FileNamePart(path));
  for (const char* program : {"exe", "com", "bat", "cmd"}) {
    if (EqualIgnoringAsciiCase(extension, program)) return true;
  }
  return false;
}

// A single name, such as a registry key's below its parent or a file's.
bool IsPlainName(const Text& name) { return !name.empty() && name.find_first_of("\\/") == Text::npos; }

Text WithBackslashes(const Text& path) {
  Text out = path;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

RegistryGuard Equals(RegistryHive hive, const Text& keyPath, const Text& valueName, const Text& expected) {
  RegistryGuard guard;
  guard.test = RegistryGuard::kEquals;
  guard.hive = hive;
  guard.keyPath = keyPath;
  guard.valueName = valueName;
  guard.expected = expected;
  return guard;
}

RegistryGuard NamesProgram(RegistryHive hive, const Text& keyPath, const Text& valueName, const Text& program,
                           const Text& folder) {
  RegistryGuard guard = Equals(hive, keyPath, valueName, program);
  guard.test = RegistryGuard::kNamesProgramIn;
  guard.folder = folder;
  return guard;
}

RemovalStep PathStep(StepKind kind, const Text& path) {
  RemovalStep step;
  step.kind = kind;
  step.path = path;
  return step;
}

RemovalStep RegistryStep(StepKind kind, RegistryHive hive, const Text& keyPath, const Text& valueName = Text()) {
  RemovalStep step;
  step.kind = kind;
  step.hive = hive;
  step.keyPath = keyPath;
  step.valueName = valueName;
  return step;
}

RemovalStep Guarded(RemovalStep step, const RegistryGuard& guard, const RegistryGuard& guard2 = RegistryGuard()) {
  step.guard = guard;
  step.guard2 = guard2;
  return step;
}

// The folders from a file's folder up to, not including, the top folder,
// added to the list once each.
void AddFoldersUpTo(const Text& file, const Text& top, TextList* folders) {
  for (Text folder = FolderPart(file); LiesBelow(folder, top); folder = ParentFolder(folder)) {
    bool known = false;
    for (const Text& each : *folders) known = known || EqualIgnoringAsciiCase(each, folder);
    if (!known) folders->push_back(folder);
  }
}

// Deeper folders first, so that each is empty when its turn comes; folders
// of one depth keep their order. (An insertion sort: the lists are short,
// and the library's stable sort would bring in its exception support.)
void SortDeepestFirst(TextList* folders) {
  TextList& list = *folders;
  for (size_t i = 1; i < list.size(); ++i) {
    for (size_t j = i; j > 0 && CountOf(list[j], '\\') > CountOf(list[j - 1], '\\'); --j) list[j].swap(list[j - 1]);
  }
}

// The keys of a program's own that a value's key path names, deepest
// first: "Software\Vendor\Product\Settings" gives itself,
// "Software\Vendor\Product" and "Software\Vendor", in the user's and the
// machine's hive. Never "Software" itself, nor the system's own keys
// (Software\Microsoft, \Classes, \Policies, \Wow6432Node) or any outside
// "Software": an empty key there may be one that Windows expects.
TextList ProgramKeysAbove(RegistryHive hive, const Text& keyPath) {
  TextList keys;
  if (hive != RegistryHive::kCurrentUser && hive != RegistryHive::kLocalMachine) return keys;
  if (!EqualIgnoringAsciiCase(FieldOf(keyPath, '\\', 1), "Software")) return keys;
  Text vendor = FieldOf(keyPath, '\\', 2);
  for (const char* system : {"Microsoft", "Classes", "Policies", "Wow6432Node"}) {
    if (EqualIgnoringAsciiCase(vendor, system)) return keys;
  }
  int depth = int(CountOf(keyPath, '\\')) + 1;
  for (int k = 1; k <= depth; ++k) {
    if (FieldOf(keyPath, '\\', k).empty()) return keys;  // no empty names: a doubled or trailing backslash
  }
  for (Text key = keyPath; depth >= 2; --depth) {
    keys.push_back(key);
    key = key.substr(0, key.rfind('\\'));
  }
  return keys;
}

class Planner {
 public:
  Planner(const RemovalRecord& record, const RemovalContext& context) : record_(record), context_(context) {}

  RemovalPlan Plan() {
    PlanRegistrations();
    PlanAssociations();
    PlanRegistryValues();
    PlanShortcuts();
    PlanStartMenuFolders();
    PlanFiles();
    PlanEntryAndMemory();
    return plan_;
  }

 private:
  void Add(const RemovalStep& step) { plan_.steps.push_back(step); }
  void Skip(const char* source, const Text& entry, SkipReason reason) {
    plan_.skipped.push_back(SkippedEntry{source, entry, reason});
  }

  // The uninstaller's own two files go last, after everything else.
  bool IsOwnFile(const Text& path) const {
    return EqualIgnoringAsciiCase(path, context_.uninstallerFile) ||
           EqualIgnoringAsciiCase(path, context_.installFolder + kRecordName);
  }

  // The undo lines of one kind, in record order.
  TextList LinesOfKind(int kind) const {
    TextList lines;
    for (const Text& line : record_.undoLines) {
      if (KindOf(line) == kind) lines.push_back(line);
    }
    return lines;
  }

  // Kind 9: "9|system folder|file". The file is unregistered while it is
  // still there. Only files of the installation were registered so.
  void PlanRegistrations() {
    for (const Text& line : LinesOfKind(9)) {
      Text file = FieldOf(line, '|', 3);
      if (!IsSafeFullPath(file) || !LiesBelow(file, context_.installFolder)) {
        Skip("[UserTask]", line, SkipReason::kUnsafePath);
      } else if (!IsProgramFile(file)) {
        Add(PathStep(StepKind::kUnregister, file));
      }
    }
  }

  // Kind 10: "10|extension|program file name", written in one of two
  // layouts. Each key goes only while the open command still names our
  // program in the installation folder; the program's own keys go after
  // every extension, whose steps test them.
  void PlanAssociations() {
    TextList programs;
    for (const Text& line : LinesOfKind(10)) {
      Text extension = FieldOf(line, '|', 2);
      Text program = FieldOf(line, '|', 3);
      if (!IsPlainName(extension) || !IsPlainName(program)) {
        Skip("[UserTask]", line, SkipReason::kBadUndoLine);
        continue;
      }
      PlanFirstLayout(extension, program);
      PlanSecondLayout(extension, program);
      bool known = false;
      for (const Text& each : programs) known = known || EqualIgnoringAsciiCase(each, program);
      if (!known) programs.push_back(program);
    }
    for (const Text& program : programs) {
      Add(Guarded(RegistryStep(StepKind::kRegistryTree, RegistryHive::kClassesRoot, "Applications\\" + program),
                  ApplicationGuard(program)));
      Add(Guarded(RegistryStep(StepKind::kRegistryTree, RegistryHive::kLocalMachine, "Software\\Classes\\" + program),
                  ClassGuard(program)));
    }
  }

  RegistryGuard ApplicationGuard(const Text& program) const {
    return NamesProgram(RegistryHive::kClassesRoot, "Applications\\" + program + "\\shell\\open\\command", Text(),
                        program, context_.installFolder);
  }
  RegistryGuard ClassGuard(const Text& program) const {
    return NamesProgram(RegistryHive::kLocalMachine, "Software\\Classes\\" + program + "\\shell\\open\\command",
                        Text(), program, context_.installFolder);
  }

  // The first layout: HKCR\.ext names the type ext_auto_file, the program
  // under HKCR\Applications, the user's Explorer choice under FileExts.
  void PlanFirstLayout(const Text& extension, const Text& program) {
    RegistryGuard ours = ApplicationGuard(program);
    Text type = extension + "_auto_file";
    RegistryGuard typeNamed = Equals(RegistryHive::kClassesRoot, "." + extension, Text(), type);
    Add(Guarded(RegistryStep(StepKind::kRegistryTree, RegistryHive::kClassesRoot, type), ours, typeNamed));
    Add(Guarded(RegistryStep(StepKind::kRegistryValue, RegistryHive::kClassesRoot, "." + extension), ours, typeNamed));
    Add(Guarded(RegistryStep(StepKind::kRegistryKeyIfEmpty, RegistryHive::kClassesRoot, "." + extension), ours));
    Text choice = kFileExtsKey + extension;
    Add(Guarded(RegistryStep(StepKind::kRegistryValue, RegistryHive::kCurrentUser, choice, "Application"), ours,
                Equals(RegistryHive::kCurrentUser, choice, "Application", program)));
    Add(Guarded(RegistryStep(StepKind::kRegistryKeyIfEmpty, RegistryHive::kCurrentUser, choice), ours));
  }

  // The second layout: the machine's Software\Classes\.ext names the
  // program's file name, whose class holds the open command.
  void PlanSecondLayout(const Text& extension, const Text& program) {
    RegistryGuard ours = ClassGuard(program);
    Text key = "Software\\Classes\\." + extension;
    Add(Guarded(RegistryStep(StepKind::kRegistryValue, RegistryHive::kLocalMachine, key), ours,
                Equals(RegistryHive::kLocalMachine, key, Text(), program)));
    Add(Guarded(RegistryStep(StepKind::kRegistryKeyIfEmpty, RegistryHive::kLocalMachine, key), ours));
  }

  // Kind 6: "6|root|key path|value name". The value, then its key and the
  // keys above it while they are empty and a program's own (see
  // ProgramKeysAbove).
  void PlanRegistryValues() {
    for (const Text& line : LinesOfKind(6)) {
      RegistryHive hive;
      Text root = WithoutOuterBlanks(FieldOf(line, '|', 2));
      if (root.empty() || !HiveOfRoot(ParseDecimalModulo32(root), &hive)) {
        Skip("[UserTask]", line, SkipReason::kBadUndoLine);
        continue;
      }
      Text keyPath = FieldOf(line, '|', 3);
      Add(RegistryStep(StepKind::kRegistryValue, hive, keyPath, FieldOf(line, '|', 4)));
      for (const Text& key : ProgramKeysAbove(hive, keyPath)) Add(RegistryStep(StepKind::kRegistryKeyIfEmpty, hive, key));
    }
  }

  void AddShortcut(const char* source, const Text& link) {
    if (IsSafeLinkPath(link)) {
      Add(PathStep(StepKind::kFile, link));
    } else {
      Skip(source, link, SkipReason::kNotAShortcut);
    }
  }

  // Kinds 0 to 4, the desktop icon and the start-menu shortcuts. The
  // installer records the start-menu paths whether it made them or not:
  // without a start-menu folder they are relative, without a second
  // program the name is just ".lnk"; neither was made.
  void PlanShortcuts() {
    for (const Text& line : record_.undoLines) {
      int kind = KindOf(line);
      if (kind >= 0 && kind <= 4) AddShortcut("[UserTask]", FieldOf(line, '|', 2));
    }
    if (!record_.desktopIcon.empty()) AddShortcut("[Settings] DesktopIcon", record_.desktopIcon);
    for (const Text& link : record_.startMenuLinks) {
      bool made = IsAbsolutePath(link) && !EqualIgnoringAsciiCase(FileNamePart(link), ".lnk");
      if (made) AddShortcut("[StartMenu]", link);
    }
  }

  // The program's start-menu folder and the subfolders its tasks made in
  // it, when empty, and the folders above it up to the start menu's
  // Programs folder.
  void PlanStartMenuFolders() {
    if (!IsAbsolutePath(record_.startMenu)) return;  // no start menu was made
    Text menu = WithTrailingBackslash(record_.startMenu);
    const Text* root = nullptr;
    for (const Text& each : context_.startMenuRoots) {
      if (!root && IsSafeFullPath(menu) && LiesBelow(menu, each)) root = &each;
    }
    if (!root) {
      Skip("[Settings] StartMenu", record_.startMenu, SkipReason::kOutsideStartMenu);
      return;
    }
    TextList folders;
    for (const Text& line : record_.undoLines) {
      int kind = KindOf(line);
      Text link = FieldOf(line, '|', 2);
      if ((kind == 1 || kind == 3) && IsSafeLinkPath(link)) AddFoldersUpTo(link, menu, &folders);
    }
    SortDeepestFirst(&folders);
    for (Text folder = menu; LiesBelow(folder, *root); folder = ParentFolder(folder)) folders.push_back(folder);
    for (const Text& folder : folders) Add(PathStep(StepKind::kFolderIfEmpty, folder));
  }

  // Files copied by tasks (kind 5), the program files and folders, and with
  // "DelAll" whatever else the folder holds.
  void PlanFiles() {
    TextList copyFolders;
    for (const Text& line : LinesOfKind(5)) {
      Text file = FieldOf(line, '|', 2);
      if (!IsSafeFullPath(file)) {
        Skip("[UserTask]", line, SkipReason::kUnsafePath);
      } else if (!IsOwnFile(file)) {
        Add(PathStep(StepKind::kFile, file));
        AddFoldersUpTo(file, context_.installFolder, &copyFolders);
      }
    }
    for (const Text& entry : record_.files) {
      Text file = context_.installFolder + WithBackslashes(entry);
      if (!IsSafeRelativeEntry(entry) || file.back() == '\\') {
        Skip("[Files]", entry, SkipReason::kOutsideInstallation);
      } else if (!IsOwnFile(file)) {
        Add(PathStep(StepKind::kFile, file));
      }
    }
    SortDeepestFirst(&copyFolders);
    for (const Text& folder : copyFolders) Add(PathStep(StepKind::kFolderIfEmpty, folder));
    for (const Text& entry : record_.dirs) {
      if (IsSafeRelativeEntry(entry)) {
        Add(PathStep(StepKind::kFolderIfEmpty, WithTrailingBackslash(context_.installFolder + WithBackslashes(entry))));
      } else {
        Skip("[Dirs]", entry, SkipReason::kOutsideInstallation);
      }
    }
    if (context_.deleteAll) {
      RemovalStep contents = PathStep(StepKind::kFolderContents, context_.installFolder);
      contents.kept = {context_.uninstallerFile, context_.installFolder + kRecordName};
      Add(contents);
    }
  }

  // The uninstall entry (by GUID, else by link name) while it still names
  // this installation's uninstaller, the memory of the wizard's choices,
  // and the record itself.
  void PlanEntryAndMemory() {
    Text entry = record_.guid.empty() ? record_.progLink : record_.guid;
    if (IsPlainName(entry)) {
      Text key = kUninstallKey + entry;
      Add(Guarded(RegistryStep(StepKind::kRegistryTree, RegistryHive::kLocalMachine, key),
                  NamesProgram(RegistryHive::kLocalMachine, key, "UninstallString", kEntryUninstaller,
                               context_.installFolder)));
    } else if (!entry.empty()) {
      Skip("[Settings] GUID", entry, SkipReason::kBadRegistryName);
    }
    if (IsPlainName(record_.guid)) {
      Add(RegistryStep(StepKind::kRegistryTree, RegistryHive::kCurrentUser, kMemoryKey + record_.guid));
      Text vendor = kMemoryKey;
      Add(RegistryStep(StepKind::kRegistryKeyIfEmpty, RegistryHive::kCurrentUser, vendor.substr(0, vendor.size() - 1)));
    }
    Add(PathStep(StepKind::kFile, context_.installFolder + kRecordName));
  }

  const RemovalRecord& record_;
  const RemovalContext& context_;
  RemovalPlan plan_;
};

}  // namespace

RemovalPlan PlanRemoval(const RemovalRecord& record, const RemovalContext& context) {
  RemovalPlan plan = Planner(record, context).Plan();
  // Lines of kinds that nothing here takes back.
  for (const Text& line : record.undoLines) {
    int kind = KindOf(line);
    if (kind < 0 || kind == 7 || kind == 8 || kind > 10) {
      plan.skipped.push_back(SkippedEntry{"[UserTask]", line, SkipReason::kBadUndoLine});
    }
  }
  return plan;
}

Text ProgramNamedBy(const Text& value) {
  if (value.empty() || value[0] != '"') return value;
  size_t closing = value.find('"', 1);
  return value.substr(1, closing == Text::npos ? Text::npos : closing - 1);
}

bool GuardHolds(const RegistryGuard& guard, const Text& value) {
  switch (guard.test) {
    case RegistryGuard::kAlways: return true;
    case RegistryGuard::kEquals: return !guard.expected.empty() && EqualIgnoringAsciiCase(value, guard.expected);
    case RegistryGuard::kNamesProgramIn: {
      Text program = ProgramNamedBy(value);
      return EqualIgnoringAsciiCase(FileNamePart(program), guard.expected) && LiesBelow(program, guard.folder);
    }
  }
  return false;
}
