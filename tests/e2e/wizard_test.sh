#!/bin/bash
# The wizard as a person meets it: installers made by ombrix-pack, started
# under Wine without "/Q", walked through by the test driver, which finds
# the wizard window by its caption and its gadgets by id (the ids of
# src/ui/wizard_window.h), reads their texts and states and presses them.
# Each case is one function below; CTest runs each as a test of its own.
# windows: all (they take turns with the other tests that open windows)
# usage: wizard_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
set -euo pipefail
program=wizardviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2

# Gadget ids, as src/ui/wizard_window.h numbers them.
WelcomePanel=1001 WelcomeTitle=1002 WelcomeText=1003 SidePicture=1005 HeaderPanel=1006 HeaderTitle=1007
HeaderText=1008 LicencePanel=1010 LicenceView=1011 AcceptYes=1012 AcceptNo=1013 SettingsPanel=1014
ProgDirField=1016 ProgDirButton=1017 MenuDirLabel=1018 MenuDirField=1019 MenuDirButton=1020
NoStartMenuBox=1021 DesktopIconBox=1022 InfoPanel=1023 InfoView=1024 InstallPanel=1025 InstallHint=1027
InstallStatus=1028 RunProgBox=1029 StepList=1030 InstallProgress=1031 HomepageLink=1032 BackButton=1033
NextButton=1034 InstallButton=1035 CancelButton=1036 ExitButton=1037

# Each case's installers have a title of their own, so that cases running
# side by side never drive each other's windows.
title="${1:-Wizard} Viewer"
caption=" $title 1.0"
wizard_ini() {  # wizard_ini [PROG_EXE [TASK LINES [INFO LINES]]]
  printf '[Info]\nTitel='"$title"'\nVersion=1.0\nGUID=\nPrgSize=2 MB\n%s\n\n[Settings]\nProgExe=%s\nDefaultDir=%s\n\n[StartMenue]\nDefaultDir=Wizard Group\n\n[Task]\nStartMenu=1\n%s\n' \
    "${3:-}" "${1-$program}" "$(winpath "$installed")" "${2:-}"
}

