// ombrix-pack build PACKAGE OUT.exe: checks a package folder and makes an
// installer of it: the stub, the setup files and "setup.pck" with the
// program files, the uninstaller and the builder's half of its record.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "base/decimal.h"
#include "builder/check_report.h"
#include "builder/installer_content.h"
#include "builder/installer_writer.h"
#include "builder/ordered_work.h"
#include "builder/package_check.h"
#include "builder/package_listing.h"
#include "builder/program_folder.h"
#include "builder/uninstall_data.h"
#include "commands.h"
#include "pack/pack_format.h"
#include "platform/files.h"
#include "platform/names.h"
#include "tool_output.h"

namespace {

constexpr char kBuildUsage[] =
    "usage: ombrix-pack build PACKAGE OUT.exe [--stub FILE] [--uninstaller FILE] [--jobs N] [--level N]";
constexpr char kStubName[] = "ombrix.exe";
// Upper bound for --jobs. The lower bound is 1, so the default 0 in BuildArguments::jobs can only
// come from leaving the option out.
constexpr int kMostJobs = 256;

struct BuildArguments {
  Text package;
  Text out;
  Text stub;
  Text uninstaller;
  int jobs = 0;  // 0: one per core
  int level = 5;
};

// A number option's value within its range; false after reporting.
bool ReadNumberOption(const Text& option, const Text& value, int lowest, int highest, int* number) {
  char* end = nullptr;
  long read = std::strtol(value.c_str(), &end, 10);
  // strtol leaves end at the first character it could not read, so "12x" fails because *end is
  // 'x'. An empty value leaves end on its terminating zero, which is why emptiness is tested on
  // its own.
  if (value.empty() || *end != '\0' || read < lowest || read > highest) {
    ReportError(option + " takes " + DecimalText(lowest) + " to " + DecimalText(highest));
    return false;
  }
  *number = int(read);
  return true;
}

// False after reporting wrong usage.
bool ParseBuildArguments(const Arguments& arguments, BuildArguments* out) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Text& argument = arguments[i];
    // An option counts as having a value only when another argument follows it. A trailing
    // "--jobs" therefore falls through to the unknown-option branch, whose message then mentions
    // the missing value.
    bool hasValue = i + 1 < arguments.size();
    if (argument == "--stub" && hasValue) {
      out->stub = arguments[++i];
    } else if (argument == "--uninstaller" && hasValue) {
      out->uninstaller = arguments[++i];
    } else if (argument == "--jobs" && hasValue) {
      if (!ReadNumberOption(argument, arguments[++i], 1, kMostJobs, &out->jobs)) return false;
    } else if (argument == "--level" && hasValue) {
      if (!ReadNumberOption(argument, arguments[++i], 1, 9, &out->level)) return false;
    } else if (argument.size() > 1 && argument[0] == '-') {
      ReportError("build: unknown option " + argument + (hasValue ? "" : " (or its value is missing)"));
      return false;
    } else if (out->package.empty()) {
      out->package = argument;
    } else if (out->out.empty()) {
      out->out = argument;
    } else {
      ReportError("build: too many arguments");
      return false;
    }
  }
  // Positionals fill package before out, so an empty out covers both of them being absent.
  if (out->out.empty()) {
    ReportError(kBuildUsage);
    return false;
  }
  return true;
}

bool EndsWithPackMark(const Text& path) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) return false;
  int64_t size = platform::SizeOf(file);
  uint8_t tail[4] = {};
  // A file under four bytes, or one whose end cannot be read, never matches. Otherwise its last
  // four bytes are read as a little-endian number and compared with the pack trailer's magic.
  bool read = size >= 4 && platform::SeekTo(file, size - 4) && platform::ReadBytes(file, tail, 4);
  platform::Close(file);
  uint32_t mark = uint32_t(tail[0]) | uint32_t(tail[1]) << 8 | uint32_t(tail[2]) << 16 | uint32_t(tail[3]) << 24;
  return read && mark == pack_format::kTrailerMagic;
}

// The program given with its option, or the one beside ombrix-pack; an
// error names what was looked for.
Text FindShippedProgram(const Text& given, const char* name, const char* option, CheckReport* report) {
  // Without the option, the program is looked for in the folder of the running ombrix-pack. The
  // path is returned even after an error, so the remaining checks still run and all problems are
  // reported together.
  Text path = given.empty() ? RunningProgramFolder() + name : given;
  if (given.empty() && platform::FileSize(path) < 0) {
    report->Error(platform::DisplayPath(path), 0, Text("no ") + name + " beside ombrix-pack; give one with " + option + " FILE");
  } else if (platform::FileSize(path) <= 0) {
    report->Error(platform::DisplayPath(path), 0, platform::FileSize(path) < 0 ? "cannot read this file" : "the file is empty");
  }
  return path;
}

