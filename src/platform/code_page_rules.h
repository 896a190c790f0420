// How a conversion between UTF-8 and the ANSI code page asks the system
// for its second half, from UTF-16 into the target code page. Kept apart
// from the system calls so that the decision can be tested anywhere.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kUtf7CodePage = 65000;
constexpr uint32_t kUtf8CodePage = 65001;

enum class CodePageConversion : uint8_t { kUtf8ToAnsi, kAnsiToUtf8 };

struct NarrowingRule {
  uint32_t codePage;  // the real target code page
  // No best-fit mapping and "?" for characters the target lacks: best fit
  // would turn characters into look-alikes, some of them path separators or
  // dots.
  bool noBestFit;
};

// The target of a conversion and whether it may ask for no best fit. The
// system refuses that flag and a default character for UTF-8 and UTF-7 and
// then fails the whole conversion, so the decision looks at the code page
// really written: the ANSI code page itself is UTF-8 on systems set to use
// UTF-8 for programs that are not Unicode.
inline NarrowingRule NarrowingRuleFor(CodePageConversion conversion, uint32_t ansiCodePage) {
  uint32_t target = conversion == CodePageConversion::kAnsiToUtf8 ? kUtf8CodePage : ansiCodePage;
  return NarrowingRule{target, target != kUtf8CodePage && target != kUtf7CodePage};
}

}  // namespace platform
