/*
 * Checks a listed package and fills a PackagePlan through free functions that share one
 * CheckState. CheckPackage reads setup.ini first. Only when it was read are its names, record
 * settings, language list, script file, tasks and program references checked, and each of these
 * steps adds the setup files it needs to state.wanted. SelectSetupFiles then looks up those wanted
 * names and the optional names among the top items, reporting what is missing or left out, and
 * CheckProgramFiles checks the tree under the program folder. Errors do not stop the later steps,
 * so one run reports as much as it can.
 */
#include "builder/package_check.h"

#include <algorithm>

#include "actions/task_rules.h"
#include "base/bar_list.h"
#include "base/decimal.h"
#include "base/path_text.h"
#include "base/text_rules.h"
#include "builder/ini_source.h"
#include "builder/known_keys.h"
#include "builder/task_check.h"
#include "builder/windows_names.h"
#include "config/language_list.h"
#include "config/setup_keys.h"

namespace {

constexpr char kSetupIniName[] = "setup.ini";
constexpr char kSetupPackName[] = "setup.pck";

// A pack holds members below 2 GiB: its offsets are signed 32-bit numbers.
constexpr int64_t kLargestMember = 0x7FFFFFFF;

Text Quoted(const Text& text) { return "\"" + text + "\""; }

// The name of an item without a folder's final backslash.
Text TwinName(const std::vector<PackageItem>& items, long index) {
  // index comes from CaseTwins and is non-negative wherever this is called.
  Text name = items[size_t(index)].name;
  if (!name.empty() && name.back() == '\\') name.pop_back();
  return name;
}

// A setup file the package needs, and where setup.ini names it.
struct WantedFile {
  Text name;
  uint32_t line = 0;
  Text why;  // for the message when it is missing, e.g. "the script file"
  bool isLanguageFile = false;
};

// What the check has found out so far.
struct CheckState {
  const PackageListing& listing;
  CheckReport* report;
  IniSource setupIni;
  bool setupIniRead = false;
  std::vector<WantedFile> wanted;  // setup files that must be there
  PackagePlan plan;
};

// Index of the top file of that name, compared as Windows compares names;
// -1 when there is none.
long FindTopFile(const PackageListing& listing, const Text& name) {
  // Both names are folded with FoldedName and folders are skipped, so a folder named "setup.ini"
  // does not count. The first match in the sorted top list wins.
  Text folded = FoldedName(name);
  for (size_t i = 0; i < listing.top.size(); ++i) {
    const PackageItem& item = listing.top[i];
    if (!item.isFolder && FoldedName(item.name) == folded) return long(i);
  }
  return -1;
}

bool IsProgramFile(const PackageListing& listing, const Text& relativePath) {
  // Slashes become backslashes, as in the listing's names, before folding. Only files match, so a
  // path that names a folder fails.
  Text folded = FoldedName(ReplaceAll(relativePath, "/", "\\"));
  return std::any_of(listing.program.begin(), listing.program.end(),
                     [&](const PackageItem& item) { return !item.isFolder && FoldedName(item.name) == folded; });
}

void WarnOfUnmarkedUtf8(const IniSource& source, CheckReport* report) {
  if (source.unmarkedUtf8) {
    report->Warning(source.file, 0, "this looks like UTF-8 text without the UTF-8 mark (EF BB BF) in front; "
                                    "the installer reads it as ANSI text (Windows-1252)");
  }
}

void ReadSetupIni(CheckState* state) {
  const PackageListing& listing = state->listing;
  long index = FindTopFile(listing, kSetupIniName);
  // Even without the file, the message shows the path the file would have.
  Text shown = index < 0 ? ShownPath(listing.folder, kSetupIniName) : listing.top[size_t(index)].shownPath;
  state->setupIni.file = shown;
  // LoadIniSource runs only when the file was found, so index is never -1 there.
  state->setupIniRead = index >= 0 && LoadIniSource(listing.top[size_t(index)].sourcePath, &state->setupIni);
  if (index < 0) {
    state->report->Error(shown, 0, "the package has no setup.ini");
  } else if (!state->setupIniRead) {
    state->report->Error(shown, 0, "cannot read setup.ini (the installer reads ANSI or UTF-8 text)");
  } else {
    WarnOfUnmarkedUtf8(state->setupIni, state->report);
  }
  // setup.ini is wanted even when it is absent, so SelectSetupFiles marks it as taken; its absence
  // was reported above and is skipped there.
  state->wanted.push_back(WantedFile{kSetupIniName, 0, "the package description"});
}

Text SetupValue(const CheckState& state, const char* group, const char* key, uint32_t* line = nullptr,
                const Text& fallback = Text()) {
  return ReadIniKey(state.setupIni, group, key, fallback, line);
}

// A file at the top of the package that setup.ini names: no folder part.
bool IsTopName(const Text& name) { return name.find_first_of("\\/") == Text::npos; }

void WantSetupFile(CheckState* state, const Text& name, uint32_t line, const Text& why, bool isLanguageFile = false) {
  // A backslash or a slash anywhere counts as a folder part. Such a name is reported and never
  // added to wanted.
  if (!IsTopName(name)) {
    state->report->Error(state->setupIni.file, line, why + " " + Quoted(name) + " must lie at the top of the package");
    return;
  }
  state->wanted.push_back(WantedFile{name, line, why, isLanguageFile});
}

// [Settings] "Language": each entry's file must be in the package.
void CheckLanguageList(CheckState* state) {
  uint32_t line = 0;
  Text list = SetupValue(*state, "Settings", "Language", &line);
  if (list.empty()) return;
  CheckReport* report = state->report;
  const Text& file = state->setupIni.file;
  // With at most one bar, the value is a single entry such as "de.ini" or "de.ini|", and any text
  // after a lone bar is reported. With two or more bars, fields 1 to bars are each "file#number"
  // entries, and the text after the last bar is ignored.
  int bars = CountBars(list);
  if (bars <= 1) {
    Text rest = bars == 1 ? list.substr(list.find('|') + 1) : Text();
    if (!WithoutOuterBlanks(rest).empty()) {
      report->Warning(file, line, "only the first language counts: " + Quoted(rest) +
                                      " is not followed by \"|\", so the list has one entry");
    }
    Text name = SingleLanguageFileName(list);
    if (name.empty()) {
      report->Error(file, line, "the language entry " + Quoted(list) + " names no file");
    } else {
      WantSetupFile(state, name, line, "the language file", true);
    }
    return;
  }
  for (int k = 1; k <= bars; ++k) {
    Text entry = BarField(list, k);
    Text name = LanguageEntryFileName(list, k);
    Text number = FieldOf(entry, '#', 2);
    // Only the first character after '#' is tested for being a digit. A bad number does not stop
    // the file from being wanted.
    if (entry.find('#') == Text::npos || number.empty() || number[0] < '0' || number[0] > '9') {
      report->Error(file, line, "the language entry " + Quoted(entry) + " has no language number (file#number|)");
    }
    if (name.empty()) {
      report->Error(file, line, "the language entry " + Quoted(entry) + " names no file");
    } else {
      WantSetupFile(state, name, line, "the language file", true);
    }
  }
  // rfind always finds a bar here, because bars is at least 2.
  Text rest = list.substr(list.rfind('|') + 1);
  if (!WithoutOuterBlanks(rest).empty()) {
    report->Warning(file, line, "the installer ignores " + Quoted(rest) + ": it is not followed by \"|\"");
  }
}

void CheckScriptFile(CheckState* state) {
  uint32_t line = 0;
  Text script = SetupValue(*state, "Task", "ScriptFile", &line);
  // The record notes that a script is named, even when its extension is rejected below.
  state->plan.record.script = !script.empty();
  if (script.empty()) return;
  Text extension = ExtensionOf(script);
  // Lower-cased so that "RUN.VBS" passes.
  for (char& c : extension) c = LowerAscii(c);
  if (extension != "vbs" && extension != "js") {
    state->report->Warning(state->setupIni.file, line,
                           "the script file " + Quoted(script) + " is neither .vbs nor .js; the installer does not run it");
  }
  WantSetupFile(state, script, line, "the script file");
}

// [UserTask]: "Number" lines "Task1" to "TaskN", each checked; the files they
// copy are wanted.
void CheckTasks(CheckState* state) {
  CheckReport* report = state->report;
  const Text& file = state->setupIni.file;
  uint32_t numberLine = 0;
  // A missing "Number" reads as "0", so no task is checked.
  Text numberText = SetupValue(*state, "UserTask", "Number", &numberLine, "0");
  int32_t number = ParseDecimal(numberText);
  // A bad count is reported and treated as 0, so every numbered task key in [UserTask] then gets
  // the never-run warning.
  if (!IsTaskNumber(numberText) || number > 32767) {
    report->Error(file, numberLine, "\"Number\" " + Quoted(numberText) + " is not a count from 0 to 32767");
    number = 0;
  }
  // Task keys the installer never reads: beyond "Number", "Task0", "Task01".
  const auto& lines = state->setupIni.document.lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const IniLine& line = lines[i];
    if (line.kind != IniLineKind::kKey || line.name.size() < 5 || !EqualIgnoringAsciiCase(line.name.substr(0, 4), "Task")) continue;
    Text digits = line.name.substr(4);
    if (digits.find_first_not_of("0123456789") != Text::npos) continue;
    long found = FindIniKey(state->setupIni, "UserTask", line.name);
    // FindIniKey must return this very line, which filters out keys of other groups and later
    // repeats.
    if (found != long(i)) continue;  // another group's key, or a repeat that CheckIniNames reports
    int32_t k = ParseDecimal(digits);
    // A leading zero never matches the "TaskN" names the installer builds. Example: with Number 3,
    // "Task02" and "Task4" are warned about, and "Task3" is not.
    if (digits[0] == '0' || k > number) {
      report->Warning(file, state->setupIni.lineNumbers[i],
                      Quoted(line.name) + " is never run: the installer runs \"Task1\" to \"Task" + DecimalText(number) +
                          "\" (\"Number\" = " + DecimalText(number) + ")");
    }
  }
  for (int32_t k = 1; k <= number; ++k) {
    Text key = "Task" + DecimalText(k);
    uint32_t line = 0;
    Text task = SetupValue(*state, "UserTask", key.c_str(), &line);
    if (task.empty()) {
      // An absent or empty task points to its own line when it has one, otherwise to the line of
      // "Number".
      report->Warning(file, line ? line : numberLine, Quoted(key) + " is missing or empty; the installer skips it");
      continue;
    }
    TaskLineCheck check = CheckTaskLine(task);
    for (const Text& error : check.errors) report->Error(file, line, key + ": " + error);
    for (const Text& warning : check.warnings) report->Warning(file, line, key + ": " + warning);
    // A file copied from the setup folder becomes wanted. A program file the task uses only warns
    // when it is missing.
    if (!check.setupFile.empty()) WantSetupFile(state, check.setupFile, line, key + ": the file to copy");
    if (!check.programFile.empty() && !IsProgramFile(state->listing, check.programFile)) {
      report->Warning(file, line, key + ": its " + check.programFileRole + " " + Quoted(check.programFile) +
                                      " is not among the program files");
    }
  }
}

