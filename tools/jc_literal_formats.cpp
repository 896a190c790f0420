#include "jc_literal_formats.h"

#include <algorithm>

#include "jc_code_costs.h"

namespace {

constexpr int kMaxBases = 4;          // width-7 bases tried per block, besides the current one
constexpr uint32_t kMinCovered = 24;  // literals a base must cover to be tried
constexpr int kBaseSeparation = 24;   // bases closer than this cover nearly the same literals
constexpr uint64_t kUnreachable = UINT64_MAX / 4;

struct Format {
  int width;
  uint8_t base;
};

bool Fits(const Format& format, uint8_t byte) { return format.width == 8 || uint8_t(byte - format.base) < 128; }

uint32_t SwitchBits(const Format& format) { return format.width == 8 ? jc_code::kFormat8Bits : jc_code::kFormat7Bits; }

// Width 8, the current width-7 base if any, and the bases that cover the
// most literals, apart from each other.
std::vector<Format> CandidateFormats(const uint32_t (&counts)[256], const JcCoderState& state) {
  std::vector<Format> formats = {{8, 0}};
  if (state.literalWidth == 7) formats.push_back({7, state.literalBase});
  uint32_t covered[256];
  uint32_t inRange = 0;
  for (int v = 0; v < 128; ++v) inRange += counts[v];
  for (int base = 0; base < 256; ++base) {
    covered[base] = inRange;
    inRange += counts[(base + 128) & 255] - counts[base];
  }
  for (int pick = 0; pick < kMaxBases; ++pick) {
    int best = int(std::max_element(covered, covered + 256) - covered);
    if (covered[best] < kMinCovered) break;
    if (state.literalWidth != 7 || best != state.literalBase) formats.push_back({7, uint8_t(best)});
    for (int d = -kBaseSeparation + 1; d < kBaseSeparation; ++d) covered[(best + d) & 255] = 0;
  }
  return formats;
}

}  // namespace

void ChooseLiteralFormats(const uint8_t* data, uint32_t pos, const JcCoderState& state,
                          std::vector<JcCommand>* commands) {
  std::vector<uint32_t> literalIndex;  // of each literal among the commands
  std::vector<uint8_t> bytes;
  uint32_t counts[256] = {};
  for (size_t c = 0; c < commands->size(); ++c) {
    if ((*commands)[c].kind == JcCodeKind::kLiteral) {
      literalIndex.push_back(uint32_t(c));
      bytes.push_back(data[pos]);
      ++counts[data[pos]];
    }
    pos += (*commands)[c].length;
  }
  const size_t n = bytes.size();
  if (n == 0) return;

  // For each format, the cheapest way to have written the literals so far
  // with the last one in that format. A format code is written only before
  // a literal, so changing format costs the same after any earlier literal:
  // a switch comes from the cheapest format of all.
  const std::vector<Format> formats = CandidateFormats(counts, state);
  const size_t m = formats.size();
  std::vector<uint64_t> cost(m, kUnreachable);
  std::vector<uint64_t> next(m);
  std::vector<uint8_t> cameFrom(n * m);  // the format of the literal before, for each literal and format
  if (state.literalWidth) cost[state.literalWidth == 8 ? 0 : 1] = 0;
  uint64_t cheapest = 0;  // also before the first format code: switching costs the code alone
  size_t cheapestFormat = state.literalWidth == 7 ? 1 : 0;
  for (size_t t = 0; t < n; ++t) {
    uint64_t nextCheapest = kUnreachable;
    size_t nextCheapestFormat = 0;
    for (size_t f = 0; f < m; ++f) {
      next[f] = kUnreachable;
      if (!Fits(formats[f], bytes[t])) continue;
      uint64_t switched = cheapest + SwitchBits(formats[f]);
      cameFrom[t * m + f] = uint8_t(cost[f] <= switched ? f : cheapestFormat);
      next[f] = std::min(cost[f], switched) + jc_code::LiteralBits(formats[f].width);
      if (next[f] < nextCheapest) {
        nextCheapest = next[f];
        nextCheapestFormat = f;
      }
    }
    cost.swap(next);
    cheapest = nextCheapest;
    cheapestFormat = nextCheapestFormat;
  }

  size_t f = cheapestFormat;
  for (size_t t = n; t-- > 0;) {
    JcCommand& literal = (*commands)[literalIndex[t]];
    literal.width = uint8_t(formats[f].width);
    literal.base = formats[f].base;
    f = cameFrom[t * m + f];
  }
}
