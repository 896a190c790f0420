// What an installation decides to write after its program files, for the
// wizard's run and the silent one: the uninstall entry, the shortcuts and
// their names, the memory of the choices.
#include "actions/install_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A run with every field set, from which the tests clear single fields. help and exe are relative
// to installDir, and the padded help name checks trimming.
PlanInput Viewer(InstallRun run) {
  PlanInput in;
  in.run = run;
  in.installDir = "C:\\Program Files\\Viewer\\";
  in.progExe = "viewer.exe";
  in.progLink = "Viewer";
  in.progParameter = "-open last";
  in.title = "Viewer";
  in.version = "1.2";
  in.author = "Viewer Works";
  in.email = "v@example.org";
  in.web = "https://viewer.example/";
  in.guid = "{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}";
  in.desktopIcon = true;
  in.startMenu = true;
  in.menuFolder = "Viewer Group";
  in.desktopFolder = "C:\\users\\me\\Desktop\\";
  in.programsFolder = "C:\\users\\me\\Start Menu\\Programs\\";
  in.keys.help = "docs\\manual.chm";
  in.keys.url = "https://viewer.example/";
  in.keys.exe = "bin\\tool.old.exe";
  in.keys.uninstall = 1;
  in.names.help = "  Help  ";
  in.names.homepage = "Homepage";
  in.names.uninstall = "Uninstall";
  return in;
}

// One name=value line per entry value, in order, so the order of the values is checked too.
std::string Values(const InstallPlan& plan) {
  std::string text;
  for (const RegistryText& value : plan.entryValues) text += std::string(value.name.c_str()) + "=" + value.value.c_str() + "\n";
  return text;
}

TEST(InstallPlan, UninstallEntryOfBothRuns) {
  // The key is the GUID. DisplayName joins title and version with two blanks, DisplayIcon is
  // installDir plus progExe, and the quiet uninstall adds /Q to the quoted command.
  InstallPlan wizard = PlanInstallation(Viewer(InstallRun::kWizard));
  ASSERT_TRUE(wizard.writeEntry);
  EXPECT_EQ(wizard.entryKey, "{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}");
  EXPECT_EQ(Values(wizard),
            "DisplayName=Viewer  1.2\n"
            "DisplayIcon=C:\\Program Files\\Viewer\\viewer.exe\n"
            "Publisher=Viewer Works\n"
            "URLInfoAbout=https://viewer.example/\n"
            "HelpLink=https://viewer.example/\n"
            "Contact=v@example.org\n"
            "UninstallString=\"C:\\Program Files\\Viewer\\uninstall.exe\"\n"
            "QuietUninstallString=\"C:\\Program Files\\Viewer\\uninstall.exe\" /Q\n");
  // A silent installation does not read author and e-mail.
  InstallPlan quiet = PlanInstallation(Viewer(InstallRun::kQuiet));
  // The indices follow the order above: 2 is Publisher and 5 is Contact.
  EXPECT_EQ(quiet.entryValues[2].value, "");
  EXPECT_EQ(quiet.entryValues[5].value, "");
  EXPECT_EQ(quiet.entryValues[0].value, "Viewer  1.2");

  // Without a GUID the key is the link name, blanks and all; no version
  // leaves the two blanks; no link name or NoUninstall gives no entry.
  PlanInput in = Viewer(InstallRun::kQuiet);
  in.guid.clear();
  in.progLink = "Sample Viewer";
  in.version.clear();
  InstallPlan byName = PlanInstallation(in);
  EXPECT_EQ(byName.entryKey, "Sample Viewer");
  EXPECT_EQ(byName.entryValues[0].value, "Viewer  ");
  in.progLink.clear();
  // An empty link name leaves no key to write under, so there is no entry; a non-zero noUninstall
  // has the same effect.
  EXPECT_FALSE(PlanInstallation(in).writeEntry);
  in = Viewer(InstallRun::kQuiet);
  in.noUninstall = 1;
  EXPECT_FALSE(PlanInstallation(in).writeEntry);
}

// Prints link file -> target | working folder | arguments | icon file,index; an empty icon file
// prints as "|,index".
std::string Describe(const ShortcutPlan& link) {
  return std::string(link.linkFile.c_str()) + " -> " + link.target.c_str() + " | " + link.workingFolder.c_str() +
         " | " + link.arguments.c_str() + " | " + link.iconFile.c_str() + "," + std::to_string(link.iconIndex);
}

