// Compares the JC encoder and decoder with zlib: each file is one block for
// JC and one compress2 level 9 stream for zlib.
//
//   jc_bench [--level N] [--limit N] [--max-mb N] [--repeat N] [--per-file] [paths...]
//
// Paths are files or folders (their regular files, by name); the default is
// the Windows DLLs that Wine ships.

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jc_encoder.h"
#include "pack/jc_decoder.h"

namespace fs = std::filesystem;

namespace {

// Used only when no path is given on the command line.
const char kDefaultCorpus[] = "/usr/lib/i386-linux-gnu/wine/i386-windows";

struct Options {
  // Starts at the encoder's own default, so the results match an unflagged encode unless --level
  // is given.
  int level = JcEncoderOptions().level;
  // SIZE_MAX and UINT64_MAX mean no limit.
  size_t limit = SIZE_MAX;  // files
  uint64_t maxBytes = UINT64_MAX;
  int repeat = 3;  // decoding passes, the best one counts
  bool perFile = false;
  std::vector<std::string> paths;
};

// All three buffers stay in memory so that the decoding passes can run after every file has been
// encoded.
struct Sample {
  std::string name;
  std::vector<uint8_t> original;
  std::vector<uint8_t> jc;
  std::vector<uint8_t> zlib;
};

using Clock = std::chrono::steady_clock;

// Wall-clock seconds from a steady clock, so changes to the system time do not distort the
// measurements.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Decimal megabytes; zero seconds gives 0 instead of dividing by zero. For example, 50,000,000
// bytes in 2 s gives 25 MB/s.
double MegabytesPerSecond(uint64_t bytes, double seconds) { return seconds > 0 ? bytes / 1e6 / seconds : 0; }

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A flag that needs a value but comes last falls through to the usage branch and fails.
    bool hasValue = i + 1 < argc;
    if (arg == "--level" && hasValue) {
      // atoi gives 0 for text that is not a number; the level is passed to the encoder as it is.
      options->level = std::atoi(argv[++i]);
    } else if (arg == "--limit" && hasValue) {
      options->limit = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--max-mb" && hasValue) {
      options->maxBytes = std::strtoull(argv[++i], nullptr, 10) * 1000000;
    } else if (arg == "--repeat" && hasValue) {
      // Clamped to at least one pass, so the best-pass times always come from a real measurement.
      options->repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--per-file") {
      options->perFile = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr,
                   "usage: jc_bench [--level 1-9] [--limit files] [--max-mb megabytes] [--repeat passes] [--per-file] "
                   "[files or folders...]\n");
      return false;
    } else {
      options->paths.push_back(arg);
    }
  }
  // The default applies only when no path was given at all.
  if (options->paths.empty()) options->paths.push_back(kDefaultCorpus);
  return true;
}

std::vector<std::string> ListFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    // The error_code overloads report problems without throwing; a path that is not a folder, even
    // one that does not exist, is passed on and later fails in ReadFile.
    if (fs::is_directory(path, error)) {
      std::vector<std::string> inFolder;
      for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
        // Only regular files directly in the folder are taken; subfolders are not searched.
        if (entry.is_regular_file(error)) inFolder.push_back(entry.path().string());
      }
      // Each folder's files are sorted by full path and kept in the order given on the command
      // line, so runs are repeatable.
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else {
      files.push_back(path);
    }
  }
  return files;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // An empty file gives an empty vector and true.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& original) {
  // compressBound is zlib's worst-case size; compress2 then shrinks size to the real length.
  uLongf size = compressBound(uLong(original.size()));
  std::vector<uint8_t> packed(size);
  // An empty vector signals failure, and main stops on it.
  if (compress2(packed.data(), &size, original.data(), uLong(original.size()), 9) != Z_OK) return {};
  packed.resize(size);
  return packed;
}

struct JcDecodeTimes {
  // Starts at 1e30 so that the first pass always replaces it.
  double decode = 1e30;  // the best pass
  double fill = 0;       // zero-filling the buffers, in that pass
};

