// The encoder runs block by block: the match finder gathers the candidates
// of a block, the parser finds the cheapest codes for them, the literal
// formats and index bits are settled, and the codes go to the writer.
#include "jc_encoder.h"

#include <algorithm>

#include "jc_block_matches.h"
#include "jc_code_writer.h"
#include "jc_index_bits.h"
#include "jc_literal_formats.h"
#include "jc_match_finder.h"
#include "jc_parser.h"
#include "pack/jc_decoder.h"

namespace {

struct Level {
  int windowLog;        // match distance reach: 2^windowLog bytes
  uint32_t depth;       // tree nodes searched per position
  uint32_t niceLength;  // matches this long are taken outright
  uint32_t arrivals;    // paths kept per position
  uint32_t parses;      // parses per block: a second one tries the index bits the first suggests
};

constexpr Level kLevels[] = {
    {20, 4, 24, 1, 1},     // 1
    {21, 6, 32, 1, 1},     // 2
    {22, 8, 32, 1, 1},     // 3
    {22, 12, 48, 2, 1},    // 4
    {23, 16, 64, 2, 2},    // 5
    {23, 24, 96, 3, 2},    // 6
    {24, 32, 128, 4, 2},   // 7
    {24, 64, 192, 6, 2},   // 8
    {24, 128, 273, 8, 2},  // 9
};

// Blocks are where the index bits and the literal bases may change; small
// ones follow the sections of a program image closely.
constexpr uint32_t kBlockSize = 1 << 14;
constexpr uint32_t kParseWindow = 4096;
// A second parse pays when the index bits it brings save at least this many
// bits on the first parse's long matches.
constexpr uint64_t kReparseSaving = 64;

const Level& LevelFor(int level) { return kLevels[std::min(std::max(level, 1), 9) - 1]; }

JcMatchFinderOptions FinderOptions(const Level& level) {
  JcMatchFinderOptions options;
  options.windowLog = level.windowLog;
  options.depth = level.depth;
  options.niceLength = level.niceLength;
  return options;
}

JcParserOptions ParserOptions(const Level& level) {
  JcParserOptions options;
  options.arrivals = level.arrivals;
  options.windowLength = kParseWindow;
  return options;
}

// Every stream begins with a literal-format code: the one the first literal
// wants, or width 8 when the first block has none.
void WriteFirstLiteralFormat(const std::vector<JcCommand>& commands, JcCoderState* state, JcCodeWriter* writer) {
  auto literal = std::find_if(commands.begin(), commands.end(),
                              [](const JcCommand& command) { return command.kind == JcCodeKind::kLiteral; });
  if (literal != commands.end() && literal->width == 7) {
    writer->LiteralFormat7(literal->base);
    state->literalWidth = 7;
    state->literalBase = literal->base;
  } else {
    writer->LiteralFormat8();
    state->literalWidth = 8;
    state->literalBase = 0;
  }
}

// Writes the commands of a block from pos, with the literal-format and
// index-bits codes they need.
void WriteCommands(const uint8_t* data, uint32_t pos, const std::vector<JcCommand>& commands, int indexBits,
                   JcCoderState* state, JcCodeWriter* writer) {
  for (size_t c = 0; c < commands.size(); ++c) {
    const JcCommand& command = commands[c];
    switch (command.kind) {
      case JcCodeKind::kLiteral: {
        uint8_t base = command.width == 7 ? command.base : 0;
        if (state->literalWidth != command.width || state->literalBase != base) {
          if (command.width == 8) {
            writer->LiteralFormat8();
          } else {
            writer->LiteralFormat7(base);
          }
          state->literalWidth = command.width;
          state->literalBase = base;
        }
        writer->Literal(uint8_t(data[pos] - base), command.width);
        break;
      }
      case JcCodeKind::kZeroByte:
        writer->ZeroByte();
        break;
      case JcCodeKind::kNearByte:
        writer->NearByte(command.offset);
        break;
      case JcCodeKind::kShortMatch:
        writer->ShortMatch(command.offset, command.length);
        state->lastOffset = command.offset;
        break;
      case JcCodeKind::kLongMatch:
        if (state->indexBits != indexBits) {
          writer->IndexBits(indexBits);
          state->indexBits = indexBits;
        }
        writer->LongMatch(command.offset, command.length, indexBits);
        state->lastOffset = command.offset;
        break;
      case JcCodeKind::kRepeatMatch:
        writer->RepeatMatch(command.length);
        break;
      case JcCodeKind::kRawRun: {
        // Runs that follow each other share one code, linked by continuation bits.
        size_t runs = 1;
        while (c + runs < commands.size() && commands[c + runs].kind == JcCodeKind::kRawRun) ++runs;
        writer->RawRuns(data + pos, runs);
        pos += uint32_t(runs - 1) * command.length;
        c += runs - 1;
        break;
      }
    }
    pos += command.length;
  }
}

// Parses the block with the index bits the block before suggested and, if
// this block's own long matches suggest others that save enough, again with
// those; keeps the cheaper commands and returns their index bits.
int ParseBlock(JcParser& parser, const JcBlockMatches& block, const JcCoderState& state, int indexBits, uint32_t parses,
               std::vector<JcCommand>* commands, std::vector<JcCommand>* trial) {
  commands->clear();
  uint64_t bits = parser.Parse(block, indexBits, state.lastOffset, commands) +
                  IndexBitsChangeBits(*commands, indexBits, state.indexBits);
  JcIndexBitsChoice suggested = ChooseIndexBits(*commands, state.indexBits, indexBits);
  if (parses < 2 || suggested.indexBits == indexBits || suggested.saving < kReparseSaving) return indexBits;
  trial->clear();
  uint64_t trialBits = parser.Parse(block, suggested.indexBits, state.lastOffset, trial) +
                       IndexBitsChangeBits(*trial, suggested.indexBits, state.indexBits);
  if (trialBits >= bits) return indexBits;
  commands->swap(*trial);
  return suggested.indexBits;
}

}  // namespace