// Keys that name program files: "ProgExe" must be one; the start menu's
// help file and second program should be.
void CheckProgramReferences(CheckState* state) {
  uint32_t line = 0;
  Text progExe = SetupValue(*state, "Settings", "ProgExe", &line);
  // ProgExe missing from the program files is an error, while "Help" and "Exe" only warn; line is
  // reused for each key.
  if (!progExe.empty() && !IsProgramFile(state->listing, progExe)) {
    state->report->Error(state->setupIni.file, line, "\"ProgExe\" names " + Quoted(progExe) + ", which is not among the program files");
  }
  for (const char* key : {"Help", "Exe"}) {
    Text value = SetupValue(*state, "StartMenue", key, &line);
    if (!value.empty() && !IsProgramFile(state->listing, value)) {
      state->report->Warning(state->setupIni.file, line, Quoted(key) + " names " + Quoted(value) +
                                                             ", which is not among the program files; its link would lead nowhere");
    }
  }
}

void ReadRecordSettings(CheckState* state) {
  BuildRecord& record = state->plan.record;
  // A missing title falls back to kUnknownTitle, while a missing version stays empty. Outer blanks
  // are dropped from the mutex name.
  record.title = SetupValue(*state, "Info", "Titel", nullptr, kUnknownTitle);
  record.version = SetupValue(*state, "Info", "Version");
  record.mutexName = WithoutOuterBlanks(SetupValue(*state, "Task", "MutexString"));
  uint32_t line = 0;
  Text noDelAll = SetupValue(*state, "Settings", "NoDelAll", &line);
  // An empty NoDelAll stays silent. Any other value that IsTaskNumber rejects warns, and
  // ParseDecimal's result still sets the flag.
  if (!noDelAll.empty() && !IsTaskNumber(noDelAll)) {
    state->report->Warning(state->setupIni.file, line, "\"NoDelAll\" " + Quoted(noDelAll) + " is not a number; it counts as 0");
  }
  record.noDelAll = ParseDecimal(noDelAll) != 0;
}