// Decodes every sample `repeat` times; false in *ok if any output differs
// from the original. The decoder wants a zero-filled buffer, as fresh memory
// is: the filling is timed apart.
JcDecodeTimes TimeJcDecoding(const std::vector<Sample>& samples, int repeat, bool* ok) {
  JcDecodeTimes best;
  std::vector<uint8_t> out;
  for (int pass = 0; pass < repeat; ++pass) {
    JcDecodeTimes times;
    times.decode = 0;
    for (const Sample& sample : samples) {
      Clock::time_point start = Clock::now();
      // Re-zeroed before every decode, because the decoder expects zero-filled output; the buffer
      // is 8 bytes longer than the original, and written must still equal the original size.
      out.assign(sample.original.size() + 8, 0);
      times.fill += Seconds(start);
      start = Clock::now();
      JcResult result = JcDecode(sample.jc.data(), uint32_t(sample.jc.size()), out.data(), uint32_t(out.size()));
      times.decode += Seconds(start);
      if (result.status != JcStatus::kOk || result.written != sample.original.size() ||
          std::memcmp(out.data(), sample.original.data(), sample.original.size()) != 0) {
        std::fprintf(stderr, "JC decoding of %s differs from the original\n", sample.name.c_str());
        *ok = false;
      }
    }
    // Copies the whole pass, so the fill time reported belongs to the fastest decode pass, not the
    // smallest fill.
    if (times.decode < best.decode) best = times;
  }
  return best;
}

double TimeZlibDecoding(const std::vector<Sample>& samples, int repeat, bool* ok) {
  double best = 1e30;
  std::vector<uint8_t> out;
  for (int pass = 0; pass < repeat; ++pass) {
    double total = 0;
    for (const Sample& sample : samples) {
      // One spare byte, so an output one byte too long shows up as a size mismatch and not as an
      // exact fit; resizing is outside the timed span.
      out.resize(sample.original.size() + 1);
      uLongf size = uLongf(out.size());
      Clock::time_point start = Clock::now();
      int status = uncompress(out.data(), &size, sample.zlib.data(), uLong(sample.zlib.size()));
      total += Seconds(start);
      if (status != Z_OK || size != sample.original.size() ||
          std::memcmp(out.data(), sample.original.data(), size) != 0) {
        std::fprintf(stderr, "zlib decoding of %s differs from the original\n", sample.name.c_str());
        *ok = false;
      }
    }
    // Only the total time of the best pass is kept.
    best = std::min(best, total);
  }
  return best;
}

void AddCodes(const JcCodeCounts& codes, JcCodeCounts* total) {
  total->literals8 += codes.literals8;
  total->literals7 += codes.literals7;
  total->zeroBytes += codes.zeroBytes;
  total->nearBytes += codes.nearBytes;
  total->rawRuns += codes.rawRuns;
  total->formats8 += codes.formats8;
  total->formats7 += codes.formats7;
  total->shortMatches += codes.shortMatches;
  // Long matches are counted in five offset bands, added band by band.
  for (int band = 0; band < 5; ++band) total->longMatches[band] += codes.longMatches[band];
  total->repeatMatches += codes.repeatMatches;
  total->indexBitsChanges += codes.indexBitsChanges;
}

