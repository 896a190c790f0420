/*
 * Next and Back each switch on the page they would reach and return one PageChange; a missing
 * licence or readme page is skipped by moving one page further within that same change.
 */
#include "startup/page_flow.h"

namespace {

// The install page: its panel, the side picture and the Install button.
constexpr uint32_t kInstallPage = kInstallPart | kSidePicturePart | kInstallButtonPart;

PageChange Change(int8_t page, uint32_t hide, uint32_t show, int8_t headerPage = 0) {
  PageChange change;
  change.page = page;
  change.hide = hide;
  change.show = show;
  change.headerPage = headerPage;
  return change;
}

}  // namespace

PageChange PageForward(int8_t page, bool licencePresent, bool readmePresent) {
  switch (page + 1) {
    case 2: {
      PageChange change = Change(2, kWelcomePart | kSidePicturePart, kHeaderPart | kBackPart);
      if (licencePresent) {
        change.show |= kLicencePart;
        change.headerPage = 2;
        change.next = NextButtonState::kFollowsAcceptance;
      } else {
        // Without a licence, Next from the welcome page lands on the settings page, and the
        // settings part and header are added to the same change.
        change.page = 3;
        change.show |= kSettingsPart;
        change.headerPage = 3;
      }
      return change;
    }
    case 3:
      return Change(3, kLicencePart, kSettingsPart, 3);
    case 4:
      if (readmePresent) return Change(4, kSettingsPart, kInfoPart, 4);
      // On to the install page, with no information panel to hide.
      return Change(5, kSettingsPart | kHeaderPart | kNextPart, kInstallPage);
    case 5:
      return Change(5, kHeaderPart | kInfoPart | kNextPart, kInstallPage);
  }
  // Any other starting page, the install page included, gives page 5 with nothing hidden or shown.
  return Change(5, 0, 0);
}

PageChange PageBack(int8_t page, bool licencePresent, bool readmePresent) {
  switch (page - 1) {
    case 1: {
      PageChange change = Change(1, kHeaderPart | kLicencePart | kBackPart, kWelcomePart | kSidePicturePart);
      change.next = NextButtonState::kEnabled;
      return change;
    }
    case 2:
      if (licencePresent) return Change(2, kSettingsPart, kLicencePart, 2);
      // Without a licence, Back from the settings page goes straight to the welcome page and
      // leaves the Next button's state unchanged.
      return Change(1, kSettingsPart | kHeaderPart | kBackPart, kWelcomePart | kSidePicturePart);
    case 3:
      return Change(3, kInfoPart, kSettingsPart, 3);
    case 4: {
      PageChange change = Change(4, kInstallPage, kNextPart | kCancelPart | kHeaderPart);
      // With a readme the header still shows the information page's texts.
      if (readmePresent) {
        change.show |= kInfoPart;
      } else {
        change.page = 3;
        change.show |= kSettingsPart;
        change.headerPage = 3;
      }
      return change;
    }
  }
  // From page 1 or an unknown page, Back gives page 1 with no parts changed.
  return Change(1, 0, 0);
}
