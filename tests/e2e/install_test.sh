#!/bin/bash
# What an installation leaves behind, with the wizard and with "/Q": the
# program files, the shortcuts (read back through IShellLinkA by
# link_reader), the uninstall entry and the memory of the choices (read
# back with "reg query"), "uninstall.dat" byte for byte, the install log and
# the exit codes a deployment tool reads.
# Each case is one function below; CTest runs each as a test of its own.
# windows: wizard_everything
# usage: install_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
set -euo pipefail
program=installviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2

fixtures="$(cd "$(dirname "$0")/../fixtures" && pwd)"
# Each case its own GUID and names, so that cases side by side never share
# registry keys or shortcuts.
case_name="${1:-any}"
guid="{0E2E0000-0000-4000-8000-$(printf '%012d' "$(echo "$case_name" | cksum | cut -d' ' -f1)" | cut -c1-12)}"
link="E2E $case_name"
entry_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
user_folders


# A package that uses everything an installation writes: every [StartMenue]
# key, a GUID, a desktop icon, the builder's half of "uninstall.dat", the
# uninstaller, a help file and a second program.
full_ini() {  # full_ini [GUID [PROG_LINK [EXTRA SETTINGS]]]
  printf '[Info]\nTitel=Install Viewer\nVersion=2.0\nGUID=%s\nAuthor=Install Works\nEMail=i@example.org\nWeb=https://install.example/\n\n[Settings]\nProgExe=%s\nDefaultDir=%s\n%s\n\n[StartMenue]\nDefaultDir=%s\nProgLink=%s\nHelp=docs\\manual.chm\nURL=https://install.example/help\nExe=bin\\tool.old.exe\nUnistall=1\n\n[Task]\nDesktop=1\nStartMenu=1\nProgParameter=-open last\n' \
    "${1-$guid}" "$program" "$(winpath "$installed")" "${3:-}" "$link" "${2-$link}"
}
make_full() {  # make_full NAME INI
  make_installer "$1" "$2" AfterOX=0
  local files="$work/$1/program"
  mkdir -p "$files/docs" "$files/bin"
  printf 'help' >"$files/docs/manual.chm"
  cp "$probe" "$files/bin/tool.old.exe"
  cp "$probe" "$files/Uninstall.exe"
  cp "$fixtures/uninstall_built.dat" "$files/uninstall.dat"
  "$pack" create "$work/$1/setup/setup.pck" "$files" >/dev/null
  "$pack" create "$work/$1.exe" "$work/$1/setup" --stub "$stub" >/dev/null
}
cleanup_registry() {
  "$run" reg delete "$entry_key\\$guid" /f >/dev/null 2>&1 || true
  "$run" reg delete "$entry_key\\$link" /f >/dev/null 2>&1 || true
  "$run" reg delete "HKCU\\SOFTWARE\\Ombrix\\$guid" /f >/dev/null 2>&1 || true
  rm -rf "$(unix_of "$programs$link")" "$(unix_of "$desktop$link.lnk")"
}
trap 'cleanup_registry; cleanup' EXIT
cleanup_registry

# The record as this installation must have written it: the fixture with
# this run's folders.
expected_record() {  # expected_record INSTALL_DIR_WINDOWS
  local menu="$programs$link\\"
  python3 - "$fixtures/uninstall_installed.dat" "$1" "$menu" "$desktop$link.lnk" "$guid" "$link" "$program" <<'EOF'
import sys
text = open(sys.argv[1], 'rb').read().decode('latin-1')
install, menu, desktop, guid, link, program = sys.argv[2:8]
text = text.replace('C:\\Program Files\\Sample Viewer\\', install)
text = text.replace('C:\\users\\me\\Start Menu\\Programs\\Sample Viewer\\', menu)
text = text.replace('C:\\users\\me\\Desktop\\Sample Viewer.lnk', desktop)
text = text.replace('{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}', guid)
text = text.replace('ProgLink = Sample Viewer', 'ProgLink = ' + link)
text = text.replace('\\Sample Viewer.lnk', '\\' + link + '.lnk')
text = text.replace("Close Program 'Sample Viewer' first!", "Close Program 'Install Viewer' first!")
text = text.replace('ProgExe = viewer.exe', 'ProgExe = ' + program)
# No tasks yet.
text = text[:text.index('[UserTask]')] + '[UserTask]\r\nNumber = 0\r\n'
sys.stdout.buffer.write(text.encode('latin-1'))
EOF
}