// The program files: names Windows can write, no two that differ only in
// case, none of the uninstaller's, paths short enough.
void CheckProgramFiles(CheckState* state) {
  const PackageListing& listing = state->listing;
  CheckReport* report = state->report;
  // Without a program folder, the plan gets no program files and no times from it.
  if (!listing.hasProgramFolder) {
    report->Error(ShownPath(listing.folder, kProgramFolderName), 0, "the package has no program folder");
    return;
  }
  std::vector<Text> names;
  for (const PackageItem& item : listing.program) names.push_back(item.name);
  std::vector<long> twins = CaseTwins(names);
  for (size_t i = 0; i < listing.program.size(); ++i) {
    const PackageItem& item = listing.program[i];
    Text problem = WindowsNameProblem(item.name);
    // A folder's name ends in a backslash, which is dropped before the length is measured.
    Text path = item.isFolder ? item.name.substr(0, item.name.size() - 1) : item.name;
    // The checks form one chain, so each item gets at most one error, in this order: bad name,
    // case twin, length, one of the builder's own names, size.
    if (!problem.empty()) {
      report->Error(item.shownPath, 0, "the name " + problem);
    } else if (twins[i] >= 0) {
      report->Error(item.shownPath, 0, "differs from " + Quoted(FileNamePart(TwinName(listing.program, twins[i]))) +
                                           " only in case; Windows keeps one of them");
    } else if (path.size() > kLongestProgramPath) {
      report->Error(item.shownPath, 0, "the path is " + DecimalText(int64_t(path.size())) + " characters long; at most " +
                                           DecimalText(int64_t(kLongestProgramPath)) + " fit behind an installation folder");
    } else if (FoldedName(item.name) == FoldedName(kUninstallerName) || FoldedName(item.name) == FoldedName(kUninstallDataName)) {
      report->Error(item.shownPath, 0, "the builder adds " + Quoted(item.name) + " to the program files itself");
    } else if (item.size > kLargestMember) {
      report->Error(item.shownPath, 0, "the file is 2 GiB or larger; a pack holds less");
    }
    // Every program item counts toward the newest time, including items with errors.
    state->plan.newestTime = std::max(state->plan.newestTime, item.lastWriteTime);
  }
  state->plan.programFiles = listing.program;
}

