// The wizard window as it opens: its frame, which gadgets page 1 shows, the
// places the pages share, its fonts and colours, the pictures and the
// documents its views load.
#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/gadgets.h"
#include "temp_folder.h"
#include "ui/document_view.h"
#include "ui/wizard_texts.h"
#include "ui/wizard_window.h"
#include "window_queries.h"

namespace {

// Each test starts from a newly built wizard for program "Viewer" version 1.2, with texts loaded
// from a path in the temporary folder where no file is ever written, so the English texts expected
// below are those the wizard shows without a language file.
class WizardWindowTest : public ::testing::Test {
 protected:
  // Texts are reset and given the program's name and version before the window is built, so the
  // welcome texts checked later carry 'Viewer' and '1.2'.
  void SetUp() override {
    StartCommonControls();
    ResetWizardTexts();
    SetWizardTextsProgram("Viewer", "1.2");
    LoadWizardTexts(folder_.Path("missing.lng"));
    wizard_ = BuildWizardWindow("Viewer 1.2");
    ASSERT_NE(wizard_, nullptr);
    // The caption is looked up with a leading space before the title passed to BuildWizardWindow;
    // FindWindowA matches the whole caption, so SetUp fails here if the caption differs.
    handle_ = FindWindowA(nullptr, " Viewer 1.2");
    ASSERT_NE(handle_, nullptr);
  }
  // Resetting the texts again leaves the next test's SetUp starting from the same state.
  void TearDown() override {
    CloseWizardWindow(wizard_);
    ResetWizardTexts();
  }
  // Searches the window's children, and one level of their children, for a control ID and returns
  // the first match in Z order, or nullptr; gadgets nested deeper are not found.
  HWND Gadget(int id) {
    HWND found = nullptr;
    for (HWND child = FindWindowExA(handle_, nullptr, nullptr, nullptr); child && !found;
         child = FindWindowExA(handle_, child, nullptr, nullptr)) {
      if (GetDlgCtrlID(child) == id) found = child;
      // Panels hold their own gadgets (the licence view sits in the licence panel), so each
      // child's children are searched too; the !found conditions end both loops at the first
      // match.
      for (HWND inner = FindWindowExA(child, nullptr, nullptr, nullptr); inner && !found;
           inner = FindWindowExA(child, inner, nullptr, nullptr)) {
        if (GetDlgCtrlID(inner) == id) found = inner;
      }
    }
    return found;
  }
  // The gadget's place in its parent's client pixels.
  RECT Place(int id) {
    HWND gadget = Gadget(id);
    RECT place;
    GetWindowRect(gadget, &place);
    // With a null source window, MapWindowPoints converts both screen corners of the RECT in place
    // into the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(gadget), reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
  LOGFONTA FontOf(int id) {
    LOGFONTA font = {};
    // A control using the system font answers WM_GETFONT with no handle; GetObjectA then fills
    // nothing and the zeroed LOGFONTA is returned, so the face checks fail rather than crash.
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Gadget(id), WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
  }
  // Holds the files the tests write; the names passed as missing.* are never created in it.
  TempFolder folder_;
  platform::Window* wizard_ = nullptr;
  HWND handle_ = nullptr;
};

TEST_F(WizardWindowTest, FrameAndTheFirstPage) {
  RECT client;
  GetClientRect(handle_, &client);
  // The client area, not the outer frame, must measure 480 x 335 pixels, whatever the border
  // sizes.
  EXPECT_EQ(client.right, 480);
  EXPECT_EQ(client.bottom, 335);
  LONG style = GetWindowLongA(handle_, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) << "no box, not resizable";
  EXPECT_FALSE(IsWindowVisible(handle_)) << "shown once it is filled";
  ShowWizardWindow(wizard_);

  // Page 1: the welcome panel and side picture, the link, Next and Cancel.
  for (int id : {kWelcomePanel, kSidePicture, kHomepageLink, kNextButton, kCancelButton, kStepList, kInstallStatus}) {
    // kStepList sits in kInstallPanel, which must be hidden below, so GadgetShown has to report a
    // gadget's own visibility, not whether its panel shows.
    EXPECT_TRUE(platform::GadgetShown(wizard_, id)) << id;
  }
  for (int id : {kHeaderPanel, kInfoPanel, kLicencePanel, kSettingsPanel, kInstallPanel, kRunProgBox, kBackButton,
                 kInstallButton, kInstallProgress, kExitButton}) {
    EXPECT_FALSE(platform::GadgetShown(wizard_, id)) << id;
  }
  // Exit is checked although hidden, because it takes Cancel's place on a later page.
  EXPECT_EQ(platform::GadgetText(wizard_, kBackButton), "< Back");
  EXPECT_EQ(platform::GadgetText(wizard_, kNextButton), "Next >");
  EXPECT_EQ(platform::GadgetText(wizard_, kExitButton), "Exit");
  // The program's name and version given in SetUp are put in the texts, the name between quotes.
  EXPECT_EQ(platform::GadgetText(wizard_, kWelcomeTitle), "Welcome to the installation of\n'Viewer'");
  EXPECT_EQ(platform::GadgetText(wizard_, kWelcomeText),
            "Ombrix will now install 'Viewer' version 1.2 on your computer.\n\n"
            "Click 'Next' to continue installation.\n\nPlease close all other applications before continuing.");
}

// Gadgets that take turns share a place: the page panels, the run box and
// the progress bar, Next and Install (which overlap), Cancel and Exit.
TEST_F(WizardWindowTest, PlacesThePagesShare) {
  struct {
    int id, x, y, width, height;
  } places[] = {
      {kWelcomePanel, 130, 0, 350, 300},  {kInstallPanel, 130, 0, 350, 300}, {kLicencePanel, 0, 50, 480, 250},
      {kSettingsPanel, 0, 50, 480, 250},  {kInfoPanel, 0, 50, 480, 250},    {kHeaderPanel, 0, 0, 480, 48},
      {kRunProgBox, 10, 245, 330, 15},    {kInstallProgress, 10, 245, 330, 20}, {kNextButton, 320, 307, 65, 22},
      {kInstallButton, 325, 307, 80, 22}, {kCancelButton, 415, 307, 60, 22}, {kExitButton, 415, 307, 60, 22},
      {kMenuDirField, 10, 140, 175, 20},  {kHeaderIcon, 440, 9, 32, 32},
  };
  for (const auto& p : places) {
    RECT place = Place(p.id);
    EXPECT_EQ(place.left, p.x) << p.id;
    EXPECT_EQ(place.top, p.y) << p.id;
    EXPECT_EQ(place.right - place.left, p.width) << p.id;
    EXPECT_EQ(place.bottom - place.top, p.height) << p.id;
  }
  // The licence view and step list are children of their panels, which is why Gadget searches
  // grandchildren.
  EXPECT_EQ(GetParent(Gadget(kLicenceView)), Gadget(kLicencePanel));
  EXPECT_EQ(GetParent(Gadget(kStepList)), Gadget(kInstallPanel));
  EXPECT_EQ(GetWindowLongA(Gadget(kLicencePanel), GWL_EXSTYLE) & WS_EX_STATICEDGE, WS_EX_STATICEDGE);
  EXPECT_EQ(GetWindowLongA(Gadget(kWelcomePanel), GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
}

TEST_F(WizardWindowTest, FontsAndColours) {
  // The expected heights depend on the screen's vertical DPI, read once here.
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  struct {
    int id;
    const char* face;
    int points;
    bool bold;
  } fonts[] = {{kWelcomeTitle, "Arial", 12, true}, {kWelcomeText, "Arial", 9, false}, {kHeaderTitle, "Arial", 8, true},
               {kHeaderText, "Arial", 8, false},   {kProgDirLabel, "Arial", 9, true}, {kInstallButton, "MS Sans Serif", 8, true},
               {kHomepageLink, "Arial", 8, true},  {kNoStartMenuBox, "Arial", 8, false}};
  for (const auto& f : fonts) {
    LOGFONTA font = FontOf(f.id);
    EXPECT_STREQ(font.lfFaceName, f.face) << f.id;
    // A point size becomes a negative pixel height, e.g. 9 points at 96 DPI gives -MulDiv(9, 96,
    // 72) = -12.
    EXPECT_EQ(font.lfHeight, -MulDiv(f.points, dpi, 72)) << f.id;
    // Bold is any weight of FW_BOLD or more.
    EXPECT_EQ(font.lfWeight >= FW_BOLD, f.bold) << f.id;
  }
  // The welcome panel's labels are white; the run box is black on white.
  HDC dc = GetDC(Gadget(kWelcomeTitle));
  // Sending WM_CTLCOLORSTATIC to the main window with the label's DC and handle asks its handler
  // for the brush it paints that label with; GetObjectA then reads the brush's colour.
  HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(handle_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(Gadget(kWelcomeTitle))));
  LOGBRUSH seen = {};
  GetObjectA(brush, sizeof seen, &seen);
  EXPECT_EQ(seen.lbColor, RGB(255, 255, 255));
  ReleaseDC(Gadget(kWelcomeTitle), dc);
  dc = GetDC(Gadget(kRunProgBox));
  // Here the returned brush is ignored: the handler's text colour, set on the DC, is what is
  // checked.
  SendMessageA(handle_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Gadget(kRunProgBox)));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  ReleaseDC(Gadget(kRunProgBox), dc);
}

// The pictures: the package's side picture and header icon when present,
// else the installer's own icon; then the separator line.
TEST_F(WizardWindowTest, PicturesAndSeparator) {
  // Neither file is written, so the side picture stays empty and the header icon falls back to the
  // installer's own.
  CompleteWizardWindow(wizard_, folder_.Path("splash.bmp"), folder_.Path("header.ico"));
  EXPECT_EQ(SendMessageA(Gadget(kSidePicture), STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "no splash.bmp";
  EXPECT_NE(SendMessageA(Gadget(kHeaderIcon), STM_GETIMAGE, IMAGE_ICON, 0), 0) << "the installer's own icon";
  HWND separator = Gadget(kSeparatorLine);
  ASSERT_NE(separator, nullptr);
  // WS_GROUP is masked out, so the check holds whether or not that bit is set.
  EXPECT_EQ(DWORD(GetWindowLongA(separator, GWL_STYLE)) & ~DWORD(WS_GROUP), DWORD(0x50000010));
  RECT place;
  GetClientRect(separator, &place);
  // The separator's client area is 483 pixels wide, 3 more than the window's 480.
  EXPECT_EQ(place.right, 483);
}

TEST_F(WizardWindowTest, SplashPictureFromThePackage) {
  // A 130 x 300 24-bit bitmap, as packages bring it.
  std::vector<uint8_t> bitmap(54 + 130 * 3 * 300 + 2 * 300, 0x80);
  const uint8_t header[54] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 130, 0, 0, 0, 44, 1, 0, 0, 1,
                              0, 24, 0};
  std::copy(header, header + 54, bitmap.begin());
  WriteFileBytes(folder_.path() / "splash.bmp", bitmap);
  // The icon path is never written, so only the picture is loaded from the package.
  CompleteWizardWindow(wizard_, folder_.Path("splash.bmp"), folder_.Path("missing.ico"));
  HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(Gadget(kSidePicture), STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(shown, nullptr);
  BITMAP seen = {};
  GetObjectA(shown, sizeof seen, &seen);
  // The bitmap is shown at its own size, 130 x 300.
  EXPECT_EQ(seen.bmWidth, 130);
  EXPECT_EQ(seen.bmHeight, 300);
}

// Documents: Rich Text by the extension in any case, plain text otherwise.
TEST_F(WizardWindowTest, DocumentsLoadAsRichOrPlainText) {
  const std::string rtf = "{\\rtf1\\ansi {\\b Bold} licence\\par}";
  // The same RTF markup goes into both files; only the extension, here in upper case, decides how
  // each is loaded.
  WriteFileBytes(folder_.path() / "licence.RTF", BytesOf(rtf));
  WriteFileBytes(folder_.path() / "readme.txt", BytesOf(rtf));
  LoadDocument(wizard_, kLicenceView, folder_.Path("licence.RTF"));
  LoadDocument(wizard_, kInfoView, folder_.Path("readme.txt"));
  std::string licence = platform::GadgetText(wizard_, kLicenceView).c_str();
  // In the rich view the braces and control words are gone, leaving the formatted text.
  EXPECT_EQ(licence.substr(0, 13), "Bold licence") << licence;
  // The plain view shows the markup itself, character for character.
  EXPECT_EQ(std::string(platform::GadgetText(wizard_, kInfoView).c_str()), rtf) << "shown as it stands";
  EXPECT_TRUE(platform::GadgetHasText(wizard_, kLicenceView));
  // A missing file leaves the view as it was.
  LoadDocument(wizard_, kLicenceView, folder_.Path("missing.rtf"));
  EXPECT_TRUE(platform::GadgetHasText(wizard_, kLicenceView));
}

}  // namespace
