/*
 * Tests the global table of wizard texts. Its defaults are checked in order against a golden file,
 * and every entry is looked up by group and key. SetWizardTextsProgram feeds the program name into
 * the defaults until LoadWizardTexts fixes them. A language file replaces values: groups and keys
 * match without case, trailing blanks are cut, a bar becomes a line break only in two titles, and
 * UTF-8 with a byte order mark arrives as Windows-1252. Each test resets the table before and
 * after, and loads files from its own temp folder.
 */
#include "ui/wizard_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

class WizardTexts : public ::testing::Test {
 protected:
  // The table is process-wide, so it is reset on both sides to keep one test's loaded file or
  // program name from reaching another.
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { ResetWizardTexts(); }

  // Writes a language file into the temp folder and loads it.
  void LoadFile(const std::string& content) {
    // Every call rewrites the same file name, so a later LoadFile replaces the earlier content.
    WriteFileBytes(folder.path() / "test.lng", BytesOf(content));
    LoadWizardTexts(folder.Path("test.lng"));
  }

  // The value is copied into a std::string so EXPECT_EQ compares contents and prints readable
  // text.
  static std::string Get(const char* group, const char* key) { return WizardText(group, key).c_str(); }

  TempFolder folder;
};

// Line feeds as the golden file writes them.
std::string Escaped(const Text& text) {
  std::string line;
  // Line feeds are written as \n so each value fits on one golden line.
  for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  return line;
}

std::vector<std::string> GoldenLines() {
  std::ifstream in(OMBRIX_TEST_FIXTURES "/wizard_texts_defaults.txt", std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // Carriage returns are stripped so the golden file may use either line ending; empty lines and
    // lines starting with '#' are skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> TableLines() {
  std::vector<std::string> lines;
  // Each entry becomes "[group] key = value", the golden file's format.
  for (int i = 0; i < WizardTextCount(); ++i) {
    lines.push_back(std::string("[") + WizardTextGroup(i) + "] " + WizardTextKey(i) + " = " +
                    Escaped(WizardTextValue(i)));
  }
  return lines;
}

TEST_F(WizardTexts, DefaultsMatchTheGoldenListInOrder) {
  SetWizardTextsProgram("Demo App", "2.5");
  // Loading a missing file leaves the defaults and fixes them with this program's name and
  // version.
  LoadWizardTexts(folder.Path("missing.lng"));

  std::vector<std::string> golden = GoldenLines();
  // An unreadable golden file gives zero lines and fails here with a clear message, not in the
  // line-by-line comparison.
  ASSERT_EQ(golden.size(), 76u) << "golden file not found or incomplete";
  std::vector<std::string> table = TableLines();
  ASSERT_EQ(table.size(), golden.size());
  for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(table[i], golden[i]) << "entry " << i;
}

TEST_F(WizardTexts, EveryEntryIsFoundByItsGroupAndKey) {
  for (int i = 0; i < WizardTextCount(); ++i) {
    // Comparing addresses shows the lookup returns the very entry stored at that index, so no
    // earlier entry shadows a later one with the same group and key.
    EXPECT_EQ(&WizardText(WizardTextGroup(i), WizardTextKey(i)), &WizardTextValue(i))
        << WizardTextGroup(i) << " " << WizardTextKey(i);
  }
}

TEST_F(WizardTexts, UnknownNamesAndIndexesGiveEmptyTexts) {
  // A known key of an unknown group, or a wrong key, gives an empty text rather than a default.
  EXPECT_EQ(Get("Requester", "RQ8_Msg"), "");
  EXPECT_EQ(Get("Info", "Titel"), "");
  EXPECT_EQ(Get("Buttons", "Msg"), "");  // a key of another group
  // -1 and the count lie just outside the valid indexes 0 to count-1.
  EXPECT_STREQ(WizardTextGroup(-1), "");
  EXPECT_STREQ(WizardTextKey(WizardTextCount()), "");
  EXPECT_EQ(WizardTextValue(WizardTextCount()), "");
}

TEST_F(WizardTexts, WithoutATitleTheWelcomeNamesTheUnknownProgram) {
  LoadWizardTexts(folder.Path("missing.lng"));
  // No program was set after the reset, so the defaults use the placeholder name and an empty
  // version, which leaves two spaces in "version  on".
  EXPECT_EQ(Get("Page01", "Titel"), "Welcome to the installation of\n'--- unkown ---'");
  EXPECT_EQ(Get("Page01", "Msg1"), "Ombrix will now install '--- unkown ---' version  on your computer.");
}

TEST_F(WizardTexts, DefaultsFollowTheProgramUntilLoadedAndAreFixedAfterwards) {
  SetWizardTextsProgram("First", "");
  // Before any load, defaults are composed from the current program, so the next set changes them.
  EXPECT_EQ(Get("Page05", "Install"), "Install Program 'First'");
  EXPECT_EQ(Get("Page05", "Titel1"), "Installation of\n'First'");
  SetWizardTextsProgram("Second", "");
  EXPECT_EQ(Get("Requester", "RQ4_Msg"), "Close Program 'Second' first!");

  LoadWizardTexts(folder.Path("missing.lng"));
  // After loading, the values stay as composed: "Second" remains even though "Third" was set.
  SetWizardTextsProgram("Third", "");
  EXPECT_EQ(Get("Requester", "RQ4_Msg"), "Close Program 'Second' first!");
}

TEST_F(WizardTexts, LanguageFileValuesReplaceDefaults) {
  SetWizardTextsProgram("Demo App", "2.5");
  // The file covers a ';' comment line, groups and keys in other cases, a key under an unknown
  // group, an empty value, an unknown key and trailing blanks.
  LoadFile(
      "; German texts\r\n"
      "[Translation]\r\n"
      "Author=Somebody\r\n"
      "Next=Nicht hier\r\n"
      "[page01]\r\n"
      "titel=Willkommen\r\n"
      "MSG1=Installiert wird $Titel\r\n"
      "Msg2=\r\n"
      "Unknown=ignored\r\n"
      "[Buttons]\r\n"
      "Next=Weiter\r\n"
      "Install=Installieren\r\n"
      "Finish=\r\n"
      "[Uninstaller]\r\n"
      "Ready=Fertig   \r\n");

  struct Case {
    const char* group;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Page01", "Titel", "Willkommen"},
      {"Page01", "Msg1", "Installiert wird $Titel"},  // replaces the whole composed default
      {"Page01", "Msg2", ""},                         // present but empty
      {"Page01", "Msg3", "Please close all other applications before continuing."},
      {"Buttons", "Next", "Weiter"},
      {"Buttons", "Install", "Installieren"},
      {"Buttons", "Finish", ""},
      {"Buttons", "Back", "Back"},
      {"Page05", "Install", "Install Program 'Demo App'"},  // same key, other group
      {"Page02", "Titel", "Licence Agreement"},             // same key, other group
      {"Uninstaller", "Ready", "Fertig"},
      {"Install", "Ready", "Completed"},
      {"Requester", "RQ6_Msg", "Copying file(s) failed."},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.group, c.key), c.expected) << c.group << " " << c.key;
}

