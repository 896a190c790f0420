// Takes arbitrary bytes as a whole pack file: opens it and extracts it into
// scratch/root/dest. Afterwards root must hold nothing but dest, and scratch
// nothing but root and the pack: a member that climbed out of dest would
// show up there.
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "pack/extraction.h"
#include "pack/pack_file.h"

namespace {

std::string scratch;

int RemoveItem(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* item = readdir(dir)) {
      std::string name = item->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (scratch.empty()) {
    char pattern[] = "/tmp/ombrix-fuzz-XXXXXX";
    scratch = mkdtemp(pattern);
    mkdir((scratch + "/root").c_str(), 0755);
  }
  std::string packPath = scratch + "/pack.bin";
  std::string dest = scratch + "/root/dest";
  FILE* file = std::fopen(packPath.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  if (OpenPack(packPath.c_str(), AddPackProgress)) {
    for (PackEntry& entry : MutablePackEntries()) {
      if (entry.name.size() > 40) entry.name.resize(40);  // long names only exercise the file system
    }
    ExtractPack(dest.c_str(), "ini|", nullptr);
    ClosePack();
  }
  std::set<std::string> beside = NamesIn(scratch + "/root");
  beside.erase("dest");
  if (!beside.empty()) std::abort();
  if (NamesIn(scratch) != std::set<std::string>{"pack.bin", "root"}) std::abort();
  nftw(dest.c_str(), RemoveItem, 16, FTW_DEPTH | FTW_PHYS);
  return 0;
}
