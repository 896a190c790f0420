// The wizard's page flow: where Next and Back lead with and without the
// licence and readme pages, and what each move hides and shows.
#include "startup/page_flow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Short names for the parts, so that a row of the table reads as the page.
constexpr uint32_t W = kWelcomePart, S = kSidePicturePart, H = kHeaderPart, L = kLicencePart,
                   T = kSettingsPart, I = kInfoPart, P = kInstallPart, B = kBackPart, N = kNextPart,
                   IB = kInstallButtonPart, C = kCancelPart;

constexpr NextButtonState kSame = NextButtonState::kUnchanged;
constexpr NextButtonState kOn = NextButtonState::kEnabled;
constexpr NextButtonState kAccept = NextButtonState::kFollowsAcceptance;

struct Move {
  int from;
  bool licence, readme;
  int to;
  uint32_t hide, show;
  int header;
  NextButtonState next;
};

std::string Describe(const Move& m) {
  return "from " + std::to_string(m.from) + (m.licence ? " licence" : "") + (m.readme ? " readme" : "");
}

void ExpectMove(const PageChange& change, const Move& m) {
  EXPECT_EQ(change.page, m.to) << Describe(m);
  EXPECT_EQ(change.hide, m.hide) << Describe(m);
  EXPECT_EQ(change.show, m.show) << Describe(m);
  EXPECT_EQ(change.headerPage, m.header) << Describe(m);
  EXPECT_EQ(change.next, m.next) << Describe(m);
}

TEST(PageFlow, Forward) {
  const Move moves[] = {
      {1, true, true, 2, W | S, H | B | L, 2, kAccept},  // the licence gates Next
      {1, false, true, 3, W | S, H | B | T, 3, kSame},   // no licence: straight to the settings
      {2, true, true, 3, L, T, 3, kSame},
      {3, true, true, 4, T, I, 4, kSame},
      {3, true, false, 5, T | H | N, P | S | IB, 0, kSame},  // no readme: straight to the install page
      {4, true, true, 5, H | I | N, P | S | IB, 0, kSame},
      {5, true, true, 5, 0, 0, 0, kSame},
      {0, true, true, 5, 0, 0, 0, kSame},
  };
  for (const Move& m : moves) ExpectMove(PageForward(int8_t(m.from), m.licence, m.readme), m);
}

TEST(PageFlow, Back) {
  const Move moves[] = {
      {2, true, true, 1, H | L | B, W | S, 0, kOn},
      {3, true, true, 2, T, L, 2, kSame},
      {3, false, true, 1, T | H | B, W | S, 0, kSame},  // no licence: straight to the welcome page
      {4, true, true, 3, I, T, 3, kSame},
      {5, true, true, 4, P | S | IB, N | C | H | I, 0, kSame},  // the header still shows page 4's texts
      {5, true, false, 3, P | S | IB, N | C | H | T, 3, kSame},  // no readme: back to the settings
      {1, true, true, 1, 0, 0, 0, kSame},
  };
  for (const Move& m : moves) ExpectMove(PageBack(int8_t(m.from), m.licence, m.readme), m);
}

// Walking forward and back over every combination comes home again, and
// never shows a page that does not exist.
TEST(PageFlow, RoundTripsSkipMissingPages) {
  for (bool licence : {false, true}) {
    for (bool readme : {false, true}) {
      int page = 1;
      std::string visited = "1";
      while (page != 5) {
        page = PageForward(int8_t(page), licence, readme).page;
        visited += std::to_string(page);
      }
      while (page != 1) {
        page = PageBack(int8_t(page), licence, readme).page;
        visited += std::to_string(page);
      }
      std::string expected = std::string("1") + (licence ? "2" : "") + "3" + (readme ? "4" : "") + "5" +
                             (readme ? "4" : "") + "3" + (licence ? "2" : "") + "1";
      EXPECT_EQ(visited, expected) << licence << readme;
    }
  }
}

}  // namespace