# check_installation RUN: what every installation of the full package leaves.
check_installation() {
  local folder="$(winpath "$installed")\\" menu="$programs$link\\"
  same_tree "$work/$1/program" "$installed" || fail "the program files differ"
  # The shortcuts, as the shell reads them.
  [ "$(link_field "$desktop$link.lnk" target)" = "$folder$program" ] || fail "desktop target"
  [ "$(link_field "$desktop$link.lnk" arguments)" = "-open last" ] || fail "desktop arguments"
  [ "$(link_field "$desktop$link.lnk" workingFolder)" = "$folder" ] || fail "desktop working folder: $(link_field "$desktop$link.lnk" workingFolder)"
  [ "$(link_field "$menu$link.lnk" target)" = "$folder$program" ] || fail "start-menu program"
  [ "$(link_field "$menu/tool.lnk" target)" = "${folder}bin\\tool.old.exe" ] || fail "second program: $(link_field "$menu/tool.lnk" target)"
  [ "$(link_field "$menu/tool.lnk" workingFolder)" = "${folder}bin\\" ] || fail "second program's folder"
  [ "$(link_field "$menu/Help.lnk" target)" = "${folder}docs\\manual.chm" ] || fail "help"
  [ "$(link_field "$menu/Uninstall.lnk" target)" = "${folder}Uninstall.exe" ] || fail "uninstaller link"
  [ -f "$(unix_of "$menu")/Homepage.lnk" ] || fail "no homepage link"
  [ "$(link_field "$menu/Homepage.lnk" iconFile)" = 'C:\WINDOWS\system32\url.dll' ] || fail "homepage icon: $(link_field "$menu/Homepage.lnk" iconFile)"
  # The uninstall entry: eight values, the commands in quotes.
  local key="$entry_key\\$guid"
  [ "$(reg_value "$key" DisplayName)" = "Install Viewer  2.0" ] || fail "DisplayName: $(reg_value "$key" DisplayName)"
  [ "$(reg_value "$key" UninstallString)" = "\"${folder}uninstall.exe\"" ] || fail "UninstallString: $(reg_value "$key" UninstallString)"
  [ "$(reg_value "$key" QuietUninstallString)" = "\"${folder}uninstall.exe\" /Q" ] ||
    fail "QuietUninstallString: $(reg_value "$key" QuietUninstallString)"
  [ "$(reg_value "$key" DisplayIcon)" = "$folder$program" ] || fail "DisplayIcon"
  [ "$(reg_value "$key" URLInfoAbout)" = "https://install.example/" ] || fail "URLInfoAbout"
  # The record, byte for byte.
  expected_record "$folder" >"$work/expected.dat"
  cmp -s "$work/expected.dat" "$installed/uninstall.dat" ||
    fail "uninstall.dat differs: $(diff <(tr -d '\r' <"$work/expected.dat") <(tr -d '\r' <"$installed/uninstall.dat") | head -5)"
}

# 1. "/Q" with everything: shortcuts, entry (no publisher or contact: a
# silent installation does not read them), record, no memory of choices,
# the install log, exit code 0.
case_quiet_everything() {
  make_full quiet "$(full_ini)"
  install quiet /Q "/L:$(winpath "$work/install.log")"
  check_installation quiet
  [ "$(reg_value "$entry_key\\$guid" Publisher)" = "" ] || fail "Publisher in a silent installation"
  [ "$(reg_value "$entry_key\\$guid" Contact)" = "" ] || fail "Contact in a silent installation"
  [ "$(reg_value "HKCU\\SOFTWARE\\Ombrix\\$guid" InstallDir)" = "<missing>" ] || fail "choices remembered by /Q"
  # (not "log": that names the probe's log, which field() reads)
  local install_log="$(tr -d '\r' <"$work/install.log")"
  for line in "program file written: bin\\tool.old.exe" "shortcut written: $desktop$link.lnk -> $(winpath "$installed")\\$program" \
    "registry value written: $entry_key\\$guid UninstallString = \"$(winpath "$installed")\\uninstall.exe\"" \
    "record key written: [UserTask] Number = 0" "AfterOX.exe: exit code 0" "result: installation complete (exit code 0)"; do
    grep -qxF -- "$line" <<<"$install_log" || fail "the log lacks: $line"
  done
  local setup_folder="$(field AfterOX.exe 2)"
  [ -n "$setup_folder" ] || fail "AfterOX.exe did not log its folder"
  [ ! -e "$(unix_of "$setup_folder")/install.log" ] || fail "the log lies in the setup folder"
}

