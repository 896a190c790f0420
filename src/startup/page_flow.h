// The wizard's pages and how Next and Back move between them: which parts
// of the window to hide and show, which page's texts go into the header, and
// what becomes of the Next button. Page 2 (licence) exists only with a
// licence text and page 4 (information) only with a readme; a missing page
// is skipped in both directions. No system calls: the wizard applies what
// these rules decide.
#pragma once

#include <cstdint>

// Parts of the wizard window that the pages hide and show.
enum PagePart : uint32_t {
  kWelcomePart = 1 << 0,
  kSidePicturePart = 1 << 1,
  kHeaderPart = 1 << 2,
  kLicencePart = 1 << 3,
  kSettingsPart = 1 << 4,
  kInfoPart = 1 << 5,
  kInstallPart = 1 << 6,
  kBackPart = 1 << 7,
  kNextPart = 1 << 8,
  kInstallButtonPart = 1 << 9,
  kCancelPart = 1 << 10,
};

enum class NextButtonState : uint8_t {
  kUnchanged,
  kEnabled,
  kFollowsAcceptance,  // enabled exactly while the licence is accepted
};

struct PageChange {
  int8_t page = 1;          // the page shown afterwards
  uint32_t hide = 0;        // hidden first
  uint32_t show = 0;        // then shown
  int8_t headerPage = 0;    // 2, 3 or 4: that page's header texts; 0: the header keeps its texts
  NextButtonState next = NextButtonState::kUnchanged;
};

// Next on the page shown.
PageChange PageForward(int8_t page, bool licencePresent, bool readmePresent);

// Back on the page shown.
PageChange PageBack(int8_t page, bool licencePresent, bool readmePresent);