void PrintCodes(const JcCodeCounts& codes) {
  auto n = [](uint64_t v) { return (unsigned long long)v; };
  // Literals are shown as the sum of both widths, with the width-7 count given separately.
  std::printf("JC codes          literals %llu (width 7: %llu), zero bytes %llu, near bytes %llu, raw runs %llu,\n",
              n(codes.literals8 + codes.literals7), n(codes.literals7), n(codes.zeroBytes), n(codes.nearBytes),
              n(codes.rawRuns));
  std::printf(
      "                  short matches %llu, long matches %llu/%llu/%llu/%llu/%llu (offset bands), "
      "repeat matches %llu,\n",
      n(codes.shortMatches), n(codes.longMatches[0]), n(codes.longMatches[1]), n(codes.longMatches[2]),
      n(codes.longMatches[3]), n(codes.longMatches[4]), n(codes.repeatMatches));
  std::printf("                  literal-format codes %llu, index-bits codes %llu\n",
              n(codes.formats8 + codes.formats7), n(codes.indexBitsChanges));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Exit code 2 is used only for usage errors; 1 covers read, compress and decode failures.
  if (!ParseOptions(argc, argv, &options)) return 2;
  JcEncoderOptions encoderOptions;
  encoderOptions.level = options.level;

  std::vector<Sample> samples;
  uint64_t originalBytes = 0, jcBytes = 0, zlibBytes = 0;
  double jcSeconds = 0, zlibSeconds = 0;
  size_t largest = 0;
  JcCodeCounts allCodes;
  for (const std::string& path : ListFiles(options.paths)) {
    // Checked before each file is read, so the file that crosses --max-mb is still taken: with 3
    // MB files and --max-mb 5, two files (6 MB) are measured.
    if (samples.size() >= options.limit || originalBytes >= options.maxBytes) break;
    Sample sample;
    // Only the file name is kept, for messages and per-file rows.
    sample.name = fs::path(path).filename().string();
    if (!ReadFile(path, &sample.original)) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    // Each file is encoded once, zlib first, with every call timed separately; --repeat applies
    // only to decoding.
    Clock::time_point start = Clock::now();
    sample.zlib = ZlibCompress(sample.original);
    zlibSeconds += Seconds(start);
    start = Clock::now();
    JcCodeCounts codes;
    sample.jc = JcEncode(sample.original.data(), sample.original.size(), encoderOptions, &codes);
    jcSeconds += Seconds(start);
    if (sample.jc.empty() || sample.zlib.empty()) {
      std::fprintf(stderr, "cannot compress %s\n", path.c_str());
      return 1;
    }
    if (options.perFile) {
      // The last column is JC size divided by zlib size: 900 against 1000 prints 0.9000.
      std::printf("%-40s %10zu  jc %10zu  zlib %10zu  %.4f\n", sample.name.c_str(), sample.original.size(),
                  sample.jc.size(), sample.zlib.size(), double(sample.jc.size()) / double(sample.zlib.size()));
    }
    originalBytes += sample.original.size();
    jcBytes += sample.jc.size();
    zlibBytes += sample.zlib.size();
    largest = std::max(largest, sample.original.size());
    AddCodes(codes, &allCodes);
    samples.push_back(std::move(sample));
  }
  // Without this check, the ratios below would divide by a zero originalBytes.
  if (samples.empty()) {
    std::fprintf(stderr, "no files\n");
    return 1;
  }

  bool ok = true;
  // JC decoding runs before zlib; both only clear ok on a mismatch, so one failure marks the whole
  // run.
  JcDecodeTimes jcDecode = TimeJcDecoding(samples, options.repeat, &ok);
  double zlibDecodeSeconds = TimeZlibDecoding(samples, options.repeat, &ok);

  std::printf("files             %zu, %llu bytes (%.1f MB), largest %zu bytes\n", samples.size(),
              (unsigned long long)originalBytes, originalBytes / 1e6, largest);
  std::printf("JC level %d        %llu bytes  (%.2f%% of the input)\n", options.level, (unsigned long long)jcBytes,
              100.0 * jcBytes / originalBytes);
  std::printf("zlib level 9      %llu bytes  (%.2f%% of the input)\n", (unsigned long long)zlibBytes,
              100.0 * zlibBytes / originalBytes);
  // A ratio of 950,000 to 1,000,000 prints 0.9500 and "5.00% smaller".
  std::printf("JC / zlib size    %.4f  (JC is %.2f%% %s)\n", double(jcBytes) / zlibBytes,
              100.0 * std::abs(double(jcBytes) - double(zlibBytes)) / zlibBytes,
              jcBytes <= zlibBytes ? "smaller" : "larger");
  std::printf("encode            JC %.2f MB/s  (%.1f s), zlib -9 %.2f MB/s  (%.1f s)\n",
              MegabytesPerSecond(originalBytes, jcSeconds), jcSeconds, MegabytesPerSecond(originalBytes, zlibSeconds),
              zlibSeconds);
  std::printf("decode (best of %d) JC %.1f MB/s, zlib %.1f MB/s, JC / zlib speed %.2f\n", options.repeat,
              MegabytesPerSecond(originalBytes, jcDecode.decode), MegabytesPerSecond(originalBytes, zlibDecodeSeconds),
              zlibDecodeSeconds / jcDecode.decode);
  std::printf("                  (JC with the zero fill of its buffers: %.1f MB/s)\n",
              MegabytesPerSecond(originalBytes, jcDecode.decode + jcDecode.fill));
  PrintCodes(allCodes);
  // The estimate comes from the encoder for the largest file only, in decimal megabytes.
  std::printf("encoder memory    %.1f MB for the largest file (tables and buffers, beyond input and output)\n",
              JcEncoderMemory(largest, encoderOptions) / 1e6);
  std::printf("verified          %s\n", ok ? "all outputs match the originals" : "MISMATCHES (see above)");
  // Exits with 1 if any decoding differed from its original.
  return ok ? 0 : 1;
}
