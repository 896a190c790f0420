/*
 * Runs "list": opens the pack at the end of FILE and prints one tab-separated line per directory
 * entry, in directory order, with each name in its native spelling.
 */
#include <cstdio>

#include "commands.h"
#include "pack/pack_file.h"
#include "pack/pack_format.h"
#include "platform/names.h"
#include "tool_output.h"

namespace {

Text KindName(int32_t kind) {
  if (kind == int32_t(pack_format::kKindFolder)) return "folder";
  if (kind == int32_t(pack_format::kKindFile)) return "file";
  // A kind other than folder or file is printed as its number.
  return DecimalText(kind);
}

}  // namespace

int RunList(const Arguments& arguments) {
  if (arguments.size() != 1) {
    ReportError("usage: ombrix-pack list FILE");
    return 2;
  }
  if (!OpenPackForTool(arguments[0])) return 1;
  for (const PackEntry& entry : PackEntries()) {
    std::printf("%s\t%d\t%d\t%s\t%s\n", KindName(entry.kind).c_str(), entry.size, entry.storedSize,
                FormatFileTime(entry.lastWriteTime).c_str(), platform::NativeNameFromPack(entry.name).c_str());
  }
  return 0;
}
