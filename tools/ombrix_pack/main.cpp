// ombrix-pack: writes, lists, extracts and verifies packs, and assembles a
// setup stub and a pack into an installer.
#include <cstdio>

#include "commands.h"
#include "pack/pack_file.h"
#include "platform/names.h"
#include "tool_output.h"

namespace {

// Printed to standard output for --help or -h, and to standard error when no command is given at
// all.
const char kUsage[] =
    "usage: ombrix-pack build PACKAGE OUT.exe [--stub FILE] [--uninstaller FILE] [--jobs N] [--level N]\n"
    "       ombrix-pack create OUT FOLDER [--store] [--stub EXE] [--level N]\n"
    "       ombrix-pack list FILE\n"
    "       ombrix-pack extract FILE DEST [--exclude LIST]\n"
    "       ombrix-pack verify FILE\n"
    "\n"
    "build    checks the package folder PACKAGE (setup.ini, the language and\n"
    "         other setup files at its top, the program files in program/) and\n"
    "         makes the installer OUT.exe of it: the stub, the setup files and\n"
    "         setup.pck with the program files, Uninstall.exe and the builder's\n"
    "         half of uninstall.dat. The stub and the uninstaller are taken from\n"
    "         beside ombrix-pack unless given; members are compressed on N\n"
    "         threads (default: one per core), at --level 1..9 (default 5).\n"
    "create   packs every file and folder under FOLDER into OUT; with --stub,\n"
    "         OUT is the stub followed by the pack (an installer). Members are\n"
    "         compressed unless --store, or unless they are packs (*.pck);\n"
    "         --level 1..9 trades speed for size (default 5).\n"
    "list     prints kind, size, stored size, last-write time (UTC) and name\n"
    "         of every member, tab-separated. FILE may be any file with a pack\n"
    "         at its end.\n"
    "extract  writes the members under DEST; members whose extension is in\n"
    "         LIST (for example ini|dat|) do not replace existing files.\n"
    "verify   decodes every member and checks every checksum and bound.\n";

}  // namespace

// Tries OpenPack and, on failure, reports why using the status OpenPack left behind. Each failing
// status gets its own one-line message naming the file as displayed, and the caller only needs the
// boolean.
bool OpenPackForTool(const Text& file, PackProgressCallback progress) {
  if (OpenPack(file, progress)) return true;
  Text shown = platform::DisplayPath(file);
  switch (PackOpenStatus()) {
    case PackStatus::kNoFile: ReportError("cannot read " + shown); break;
    case PackStatus::kNoTrailer: ReportError(shown + " has no pack at its end"); break;
    case PackStatus::kBadTrailer: ReportError(shown + ": the pack trailer's sizes do not fit the file"); break;
    case PackStatus::kDirectoryCorrupt: ReportError(shown + ": the pack directory does not decode"); break;
    case PackStatus::kDirectoryTooShort: ReportError(shown + ": a directory record runs past the end of the directory"); break;
    case PackStatus::kOk: break;
  }
  return false;
}

int main(int argc, char** argv) {
  // Skips argv[0], the program itself, so arguments[0] is the command name.
  Arguments arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
    std::fputs(kUsage, arguments.empty() ? stderr : stdout);
    // Asking for help succeeds with exit code 0, while no arguments at all is wrong usage with
    // exit code 2.
    return arguments.empty() ? 2 : 0;
  }
  Text command = arguments[0];
  // The command name is removed first, so each Run function sees only the arguments after it. The
  // list and verify commands rely on this when they require exactly one argument.
  arguments.erase(arguments.begin());
  if (command == "build") return RunBuild(arguments);
  if (command == "create") return RunCreate(arguments);
  if (command == "list") return RunList(arguments);
  if (command == "extract") return RunExtract(arguments);
  if (command == "verify") return RunVerify(arguments);
  // Any name other than the five commands is wrong usage, exit code 2, and the message points to
  // --help.
  ReportError("unknown command '" + command + "' (try --help)");
  return 2;
}
