#!/bin/bash
# The package's script ([Task] "ScriptFile") at the end of an installation:
# run in the script engine with the four constants in front, which the
# scripts below write into a file in the installation folder; a failing
# script changes nothing else, and the install log says how it went.
# Each case is one function below; CTest runs each as a test of its own.
# windows: wizard
# usage: script_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
set -euo pipefail
program=scriptviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2

case_name="${1:-any}"
guid="{0E2E5C00-0000-4000-8000-$(printf '%012d' "$(echo "$case_name" | cksum | cut -d' ' -f1)" | cut -c1-12)}"
title="Script $case_name"
group="Script Group $case_name"
programs="$("$run" cmd /c echo '%APPDATA%' | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\"
# The wizard remembers its choices under the GUID, which the next run would
# propose: each case starts and ends without them.
cleanup_case() {
  rm -rf "$(unix_of "$programs$group")"
  "$run" reg delete "HKCU\\SOFTWARE\\Ombrix\\$guid" /f >/dev/null 2>&1 || true
}
trap 'cleanup_case; cleanup' EXIT
cleanup_case

# script_ini SCRIPT_FILE [START_MENU]: a package without uninstall entry or
# record, whose start-menu shortcuts go into $group when START_MENU is 1.
script_ini() {
  printf '[Info]\nTitel=%s\nVersion=1.0\nGUID=%s\n\n[Settings]\nProgExe=%s\nDefaultDir=%s\n\n[StartMenue]\nDefaultDir=%s\n\n[Task]\nNoUninstall=1\nStartMenu=%s\nScriptFile=%s\n' \
    "$title" "$guid" "$program" "$(winpath "$installed")" "$group" "${2:-0}" "$1"
}
# The scripts write the constants into "seen.txt" in the installation
# folder, one a line; the VBScript with CR LF line ends, the JScript with LF
# and no line end after its last line.
vbs=$'Set files = CreateObject("Scripting.FileSystemObject")\r\nSet seen = files.CreateTextFile(oxProgDir & "seen.txt", True)\r\nseen.WriteLine oxProgDir\r\nseen.WriteLine oxSetupDir\r\nseen.WriteLine oxStartMenuDir\r\nseen.WriteLine oxGUID\r\nseen.Close\r\n'
js=$'var files = new ActiveXObject("Scripting.FileSystemObject");\nvar seen = files.CreateTextFile(oxProgDir + "seen.txt", true);\nseen.WriteLine(oxProgDir);\nseen.WriteLine(oxSetupDir);\nseen.WriteLine(oxStartMenuDir);\nseen.WriteLine(oxGUID);\nseen.Close();'

install_log="$work/install.log"
log_text() { tr -d '\r' <"$install_log"; }
logged_line() { log_text | grep -qxF -- "$1" || fail "the log lacks: $1"$'\n'"$(log_text)"; }
setup_folder() { log_text | sed -n 's/^setup folder: //p'; }

# check_seen START_MENU_FOLDER: the script saw the installation and setup
# folders, the start-menu folder and the GUID exactly.
check_seen() {
  [ -f "$installed/seen.txt" ] || fail "the script did not run"$'\n'"$(log_text)"
  local seen expected
  seen="$(tr -d '\r' <"$installed/seen.txt")"
  expected="$(winpath "$installed")\\"$'\n'"$(setup_folder)"$'\n'"$1"$'\n'"$guid"
  [ "$seen" = "$expected" ] || fail "the script saw:"$'\n'"$seen"$'\n'"instead of:"$'\n'"$expected"
  [[ "$(setup_folder)" =~ ^$guid_folder\\$ ]] || fail "setup folder: $(setup_folder)"
}

# 1. "/Q" with a VBScript and no start-menu shortcuts: the constants as they
# are, an empty start-menu folder; exit code 0.
case_quiet_vbs() {
  make_installer vbs "$(script_ini setup.VBS)" "+setup.VBS=$vbs"
  install vbs /Q "/L:$(winpath "$install_log")"
  check_seen ""
  logged_line "script run: $(setup_folder)setup.VBS"
  logged_line "result: installation complete (exit code 0)"
}

# 2. The same with a JScript and a start-menu folder: the backslashes of the
# folders arrive unharmed.
case_quiet_js() {
  make_installer js "$(script_ini post.js 1)" "+post.js=$js"
  install js /Q "/L:$(winpath "$install_log")"
  check_seen "$programs$group\\"
  logged_line "script run: $(setup_folder)post.js"
  logged_line "result: installation complete (exit code 0)"
}

# 3. Scripts that fail, in the engine's parser or while running, and a
# missing one: no message, the installation completes with exit code 0, the
# log says what became of the script.
case_failing() {
  make_installer syntax "$(script_ini setup.vbs)" $'+setup.vbs=If Then Else\r\n'
  install syntax /Q "/L:$(winpath "$install_log")"
  log_text | grep -qE "^script failed: .*setup\.vbs \(engine error 0x8[0-9A-F]{7}\)$" ||
    fail "the log does not say the script failed:"$'\n'"$(log_text)"
  logged_line "result: installation complete (exit code 0)"
  [ -f "$installed/$program" ] || fail "not installed"
  rm -rf "$installed"

  make_installer runtime "$(script_ini post.js)" $'+post.js=null.nothing();\n'
  install runtime /Q "/L:$(winpath "$install_log")"
  log_text | grep -qE "^script failed: .*post\.js \(engine error 0x8[0-9A-F]{7}\)$" ||
    fail "a run-time error is not logged:"$'\n'"$(log_text)"
  logged_line "result: installation complete (exit code 0)"
  rm -rf "$installed"

  make_installer missing "$(script_ini none.vbs)"
  install missing /Q "/L:$(winpath "$install_log")"
  logged_line "script not run: $(setup_folder)none.vbs (the file cannot be read)"
  logged_line "result: installation complete (exit code 0)"
}

# 4. The wizard runs the script when its file holds something, and a
# zero-byte one not at all.
case_wizard() {
  local caption=" $title 1.0"
  for script in "$vbs" ""; do
    rm -rf "$installed"
    make_installer wizard "$(script_ini setup.vbs)" "+setup.vbs=$script"
    "$run" "$work/wizard.exe" "/L:$(winpath "$install_log")" >/dev/null 2>&1 &
    local pid=$!
    background+=("$pid")
    drive window "$caption" click 1034 click 1034 click 1035 wait-text 1028 "Installation completed" >/dev/null ||
      fail "the wizard's installation did not finish"
    drive window "$caption" click 1037 >/dev/null
    wait "$pid" || fail "exit code after the wizard"
    if [ -n "$script" ]; then
      check_seen ""
      logged_line "script run: $(setup_folder)setup.vbs"
    else
      [ ! -e "$installed/seen.txt" ] || fail "seen.txt from an empty script"
      ! log_text | grep -q "^script " || fail "an empty script was handed over: $(log_text | grep '^script ')"
      logged_line "result: wizard ended (exit code 0)"
    fi
  done
  cleanup_case
}

for name in "$@"; do
  "case_$name"
  echo "script case $name: ok"
done