TEST(InstallPlan, ShortcutsTheirNamesTargetsFoldersAndIcons) {
  PlanInput in = Viewer(InstallRun::kWizard);
  in.iconIndex = 2;
  // iconIndex 2 reaches only the desktop and main program shortcuts, while the others keep 0.
  InstallPlan plan = PlanInstallation(in);
  ASSERT_TRUE(plan.desktopShortcut);
  EXPECT_EQ(Describe(plan.desktop),
            "C:\\users\\me\\Desktop\\Viewer.lnk -> C:\\Program Files\\Viewer\\viewer.exe | C:\\Program Files\\Viewer\\ | "
            "-open last | |,2");
  ASSERT_TRUE(plan.startMenu);
  // The menu folder is programsFolder plus menuFolder and one backslash. The shortcuts follow in
  // the order program, second program, help, homepage, uninstall.
  const std::string menu = "C:\\users\\me\\Start Menu\\Programs\\Viewer Group\\";
  EXPECT_EQ(plan.startMenuFolder, menu.c_str());
  const std::string expected[] = {
      menu + "Viewer.lnk -> C:\\Program Files\\Viewer\\viewer.exe | C:\\Program Files\\Viewer\\ | -open last | |,2",
      // The second program: named up to its first ".", working in its own folder.
      menu + "tool.lnk -> C:\\Program Files\\Viewer\\bin\\tool.old.exe | C:\\Program Files\\Viewer\\bin\\ |  | |,0",
      // A name from a padded wizard text loses its spaces.
      menu + "Help.lnk -> C:\\Program Files\\Viewer\\docs\\manual.chm | C:\\Program Files\\Viewer\\ |  | |,0",
      menu + "Homepage.lnk -> https://viewer.example/ |  |  | C:\\WINDOWS\\system32\\url.dll,0",
      menu + "Uninstall.lnk -> C:\\Program Files\\Viewer\\Uninstall.exe | C:\\Program Files\\Viewer\\ |  | |,0",
  };
  ASSERT_EQ(plan.startMenuShortcuts.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Describe(plan.startMenuShortcuts[i]), expected[i]);
}

TEST(InstallPlan, StartMenuFolderAndWhatIsLeftOut) {
  PlanInput in = Viewer(InstallRun::kQuiet);
  in.menuFolder = "Tools\\";  // no second backslash
  // A trailing backslash is not doubled, and an empty menuFolder falls back to progExe's name
  // before its first dot.
  EXPECT_EQ(PlanInstallation(in).startMenuFolder, "C:\\users\\me\\Start Menu\\Programs\\Tools\\");
  in.menuFolder.clear();  // the program's name names the folder
  in.progExe = "tool.exe";
  EXPECT_EQ(PlanInstallation(in).startMenuFolder, "C:\\users\\me\\Start Menu\\Programs\\tool\\");

  in = Viewer(InstallRun::kQuiet);
  in.progExe.clear();  // no program shortcut; the others stay
  // Default keys leave only the help entry, so the list holds exactly one shortcut.
  in.keys = StartMenuKeys();
  in.keys.help = "help.chm";
  InstallPlan plan = PlanInstallation(in);
  ASSERT_EQ(plan.startMenuShortcuts.size(), 1u);
  EXPECT_EQ(plan.startMenuShortcuts[0].target, "C:\\Program Files\\Viewer\\help.chm");

  // With both switches off, neither the desktop shortcut nor any start-menu shortcut is planned.
  in.desktopIcon = false;
  in.startMenu = false;
  plan = PlanInstallation(in);
  EXPECT_FALSE(plan.desktopShortcut);
  EXPECT_FALSE(plan.startMenu);
  EXPECT_TRUE(plan.startMenuShortcuts.empty());
}

TEST(InstallPlan, ChoicesAreRememberedByTheWizardForAGuid) {
  PlanInput in = Viewer(InstallRun::kWizard);
  in.desktopIcon = false;
  // Choices are saved only in a wizard run that has a GUID, under a key named after that GUID.
  InstallPlan plan = PlanInstallation(in);
  ASSERT_TRUE(plan.saveChoices);
  EXPECT_EQ(plan.choicesKey, "SOFTWARE\\Ombrix\\{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}");
  // Three values are saved: the installation folder, the menu folder field as entered rather than
  // the joined path, and the desktop choice, where false gives "0".
  ASSERT_EQ(plan.choices.size(), 3u);
  EXPECT_EQ(plan.choices[0].name, "InstallDir");
  EXPECT_EQ(plan.choices[0].value, "C:\\Program Files\\Viewer\\");
  EXPECT_EQ(plan.choices[1].value, "Viewer Group") << "the field as it stood";
  EXPECT_EQ(plan.choices[2].value, "0");
  EXPECT_FALSE(PlanInstallation(Viewer(InstallRun::kQuiet)).saveChoices);
  in.guid.clear();
  EXPECT_FALSE(PlanInstallation(in).saveChoices) << "nothing is written under HKEY_CURRENT_USER without a GUID";
}

TEST(InstallPlan, NamesBeforeTheFirstDot) {
  // The folder part is dropped at either slash before the first dot is looked for, so "bin.x/tool"
  // gives "tool".
  EXPECT_EQ(NameBeforeFirstDot("viewer.old.exe"), "viewer");
  EXPECT_EQ(NameBeforeFirstDot("bin\\viewer.exe"), "viewer");
  EXPECT_EQ(NameBeforeFirstDot("bin.x/tool"), "tool");
  EXPECT_EQ(NameBeforeFirstDot(""), "");
  // UninstallCommand appends uninstall.exe to a folder that ends in a backslash and quotes the
  // result.
  EXPECT_EQ(UninstallCommand("C:\\Program Files\\V\\"), "\"C:\\Program Files\\V\\uninstall.exe\"");
}

}  // namespace