// A language file: readable, and its groups and keys those of the wizard texts.
void CheckLanguageFile(CheckState* state, const PackageItem& item) {
  IniSource source;
  source.file = item.shownPath;
  // A language file that cannot be read gets no name check.
  if (!LoadIniSource(item.sourcePath, &source)) {
    state->report->Error(item.shownPath, 0, "cannot read this language file (the installer reads ANSI or UTF-8 text)");
    return;
  }
  WarnOfUnmarkedUtf8(source, state->report);
  // LanguageFileNames builds its table anew on each call.
  CheckIniNames(source, LanguageFileNames(), state->report);
}

// Picks the setup files: the wanted ones must be there, the optional ones
// are taken when they are; the rest of the top is left out.
void SelectSetupFiles(CheckState* state) {
  const PackageListing& listing = state->listing;
  CheckReport* report = state->report;
  std::vector<bool> taken(listing.top.size(), false);
  for (const WantedFile& wanted : state->wanted) {
    long index = FindTopFile(listing, wanted.name);
    if (index < 0) {
      // A missing setup.ini was already reported by ReadSetupIni.
      if (wanted.name != kSetupIniName) {
        report->Error(state->setupIni.file, wanted.line, wanted.why + " " + Quoted(wanted.name) + " is not in the package");
      }
      continue;
    }
    // A file wanted twice, such as one language file named in two entries, is checked only once,
    // because taken is tested first.
    if (!taken[size_t(index)] && wanted.isLanguageFile) CheckLanguageFile(state, listing.top[size_t(index)]);
    taken[size_t(index)] = true;
  }
  for (const Text& name : OptionalSetupFileNames()) {
    long index = FindTopFile(listing, name);
    if (index < 0) continue;
    taken[size_t(index)] = true;
    // An empty optional file is still taken, but it gets a warning.
    if (listing.top[size_t(index)].size == 0) {
      report->Warning(listing.top[size_t(index)].shownPath, 0, "the file is empty; the installer takes it as absent");
    }
  }
  std::vector<Text> names;
  for (const PackageItem& item : listing.top) names.push_back(item.name);
  std::vector<long> twins = CaseTwins(names);
  for (size_t i = 0; i < listing.top.size(); ++i) {
    const PackageItem& item = listing.top[i];
    // An untaken item whose case twin was taken is an error rather than a left-out warning.
    if (!taken[i] && twins[i] >= 0 && taken[size_t(twins[i])]) {
      report->Error(item.shownPath, 0, "differs from " + Quoted(TwinName(listing.top, twins[i])) +
                                           " only in case; the installer would find only one of them");
      continue;
    }
    if (!taken[i]) {
      if (FoldedName(item.name) == FoldedName(kSetupPackName)) {
        report->Warning(item.shownPath, 0, "left out: the builder makes setup.pck itself from program/");
      } else {
        report->Warning(item.shownPath, 0, item.isFolder ? "left out: only program/ and the setup files go into the installer"
                                                         : "left out: the package names no such setup file");
      }
      continue;
    }
    // Only taken items reach the name checks. setup.pck is taken only when some key names it, and
    // it is then an error.
    Text problem = WindowsNameProblem(item.name);
    if (!problem.empty()) {
      report->Error(item.shownPath, 0, "the name " + problem);
    } else if (FoldedName(item.name) == FoldedName(kSetupPackName)) {
      report->Error(item.shownPath, 0, "a setup file may not be called setup.pck: the builder makes that one");
    }
    // Taken items are appended in the listing's sorted order, including those with errors.
    state->plan.setupFiles.push_back(item);
  }
}

}  // namespace

