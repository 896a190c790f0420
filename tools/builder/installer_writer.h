// Writes an installer: the stub, then the outer pack with the setup files
// and "setup.pck", which is itself a whole pack of the program files,
// stored raw inside the outer one:
//
//   stub | setup files' data | setup.pck: [program files' data, directory,
//   trailer] | outer directory (setup files, then "setup.pck") | trailer
//
// Members are compressed on several threads and written in their fixed
// order, so the bytes never depend on the number of threads. The output
// is written to a temporary file beside it and renamed when complete: a
// failed build leaves an existing file as it was and nothing else behind.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "jc_encoder.h"
#include "pack_writer.h"

struct InstallerMember {
  PackItem item;               // name, kind, times; sourcePath empty when the bytes are given
  std::vector<uint8_t> bytes;  // the content of a member made in memory
  int64_t size = 0;            // expected size, for the progress
};

struct InstallerContent {
  Text stubPath;
  std::vector<InstallerMember> setupFiles;    // the outer pack's members before "setup.pck"
  std::vector<InstallerMember> programFiles;  // the members of "setup.pck"
  uint64_t setupPackTime = 0;                 // creation and last-write time of "setup.pck"
};

struct InstallerOptions {
  int jobs = 1;
  JcEncoderOptions encoder;
  // Called as each member has been written, with the bytes done so far.
  void (*progress)(void* context, const Text& name, int64_t done, int64_t total) = nullptr;
  void* progressContext = nullptr;
};

// The name of the inner pack among the setup files.
constexpr char kSetupPackMember[] = "setup.pck";

// Writes the installer to outPath. On failure returns false with a
// one-line reason in *error; *installerSize gets the size written.
bool WriteInstaller(const Text& outPath, const InstallerContent& content, const InstallerOptions& options,
                    int64_t* installerSize, Text* error);
