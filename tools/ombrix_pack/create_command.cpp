/*
 * Runs "create": reads OUT, FOLDER and the options, gathers every item under FOLDER with
 * CollectPackItems, then writes them with WritePack while a progress line shows the member being
 * packed. Wrong usage exits with 2, and a failure to collect or write exits with 1.
 */
#include <cstdlib>

#include "commands.h"
#include "pack_source.h"
#include "pack_writer.h"
#include "platform/names.h"
#include "tool_output.h"

namespace {

void ShowPacking(void* context, const PackItem& item, int64_t done, int64_t total) {
  static_cast<ProgressLine*>(context)->Show(done, total, platform::NativeNameFromPack(item.name));
}

}  // namespace

int RunCreate(const Arguments& arguments) {
  Text out, folder;
  PackWriterOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Text& argument = arguments[i];
    bool hasValue = i + 1 < arguments.size();
    if (argument == "--store") {
      options.store = true;
    } else if (argument == "--stub" && hasValue) {
      options.stubPath = arguments[++i];
    } else if (argument == "--level" && hasValue) {
      // atoi reads a non-number as 0, which the range check then rejects like any level outside 1
      // to 9.
      options.encoder.level = std::atoi(arguments[++i].c_str());
      if (options.encoder.level < 1 || options.encoder.level > 9) {
        ReportError("--level takes 1 to 9");
        return 2;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      ReportError("create: unknown option " + argument);
      return 2;
    } else if (out.empty()) {
      out = argument;
    } else if (folder.empty()) {
      folder = argument;
    } else {
      ReportError("create: too many arguments");
      return 2;
    }
  }
  if (folder.empty()) {
    ReportError("usage: ombrix-pack create OUT FOLDER [--store] [--stub EXE] [--level N]");
    return 2;
  }
  std::vector<PackItem> items;
  Text error;
  if (!CollectPackItems(folder, &items, &error)) {
    ReportError(error);
    return 1;
  }
  // It lives to the end of the function, so its destructor clears the line on every return after
  // this point.
  ProgressLine progress;
  options.progress = ShowPacking;
  options.progressContext = &progress;
  if (!WritePack(out, items, options, &error)) {
    ReportError(error);
    return 1;
  }
  return 0;
}