const std::vector<Text>& OptionalSetupFileNames() {
  static const std::vector<Text> names = {"licence.rtf", "licence.txt", "readme.rtf",  "readme.txt",  "splash.bmp",
                                          "header.ico",  "BeforeOX.exe", "WhileOX.exe", "AfterOX.exe", "StartOX.exe"};
  return names;
}

PackagePlan CheckPackage(const PackageListing& listing, CheckReport* report) {
  // listing and report stay the caller's objects throughout; the plan is returned by value.
  CheckState state{listing, report, IniSource(), false, {}, PackagePlan()};
  ReadSetupIni(&state);
  if (state.setupIniRead) {
    CheckIniNames(state.setupIni, SetupIniNames(), report);
    ReadRecordSettings(&state);
    CheckLanguageList(&state);
    CheckScriptFile(&state);
    CheckTasks(&state);
    CheckProgramReferences(&state);
    // index is non-negative here, because setupIniRead implies that the file was found.
    long index = FindTopFile(listing, kSetupIniName);
    state.plan.newestTime = std::max(state.plan.newestTime, listing.top[size_t(index)].lastWriteTime);
  }
  // This runs even when setup.ini was not read. In that case wanted holds only setup.ini, so every
  // other top item except the optional ones is left out.
  SelectSetupFiles(&state);
  CheckProgramFiles(&state);
  return state.plan;
}
