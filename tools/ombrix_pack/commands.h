// The commands of ombrix-pack. Each takes the arguments after its name and
// returns the process exit code: 0 done, 1 failed, 2 wrong usage.
#pragma once

#include <vector>

#include "base/text.h"
#include "pack/pack_file.h"

using Arguments = std::vector<Text>;

int RunBuild(const Arguments& arguments);
int RunCreate(const Arguments& arguments);
int RunList(const Arguments& arguments);
int RunExtract(const Arguments& arguments);
int RunVerify(const Arguments& arguments);

// Opens the pack at the end of file for the list, extract and verify
// commands; reports why when there is none.
bool OpenPackForTool(const Text& file, PackProgressCallback progress = nullptr);