# start NAME: starts the installer without "/Q" in the background and waits
# for its wizard.
installer_pid=
start() {
  : >"$log"
  "$run" "$work/$1.exe" >"$work/$1.out" 2>&1 &
  installer_pid=$!
  background+=("$installer_pid")
  drive window "$caption" >/dev/null || fail "$1: no wizard window"
}
# ended: the installer has ended with exit code 0.
ended() {
  local status=0
  wait "$installer_pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}
# on GADGET STEPS...: driver steps on the wizard window.
on() { drive window "$caption" "$@"; }
shown() { [ "$(on visible "$1")" = 1 ]; }
page_is() {  # page_is PANEL...: exactly these page panels are shown
  local panel
  for panel in $WelcomePanel $HeaderPanel $LicencePanel $SettingsPanel $InfoPanel $InstallPanel; do
    local want=0
    for wanted in "$@"; do [ "$panel" = "$wanted" ] && want=1; done
    [ "$(on visible "$panel")" = "$want" ] || fail "panel $panel shown: $(on visible "$panel"), wanted $want ($*)"
  done
}
# wait_logged NAME: waits until the program NAME has logged its start.
wait_logged() {
  for _ in $(seq 1 200); do [ -n "$(field "$1" 1)" ] && return; sleep 0.05; done
  fail "$1 did not start"
}
setup_folder_gone() {
  local folder="$(field "$1" 2)"
  [ -n "$folder" ] || fail "$1 did not run"
  [ ! -e "$(unix_of "$folder")" ] || fail "the setup folder $folder is left behind"
}

# 1. A package with licence and readme, walked forward and back: the pages
# in their order with their header texts, the licence gate on Next, and the
# acceptance kept across Back. Cancel ends it: nothing installed, no
# AfterOX.exe, the setup folder gone.
case_walk() {
  make_installer walk "$(wizard_ini)" BeforeOX=0 AfterOX=0 \
    "+licence.txt=The licence of the wizard viewer." "+readme.txt=What the wizard viewer does."
  start walk
  page_is $WelcomePanel
  [ "$(on text $WelcomeTitle)" = "Welcome to the installation of"$'\n'"'$title'" ] ||
    fail "welcome title: $(on text $WelcomeTitle)"
  [ "$(on visible $BackButton enabled $NextButton visible $CancelButton)" = $'0\n1\n1' ] || fail "page 1 buttons"
  [ "$(on text $NextButton text $CancelButton)" = $'Next >\nCancel' ] || fail "button texts"

  on click $NextButton
  page_is $HeaderPanel $LicencePanel
  [ "$(on text $HeaderTitle text $HeaderText)" = $'Licence Agreement\nPlease read the following information before continuing.' ] ||
    fail "page 2 header: $(on text $HeaderTitle)"
  [ "$(on text $LicenceView)" = "The licence of the wizard viewer." ] || fail "licence: $(on text $LicenceView)"
  [ "$(on checked $AcceptNo enabled $NextButton visible $BackButton)" = $'1\n0\n1' ] || fail "the licence gate"
  on click $AcceptYes
  [ "$(on enabled $NextButton)" = 1 ] || fail "Next stays disabled after acceptance"
  on click $AcceptNo
  [ "$(on enabled $NextButton)" = 0 ] || fail "Next enabled after declining"
  on click $AcceptYes

  on click $NextButton
  page_is $HeaderPanel $SettingsPanel
  [ "$(on text $HeaderTitle)" = "Setup Settings" ] || fail "page 3 header"
  [ "$(on text $ProgDirField text $MenuDirField)" = "$(winpath "$installed")"$'\nWizard Group' ] ||
    fail "proposed folders: $(on text $ProgDirField text $MenuDirField)"
  on click $NextButton
  page_is $HeaderPanel $InfoPanel
  [ "$(on text $HeaderTitle text $InfoView)" = $'Information\nWhat the wizard viewer does.' ] || fail "page 4"
  on click $NextButton
  page_is $InstallPanel
  [ "$(on visible $InstallButton visible $NextButton visible $SidePicture)" = $'1\n0\n1' ] || fail "page 5 buttons"
  [ "$(on text $InstallStatus text $InstallHint)" = $'Required disk space: 2 MB\nClick \'Install\' to start installation!' ] ||
    fail "page 5 texts: $(on text $InstallStatus)"

  on click $BackButton
  page_is $HeaderPanel $InfoPanel
  [ "$(on text $HeaderTitle)" = "Information" ] || fail "back on page 4"
  on click $BackButton click $BackButton
  page_is $HeaderPanel $LicencePanel
  [ "$(on checked $AcceptYes enabled $NextButton)" = $'1\n1' ] || fail "the acceptance was lost going back"
  on click $BackButton
  page_is $WelcomePanel
  on click $NextButton
  [ "$(on enabled $NextButton)" = 1 ] || fail "the acceptance was lost on page 1"

  on click $CancelButton
  ended
  [ "$(helpers_logged)" = "BeforeOX.exe" ] || fail "after Cancel: $(helpers_logged)"
  [ ! -e "$installed" ] || fail "installed after Cancel"
  setup_folder_gone BeforeOX.exe
}

# 2. Without licence (or with an empty one) and without readme: Next on page
# 1 goes to page 3 and on page 3 to page 5; Back from 5 comes to page 3 with
# its header, and from 3 to page 1. A zero-byte licence.rtf gives way to
# licence.txt.
case_skip() {
  make_installer skip "$(wizard_ini)" BeforeOX=0 "+licence.rtf="
  start skip
  on click $NextButton
  page_is $HeaderPanel $SettingsPanel
  [ "$(on text $HeaderTitle visible $BackButton)" = $'Setup Settings\n1' ] || fail "page 3 without licence"
  on click $NextButton
  page_is $InstallPanel
  on click $BackButton
  page_is $HeaderPanel $SettingsPanel
  [ "$(on text $HeaderTitle text $HeaderText)" = $'Setup Settings\nInstallation Directory, StartMenu Folder and Desktop Icon' ] ||
    fail "the header after Back from page 5: $(on text $HeaderTitle)"
  on click $BackButton
  page_is $WelcomePanel
  [ "$(on visible $BackButton)" = 0 ] || fail "Back shown on page 1"
  on close
  ended

  make_installer rtf "$(wizard_ini)" "+licence.rtf=" "+licence.txt=Plain licence."
  start rtf
  on click $NextButton
  page_is $HeaderPanel $LicencePanel
  [ "$(on text $LicenceView)" = "Plain licence." ] || fail "licence.txt behind an empty licence.rtf"
  on close
  ended
}

# 3. The folder fields: leaving the installation folder adds the program's
# folder name unless it is there; an emptied start-menu field gets its
# proposal back; "Create no startmenu entry." disables the start-menu field
# and button.
case_folders() {
  make_installer folders "$(wizard_ini)"
  start folders
  on click $NextButton
  local name="$(basename "$installed")"
  on focus $ProgDirField set-text $ProgDirField 'D:\Apps' focus $MenuDirField
  [ "$(on text $ProgDirField)" = "D:\\Apps\\$name" ] || fail "after leaving D:\\Apps: $(on text $ProgDirField)"
  on focus $ProgDirField set-text $ProgDirField "D:\\Apps\\$name" focus $MenuDirField
  [ "$(on text $ProgDirField)" = "D:\\Apps\\$name" ] || fail "the name was added twice: $(on text $ProgDirField)"
  on set-text $MenuDirField '' focus $ProgDirField
  [ "$(on text $MenuDirField)" = "Wizard Group" ] || fail "the emptied start-menu field: $(on text $MenuDirField)"
  on focus $MenuDirField set-text $MenuDirField 'Tools' focus $ProgDirField
  [ "$(on text $MenuDirField)" = 'Tools\Wizard Group' ] || fail "start-menu field: $(on text $MenuDirField)"
  on click $NoStartMenuBox
  [ "$(on enabled $MenuDirField enabled $MenuDirButton)" = $'0\n0' ] || fail "start-menu controls still enabled"
  on click $NoStartMenuBox
  [ "$(on enabled $MenuDirField enabled $MenuDirButton)" = $'1\n1' ] || fail "start-menu controls still disabled"
  # The folder browser asks with its prompt while the wizard waits, and,
  # cancelled, changes nothing.
  local folder="$(on text $ProgDirField)"
  on click $ProgDirButton
  [ "$(drive window "Browse for Folder" text 14146)" = "Please select a directory" ] || fail "no folder browser"
  [ "$(on enabled window)" = 0 ] || fail "the wizard takes input while the folder browser is open"
  drive window "Browse for Folder" click 2 gone >/dev/null
  [ "$(on text $ProgDirField enabled window)" = "$folder"$'\n1' ] || fail "after the cancelled browser"
  # The start-menu dialog opens over the wizard and, closed, changes nothing.
  on click $MenuDirButton
  drive window " Select Directory" close gone >/dev/null || fail "no start-menu dialog"
  [ "$(on text $MenuDirField)" = 'Tools\Wizard Group' ] || fail "the closed dialog changed the field"
  on close
  ended
}

# 4. Install with a real package: the step list, the program files, the
# finished page; Finish with the run box ticked starts the installed program
# (without arguments, in its folder) after AfterOX.exe.
case_install() {
  make_installer install "$(wizard_ini $program StartProg=1 $'Author=Wizard Works\nEMail=w@example.org\nDate=2026-12-12')" \
    BeforeOX=0 AfterOX=0
  start install
  on click $NextButton
  on focus $ProgDirField set-text $ProgDirField "$(winpath "$work/chosen")" focus $MenuDirField
  on click $NextButton click $InstallButton wait-text $InstallStatus "Installation completed" >/dev/null ||
    fail "the installation did not finish: $(on text $InstallStatus)"
  local items
  items="$(on items $StepList)"
  [ "$items" = "$title"$'  -  Version 1.0   (2026-12-12)\n© Wizard Works   ( w@example.org )\n\nCopy Program Files   -->   *** Completed ***\n\nCreate Uninstaller Entry\nCreate Startmenu Shortcuts\nCreate additional Links' ] ||
    fail "step list: $items"
  [ "$(on visible $RunProgBox checked $RunProgBox visible $ExitButton visible $CancelButton visible $BackButton)" = $'1\n1\n1\n0\n0' ] ||
    fail "the finished page"
  [ "$(on visible $InstallProgress visible $InstallButton text $ExitButton)" = $'0\n0\nExit' ] || fail "the finished page's buttons"
  local chosen="$work/chosen/$(basename "$installed")"
  same_tree "$work/install/program" "$chosen" || fail "the program files are not in the chosen folder"
  on click $ExitButton
  ended
  for _ in $(seq 1 100); do [ -n "$(field $program 1)" ] && break; sleep 0.1; done
  [ "$(helpers_logged)" = "BeforeOX.exe AfterOX.exe $program" ] || fail "after Finish: $(helpers_logged)"
  [ "$(field AfterOX.exe 4)" = "$(winpath "$chosen")\\" ] || fail "InstallDir: $(field AfterOX.exe 4)"
  [ "$(field $program 2)" = "$(winpath "$chosen")" ] || fail "the program's folder: $(field $program 2)"
  [ "$(field $program 5)" = "\"$(winpath "$chosen")\\$program\"" ] ||
    fail "the program's command line: $(field $program 5)"
  setup_folder_gone AfterOX.exe

  # Unticked, the program does not start.
  start install
  on click $NextButton click $NextButton click $InstallButton wait-text $InstallStatus "Installation completed" \
    click $RunProgBox click $ExitButton >/dev/null
  ended
  sleep 1
  [ "$(helpers_logged)" = "BeforeOX.exe AfterOX.exe" ] || fail "with the box unticked: $(helpers_logged)"
  [ -d "$installed" ] || fail "not installed into the proposed folder"
}

# 5. The close box (Alt+F4): the setup folder goes at once, AfterOX.exe does
# not run. "Reboot" with Cancel: no restart offer. Cancel and Finish stop a
# running WhileOX.exe; the close box leaves it running, unless the package
# brings StartOX.exe.
case_ways_out() {
  make_installer closing "$(wizard_ini)" BeforeOX=0 AfterOX=0 WhileOX=hold
  start closing
  wait_logged WhileOX.exe
  on close
  ended
  [ "$(helpers_logged)" = "BeforeOX.exe WhileOX.exe" ] || fail "after the close box: $(helpers_logged)"
  touch "$release"
  for _ in $(seq 1 100); do logged | grep -q "^WhileOX.exe ended" && break; sleep 0.1; done
  logged | grep -q "^WhileOX.exe ended" || fail "WhileOX.exe was stopped without StartOX.exe"
  rm -f "$release"

  make_installer started "$(wizard_ini)" WhileOX=hold StartOX=0
  start started
  wait_logged WhileOX.exe
  on close
  ended
  touch "$release"
  sleep 2
  if logged | grep -q "ended"; then fail "WhileOX.exe kept running despite StartOX.exe"; fi
  setup_folder_gone WhileOX.exe
  rm -f "$release"

  make_installer cancelled "$(wizard_ini $program $'Reboot=1')" AfterOX=0 WhileOX=hold
  : >"$log"
  WINEDEBUG=-all,fixme+setupapi "$run" "$work/cancelled.exe" >/dev/null 2>"$work/cancelled.err" &
  installer_pid=$!
  background+=("$installer_pid")
  drive window "$caption" >/dev/null || fail "no wizard to cancel"
  wait_logged WhileOX.exe
  on click $CancelButton >/dev/null
  ended
  touch "$release"
  sleep 2
  [ "$(helpers_logged)" = "WhileOX.exe" ] || fail "after Cancel: $(helpers_logged)"
  if grep -q SetupPromptReboot "$work/cancelled.err"; then fail "a restart offered after Cancel"; fi
  setup_folder_gone WhileOX.exe
}

# 5b. A package that asks for a restart: Exit after the installation offers
# it (Wine's SetupPromptReboot only says it was called) and does not start
# the program, even with the run box ticked.
case_restart() {
  make_installer restart "$(wizard_ini $program $'StartProg=1\nReboot=1')" AfterOX=0
  : >"$log"
  WINEDEBUG=-all,fixme+setupapi "$run" "$work/restart.exe" >/dev/null 2>"$work/restart.err" &
  installer_pid=$!
  background+=("$installer_pid")
  drive window "$caption" click $NextButton click $NextButton click $InstallButton \
    wait-text $InstallStatus "Installation completed" >/dev/null || fail "no installation"
  [ "$(on visible $RunProgBox checked $RunProgBox)" = $'1\n0' ] || fail "the run box with a restart"
  on click $ExitButton >/dev/null
  ended
  grep -q SetupPromptReboot "$work/restart.err" || fail "no restart offer"
  sleep 1
  [ "$(helpers_logged)" = "AfterOX.exe" ] || fail "after Exit: $(helpers_logged)"
}

# 6. A program that is no "exe" (a help file): no desktop-icon box, and no
# box to start it on the finished page.
case_not_a_program() {
  make_installer help "$(wizard_ini manual.chm $'StartProg=1\nDesktop=1')"
  start help
  on click $NextButton
  [ "$(on visible $DesktopIconBox visible $MenuDirField)" = $'0\n1' ] || fail "the desktop-icon box for a help file"
  on click $NextButton click $InstallButton wait-text $InstallStatus "Installation completed" >/dev/null
  [ "$(on visible $RunProgBox visible $ExitButton)" = $'0\n1' ] || fail "the run box for a help file"
  on click $ExitButton
  ended
}

# 7. The keyboard: Enter presses the page's default button (Next, then
# Install) also from a text field, Tab moves on to the next control of the
# page, Escape asks to close.
case_keyboard() {
  make_installer keys "$(wizard_ini)"
  start keys
  [ "$(on focused)" = $NextButton ] || fail "the focus on page 1: $(on focused)"
  on key $NextButton return
  page_is $HeaderPanel $SettingsPanel
  on focus $ProgDirField key $ProgDirField tab
  [ "$(on focused)" = $ProgDirButton ] || fail "Tab from the folder field went to $(on focused)"
  on focus $ProgDirField key $ProgDirField return
  page_is $InstallPanel
  [ "$(on focused)" = $InstallButton ] || fail "the focus on page 5: $(on focused)"
  on key $InstallButton escape
  ended
  [ ! -e "$installed" ] || fail "installed by the keyboard"
}

for name in "$@"; do
  "case_$name"
  echo "wizard case $name: ok"
done