TEST_F(WizardTexts, ABarBreaksTheLineOnlyInTheWelcomeAndInstallTitles) {
  // The program name contains a bar to show that defaults built from it are treated apart from
  // values in the file.
  SetWizardTextsProgram("A|B", "");
  LoadFile(
      "[Page01]\n"
      "Titel=Welcome|to|you\n"
      "[Page02]\n"
      "Titel=Licence|Agreement\n"
      "[Page05]\n"
      "Titel1=Installing|now\n"
      "Msg=Click|Install\n"
      "[Requester]\n"
      "RQ1_Msg=No|folder\n");

  struct Case {
    const char* group;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Page01", "Titel", "Welcome\nto\nyou"},
      {"Page05", "Titel1", "Installing\nnow"},
      {"Page02", "Titel", "Licence|Agreement"},
      {"Page05", "Msg", "Click|Install"},
      {"Requester", "RQ1_Msg", "No|folder"},
      {"Page05", "Install", "Install Program 'A|B'"},  // a default with the title's bar
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.group, c.key), c.expected) << c.group << " " << c.key;
}

TEST_F(WizardTexts, ABarInTheComposedTitleDefaultsBreaksTheLineToo) {
  SetWizardTextsProgram("A|B", "");
  LoadWizardTexts(folder.Path("missing.lng"));
  // In these two composed titles the name's bar becomes a line break too, while Page05 Install
  // keeps it, as the test before shows.
  EXPECT_EQ(Get("Page01", "Titel"), "Welcome to the installation of\n'A\nB'");
  EXPECT_EQ(Get("Page05", "Titel1"), "Installation of\n'A\nB'");
}

TEST_F(WizardTexts, Utf8FileWithByteOrderMarkGivesWindows1252) {
  // The byte order mark marks the file as UTF-8, and its values are converted to Windows-1252
  // bytes before they are stored.
  LoadFile(
      "\xEF\xBB\xBF[Buttons]\r\n"
      "Cancel=Schlie\xC3\x9F"
      "en\r\n"
      "[Page05]\r\n"
      "Titel1=Gr\xC3\xBC\xC3\x9F"
      "e|aus K\xC3\xB6ln\r\n");
  EXPECT_EQ(Get("Buttons", "Cancel"), "Schlie\xDF"
                                      "en");
  EXPECT_EQ(Get("Page05", "Titel1"), "Gr\xFC\xDF"
                                     "e\naus K\xF6ln");
  // Keys the file does not name keep their defaults.
  EXPECT_EQ(Get("Buttons", "Next"), "Next");
}

TEST_F(WizardTexts, AFolderInPlaceOfAFileGivesTheDefaults) {
  LoadFile("[Buttons]\nNext=Weiter\n[Page01]\nMsg1=\n");
  ASSERT_EQ(Get("Buttons", "Next"), "Weiter");

  // The bare setup folder, as when no language was chosen; everything from
  // the earlier file must be gone.
  LoadWizardTexts(folder.Path(""));
  EXPECT_EQ(Get("Buttons", "Next"), "Next");
  EXPECT_EQ(Get("Page01", "Msg1"), "Ombrix will now install '--- unkown ---' version  on your computer.");
}

}  // namespace