std::vector<uint8_t> JcEncode(const uint8_t* data, size_t size, const JcEncoderOptions& options) {
  return JcEncode(data, size, options, nullptr);
}

std::vector<uint8_t> JcEncode(const uint8_t* data, size_t size, const JcEncoderOptions& options, JcCodeCounts* counts) {
  if (size > kJcMaxInputSize) return {};
  const Level& level = LevelFor(options.level);
  JcCodeWriter writer;
  if (size > 0) {
    JcMatchFinder finder(data, size, FinderOptions(level));
    JcParser parser(data, level.niceLength, ParserOptions(level));
    JcBlockMatches block;
    std::vector<JcCommand> commands;
    std::vector<JcCommand> trial;
    JcCoderState state;
    int indexBits = state.indexBits;  // the choice for the next block: what suited the last one
    for (uint32_t pos = 0; pos < size;) {
      uint32_t nominalEnd = uint32_t(std::min<size_t>(size, size_t(pos) + kBlockSize));
      GatherBlockMatches(finder, data, size, pos, nominalEnd, &block);

      indexBits = ParseBlock(parser, block, state, indexBits, level.parses, &commands, &trial);
      ChooseLiteralFormats(data, block.start, state, &commands);
      if (!state.literalWidth) WriteFirstLiteralFormat(commands, &state, &writer);
      WriteCommands(data, block.start, commands, indexBits, &state, &writer);
      indexBits = ChooseIndexBits(commands, state.indexBits, indexBits).indexBits;
      pos = block.end;
    }
  }
  if (size == 0) writer.LiteralFormat8();
  writer.End();
  if (counts) *counts = writer.counts();
  return writer.Finish(uint32_t(size), JcChecksum(data, uint32_t(size)));
}

size_t JcEncoderMemory(size_t size, const JcEncoderOptions& options) {
  const Level& level = LevelFor(options.level);
  return JcMatchFinder::MemoryFor(size, FinderOptions(level)) +
         JcParser::MemoryFor(level.niceLength, ParserOptions(level)) +
         JcBlockMatchesMemory(kBlockSize, level.niceLength);
}