# 2. The wizard with everything: publisher and contact in the entry, the
# choices remembered, and proposed again by the next run.
case_wizard_everything() {
  make_full wizard "$(full_ini)"
  local caption=" Install Viewer 2.0"
  : >"$log"
  "$run" "$work/wizard.exe" >/dev/null 2>&1 &
  local pid=$!
  background+=("$pid")
  drive window "$caption" click 1034 focus 1019 set-text 1019 'Tools' focus 1016 >/dev/null
  drive window "$caption" click 1034 click 1035 wait-text 1028 "Installation completed" >/dev/null ||
    fail "the wizard's installation did not finish"
  local items="$(drive window "$caption" items 1030)"
  for line in "Create Uninstaller Entry" "Create Desktop Icon" "Create Startmenu Shortcuts" "Create additional Links"; do
    grep -qxF "$line" <<<"$items" || fail "the step list lacks $line"
  done
  drive window "$caption" click 1037 >/dev/null
  wait "$pid" || fail "exit code after the wizard"
  [ "$(reg_value "$entry_key\\$guid" Publisher)" = "Install Works" ] || fail "Publisher"
  [ "$(reg_value "$entry_key\\$guid" Contact)" = "i@example.org" ] || fail "Contact"
  [ -f "$(unix_of "$programs")/Tools/$link/$link.lnk" ] || fail "no start-menu folder Tools\\$link"
  local memory="HKCU\\SOFTWARE\\Ombrix\\$guid"
  [ "$(reg_value "$memory" InstallDir)" = "$(winpath "$installed")\\" ] || fail "remembered InstallDir"
  [ "$(reg_value "$memory" StartMenu)" = "Tools\\$link" ] || fail "remembered StartMenu: $(reg_value "$memory" StartMenu)"
  [ "$(reg_value "$memory" DesktopIcon)" = "1" ] || fail "remembered DesktopIcon"
  rm -rf "$(unix_of "$programs")/Tools"

  # The next run proposes what the first one chose.
  "$run" reg add "$memory" /v InstallDir /d 'D:\Remembered\' /f >/dev/null 2>&1
  "$run" "$work/wizard.exe" >/dev/null 2>&1 &
  pid=$!
  background+=("$pid")
  drive window "$caption" click 1034 >/dev/null
  [ "$(drive window "$caption" text 1016 text 1019)" = $'D:\\Remembered\\\nTools\\'"$link" ] || fail "not proposed again"
  drive window "$caption" click 1036 >/dev/null
  wait "$pid" || true
}

# 3. A second installation over the first, with "uninstall.dat" kept by
# NoCopyExt: its install-time keys are replaced, nothing is added twice.
case_second_installation() {
  make_full first "$(full_ini "$guid" "$link" 'NoCopyExt=dat|')"
  install first /Q
  cp "$installed/uninstall.dat" "$work/first.dat"
  install first /Q
  cmp -s "$work/first.dat" "$installed/uninstall.dat" || fail "the second installation changed the record"
  [ "$(grep -c '^\[Language\]' "$installed/uninstall.dat")" = 1 ] || fail "groups added twice"
}

# 4. An empty "ProgLink" gives no uninstall entry; the record is still
# written, its ProgLink from the program's name. An empty GUID keeps the
# entry under the link's name and writes no memory.
case_names() {
  make_full nolink "$(full_ini "$guid" '')"
  install nolink /Q
  [ "$(reg_value "$entry_key\\$guid" DisplayName)" = "<missing>" ] || fail "an entry without a link name"
  grep -qx "ProgLink = ${program%%.*}"$'\r' "$installed/uninstall.dat" || fail "ProgLink in the record"
  rm -rf "$installed"

  make_full noguid "$(full_ini '')"
  install noguid /Q
  [ "$(reg_value "$entry_key\\$link" DisplayName)" = "Install Viewer  2.0" ] || fail "the entry under the link's name"
  [ "$(reg_value 'HKCU\SOFTWARE\Ombrix' InstallDir)" = "<missing>" ] || fail "memory without a GUID"
}

# 5. Exit codes of "/Q": 1 when something could not be written (a folder
# where a program file belongs), 2 when the run stopped before installing
# (BeforeOX.exe's veto, no pack), and the log says why.
quiet_code() {  # quiet_code NAME: runs NAME.exe /Q and prints its exit code
  local status=0
  timeout 120 "$run" "$work/$1.exe" /Q "/L:$(winpath "$work/$1.log")" >/dev/null 2>&1 || status=$?
  echo "$status"
}
case_exit_codes() {
  make_full blocked "$(full_ini)"
  mkdir -p "$installed/bin/tool.old.exe"
  [ "$(quiet_code blocked)" = 1 ] || fail "exit code of an incomplete installation"
  grep -q "^program file not written: bin\\\\tool.old.exe" "$work/blocked.log" || fail "the log does not say what failed"
  grep -q "^result: installation incomplete (exit code 1)" "$work/blocked.log" || fail "the log's result"
  rm -rf "$installed"

  make_installer vetoed "$(ini_for 'Vetoed')" BeforeOX=1
  [ "$(quiet_code vetoed)" = 2 ] || fail "exit code after the veto"
  [ ! -e "$installed" ] || fail "installed after the veto"

  cp "$stub" "$work/bare.exe"
  [ "$(quiet_code bare)" = 2 ] || fail "exit code without a pack"
  grep -q "^result: nothing installed (exit code 2)" "$work/bare.log" || fail "the log of a bare stub"
  [ ! -e "$(unix_of "$(windows_folder '%ProgramFiles%')")/--- unkown ---" ] || fail "a bare stub installed"
}

for name in "$@"; do
  "case_$name"
  echo "install case $name: ok"
done