void CheckStub(const Text& stub, CheckReport* report) {
  // Skipped for a missing or empty stub, which FindShippedProgram has already reported.
  if (platform::FileSize(stub) > 0 && EndsWithPackMark(stub)) {
    report->Error(platform::DisplayPath(stub), 0, "this stub carries a pack already (an installer?); give the bare ombrix.exe");
  }
}

// Adapts the writer's progress callback to ProgressLine; context is the ProgressLine set up in
// WriteWithProgress.
void ShowBuilding(void* context, const Text& name, int64_t done, int64_t total) {
  static_cast<ProgressLine*>(context)->Show(done, total, platform::NativeNameFromPack(name));
}

// Sum of every setup and program member's size. RunBuild uses it as the base of the percentage it
// prints.
int64_t InputSize(const InstallerContent& content) {
  int64_t size = 0;
  for (const InstallerMember& member : content.setupFiles) size += member.size;
  for (const InstallerMember& member : content.programFiles) size += member.size;
  return size;
}

// A count of exactly 1 takes the singular form; any other count, 0 included, takes the plural, as
// in "0 errors".
Text Plural(int64_t count, const char* one, const char* more) { return DecimalText(count) + " " + (count == 1 ? one : more); }

// Writes the installer with the progress line on a terminal, gone again
// when it returns.
bool WriteWithProgress(const BuildArguments& options, const InstallerContent& content, int64_t* installerSize) {
  InstallerOptions writing;
  // A --jobs of 0, its default, becomes one thread per core.
  writing.jobs = options.jobs > 0 ? options.jobs : CoreCount();
  writing.encoder.level = options.level;
  Text error;
  bool written;
  {
    ProgressLine progress;
    writing.progress = ShowBuilding;
    writing.progressContext = &progress;
    written = WriteInstaller(options.out, content, writing, installerSize, &error);
  }
  if (!written) ReportError(error);
  return written;
}

}  // namespace

int RunBuild(const Arguments& arguments) {
  BuildArguments options;
  // Wrong usage exits with 2 and any other failure with 1, matching the codes the other commands
  // return.
  if (!ParseBuildArguments(arguments, &options)) return 2;
  auto start = std::chrono::steady_clock::now();

  CheckReport report;
  PackageListing listing;
  PackagePlan plan;
  // When the package cannot be listed, CheckPackage is not run and plan stays default-constructed.
  // The error already in report then stops the build below.
  if (ListPackage(options.package, &listing, &report)) plan = CheckPackage(listing, &report);
  Text stub = FindShippedProgram(options.stub, kStubName, "--stub", &report);
  CheckStub(stub, &report);
  Text uninstaller = FindShippedProgram(options.uninstaller, kUninstallerName, "--uninstaller", &report);
  // The package, stub and uninstaller checks have all run before the first message is printed, so
  // every message shows at once, ordered by file.
  for (CheckMessage message : report.MessagesInFileOrder()) {
    message.text = platform::NativeNameFromPack(message.text);  // names in it are ANSI
    std::fprintf(stderr, "%s\n", FormatCheckMessage(message).c_str());
  }
  // Any error stops the build here, before anything is written to OUT.exe. Warnings alone do not
  // stop it and are counted in the summary line.
  if (report.HasErrors()) {
    ReportError("no installer made: " + Plural(report.errors(), "error", "errors"));
    return 1;
  }

  InstallerContent content = ComposeContent(plan, stub, uninstaller);
  int64_t installerSize = 0;
  if (!WriteWithProgress(options, content, &installerSize)) return 1;
  // Timed from just after argument parsing, so the seconds shown include the checks as well as the
  // writing.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int64_t input = InputSize(content);
  Text warnings = report.warnings() ? ", " + Plural(report.warnings(), "warning", "warnings") : Text();
  // For example, 1000 bytes of members in an installer of 250 bytes prints 25.0%. With no input
  // bytes the percentage shows as 0.0 instead of dividing by zero.
  std::printf("%s: %s, %s bytes in, installer %s bytes (%.1f%%), %.2f s%s\n", platform::DisplayPath(options.out).c_str(),
              Plural(int64_t(content.setupFiles.size() + content.programFiles.size()), "member", "members").c_str(),
              DecimalText(input).c_str(), DecimalText(installerSize).c_str(),
              input > 0 ? 100.0 * double(installerSize) / double(input) : 0.0, seconds, warnings.c_str());
  return 0;
}
