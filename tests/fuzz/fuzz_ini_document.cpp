// INI and language files from a package or an installed program: parsing
// any bytes must not crash, writing the parsed lines back and parsing them
// again must give the same lines (the rewrite loses nothing), and writing a
// key again never adds a second line for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/ini_document.h"

namespace {

bool SameLines(const IniDocument& a, const IniDocument& b) {
  if (a.lines().size() != b.lines().size()) return false;
  for (size_t i = 0; i < a.lines().size(); ++i) {
    const IniLine& x = a.lines()[i];
    const IniLine& y = b.lines()[i];
    if (x.kind != y.kind || x.name != y.name || x.value != y.value) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  IniDocument document;
  document.Parse(text, size);
  Text composed = document.Compose(false);
  IniDocument again;
  again.Parse(composed.data(), composed.size());
  if (!SameLines(document, again)) std::abort();

  // Look up and change what the file names, as the installer's readers do.
  Text value;
  for (const IniLine& line : document.lines()) {
    if (line.kind == IniLineKind::kGroup) document.SelectGroup(line.name);
    if (line.kind == IniLineKind::kKey) document.Read(line.name, &value);
  }
  document.SelectGroup("Settings");
  document.Write("Key", "value");
  document.SelectGroup("");
  document.Write("Top", "value");
  size_t lines = document.lines().size();
  document.SelectGroup("Settings");
  document.Write("key", "again");
  document.SelectGroup("");
  document.Write("top", "again");
  if (document.lines().size() != lines) std::abort();
  document.Compose(true);
  return 0;
}
