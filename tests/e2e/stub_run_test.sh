#!/bin/bash
# Installers made by ombrix-pack from small fixture packages, run under Wine
# the way a user runs them: the setup folder, the helper programs and what
# they see, the switches, the silent installation, the running-program
# warning and the exit codes (0 installed, 2 nothing installed). The helper programs are
# copies of the test probe (see installers.sh).
# Each case is one function below; CTest runs each as a test of its own.
# windows: running_program setup_folder_error long_temp without_quiet
# (the cases that open windows take turns with the other tests that do)
# usage: stub_run_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
set -euo pipefail
. "$(dirname "$0")/installers.sh" "$@"
shift 2

# installed_by_helpers: the helpers ran in a setup folder that is gone now,
# and the program files arrived.
installed_by_helpers() {
  [ "$(helpers_logged)" = "BeforeOX.exe AfterOX.exe" ] || fail "$1: ran '$(helpers_logged)'"
  same_tree "$work/full/program" "$installed" || fail "$1: the program files were not installed"
  local folder="$(field BeforeOX.exe 2)"
  [ ! -e "$(unix_of "$folder")" ] || fail "$1: the setup folder $folder is left behind"
  rm -rf "$installed"
}

# 1. "/Q": the helpers run in the setup folder, a new {GUID} folder directly
# in the user's temporary folder, with "SetupExeDir" and (for AfterOX.exe)
# "InstallDir"; the program files land in the folder of "setup.ini" with
# their times, and the setup folder is gone at the end. "/P" wins over
# "setup.ini"; a second run gets a new setup folder.
case_quiet_install() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  install full /Q
  [ "$(helpers_logged)" = "BeforeOX.exe AfterOX.exe" ] || fail "/Q ran: $(helpers_logged)"
  local setup_folder="$(field BeforeOX.exe 2)"
  [[ "$setup_folder" =~ ^${guid_folder}$ ]] || fail "setup folder $setup_folder"
  [ "$(field AfterOX.exe 2)" = "$setup_folder" ] || fail "AfterOX.exe ran in $(field AfterOX.exe 2)"
  [ "$(field BeforeOX.exe 3)" = "$(winpath "$work")\\" ] || fail "SetupExeDir is $(field BeforeOX.exe 3)"
  [ "$(field BeforeOX.exe 4)" = "<unset>" ] || fail "InstallDir before the installation: $(field BeforeOX.exe 4)"
  [ "$(field AfterOX.exe 4)" = "$(winpath "$installed")\\" ] || fail "InstallDir is $(field AfterOX.exe 4)"
  [ "$(field BeforeOX.exe 5)" = "\"$setup_folder\\BeforeOX.exe\"" ] || fail "command line $(field BeforeOX.exe 5)"
  [ ! -e "$(unix_of "$setup_folder")" ] || fail "the setup folder $setup_folder is left behind"
  [ -d "$(dirname "$(unix_of "$setup_folder")")" ] || fail "cannot map $setup_folder to the drive"
  same_tree "$work/full/program" "$installed" || fail "/Q did not install the program files"
  [ "$(stat -c %Y "$installed/data/numbers.txt")" = "$(stat -c %Y "$work/full/program/data/numbers.txt")" ] ||
    fail "the installed file lost its time"
  rm -rf "$installed"

  install full /Q "/P:$(winpath "$work/elsewhere")"
  same_tree "$work/full/program" "$work/elsewhere" || fail "/P did not install into its folder"
  [ ! -e "$installed" ] || fail "/P also installed into the folder of setup.ini"
  [ "$(field AfterOX.exe 4)" = "$(winpath "$work/elsewhere")\\" ] || fail "InstallDir with /P: $(field AfterOX.exe 4)"
  [ "$(field BeforeOX.exe 2)" != "$setup_folder" ] || fail "two runs shared the setup folder"
}

# 2. "/R" chooses the helpers; a value that does not fit one signed byte
# keeps its low byte.
case_helper_modes() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  for case in "/R:0|" "/R:2|BeforeOX.exe" "/R:3|AfterOX.exe" "/R:257|BeforeOX.exe AfterOX.exe" "/r:4|"; do
    local switch="${case%%|*}"
    install full /Q "$switch"
    [ "$(helpers_logged)" = "${case#*|}" ] || fail "$switch ran: '$(helpers_logged)'"
    same_tree "$work/full/program" "$installed" || fail "$switch did not install"
    rm -rf "$installed"
  done
}

# 3. BeforeOX.exe's exit code 1 is its veto: nothing installed, no AfterOX.exe,
# the setup folder stays. Other codes let the installation go on. A zero-byte
# helper counts as absent and is not started.
case_veto() {
  make_installer veto "$(ini_for 'E2E Viewer')" BeforeOX=1 AfterOX=0
  expect=2 install veto /Q
  [ "$(helpers_logged)" = "BeforeOX.exe" ] || fail "after the veto: $(helpers_logged)"
  [ ! -e "$installed" ] || fail "installed despite the veto"
  local vetoed="$(unix_of "$(field BeforeOX.exe 2)")"
  [ -f "$vetoed/setup.ini" ] || fail "the setup folder did not stay after the veto"
  rm -rf "$vetoed"
  for code in 2 -1 0x1; do
    make_installer "code$code" "$(ini_for 'E2E Viewer')" BeforeOX="$code"
    install "code$code" /Q
    [ -d "$installed" ] || fail "BeforeOX.exe exit code $code stopped the installation"
    rm -rf "$installed"
  done

  make_installer empty "$(ini_for 'E2E Viewer')" BeforeOX=empty AfterOX=0
  install empty /Q
  [ "$(helpers_logged)" = "AfterOX.exe" ] || fail "with a zero-byte BeforeOX.exe: $(helpers_logged)"
}

# 4. Without "/Q" the wizard runs; Cancel ends it: no AfterOX.exe, nothing
# installed, the setup folder removed. A stub without a pack runs with an
# empty setup folder and the defaults, and ends cleanly.
# cancel_wizard NAME CAPTION: runs the installer and presses Cancel.
cancel_wizard() {
  local status=0
  : >"$log"
  "$run" "$work/$1.exe" >/dev/null 2>&1 &
  local installer_pid=$!
  drive window "$2" click 1036 >/dev/null || fail "$1: no wizard to cancel"
  wait "$installer_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$1 without /Q: exit code $status"
}
case_without_quiet() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  cancel_wizard full " E2E Viewer 1.0"
  [ "$(helpers_logged)" = "BeforeOX.exe" ] || fail "without /Q: $(helpers_logged)"
  [ ! -e "$installed" ] || fail "installed without /Q"
  [ ! -e "$(unix_of "$(field BeforeOX.exe 2)")" ] || fail "without /Q the setup folder is left behind"

  cp "$stub" "$work/bare.exe"
  expect=2 install bare /Q
  cancel_wizard bare " --- unkown ---"
}

# 5. Two installers started together get two setup folders.
case_two_at_once() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  : >"$log"
  "$run" "$work/full.exe" /Q /R:2 "/P:$(winpath "$work/one")" &
  local first=$!
  "$run" "$work/full.exe" /Q /R:2 "/P:$(winpath "$work/two")" &
  local second=$!
  wait "$first" || fail "the first of two installers failed"
  wait "$second" || fail "the second of two installers failed"
  [ "$(logged | cut -d'|' -f2 | sort -u | wc -l)" -eq 2 ] || fail "two installers shared a setup folder: $(logged)"
}

# 6. The running program: a program holding the package's mutex, or one
# running under the package's "ProgExe" name, brings up the warning; Cancel
# ends the run before anything else, OK goes on. Without a program name
# nothing counts as running.
# warn NAME ANSWER: runs the installer in the background, answers the warning
# and prints its text. Cancel ends the run with exit code 2, OK installs.
warn() {
  local name="$1" answer="$2" text status=0 expected=0
  [ "$answer" != 2 ] || expected=2
  : >"$log"
  "$run" "$work/$name.exe" /Q &
  local installer_pid=$!
  text="$(drive window "Ombrix - Warning" text 65535 click "$answer" gone)" || fail "$name: no warning box"
  wait "$installer_pid" || status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit code $status after the warning"
  printf '%s' "$text"
}
start_running() {  # start_running PROGRAM ARGUMENTS...: returns once it runs
  rm -f "$release" "$work/running.log"
  OMBRIX_PROBE_LOG="$(winpath "$work/running.log")" "$run" "$@" --wait-for "$(winpath "$release")" &
  background+=($!)
  for _ in $(seq 1 300); do [ -s "$work/running.log" ] && return; sleep 0.1; done
  fail "the running program did not start"
}
stop_running() {
  touch "$release"
  wait "${background[@]}" 2>/dev/null || true
  background=()
}

case_running_program() {
  make_installer mutex "$(ini_for 'Mutex Viewer' viewer.exe $'\n[Task]\nMutexString=  OmbrixE2EMutex  ')" BeforeOX=0
  start_running "$probe" --hold-mutex OmbrixE2EMutex
  local text="$(warn mutex 2)"
  [ "$text" = $'Close Program \'Mutex Viewer\' first!\nThen press OK!' ] || fail "warning text: $text"
  [ -z "$(logged)" ] || fail "BeforeOX.exe ran after Cancel"
  [ ! -e "$installed" ] || fail "installed after Cancel"
  warn mutex 1 >/dev/null
  [ "$(helpers_logged)" = "BeforeOX.exe" ] || fail "after OK: $(helpers_logged)"
  [ -d "$installed" ] || fail "not installed after OK"
  rm -rf "$installed"
  stop_running

  make_installer process "$(ini_for 'Process Viewer' E2eRunning.exe)"
  cp "$probe" "$work/e2erunning.EXE"
  start_running "$work/e2erunning.EXE"
  warn process 1 >/dev/null
  [ -d "$installed" ] || fail "not installed after OK on the process warning"
  rm -rf "$installed"
  stop_running
  # With a mutex name only the mutex counts, not the running "ProgExe".
  make_installer mutex_only "$(ini_for 'Viewer' MutexOnlyViewer.exe $'\n[Task]\nMutexString=OmbrixE2EOther')"
  cp "$probe" "$work/MutexOnlyViewer.exe"
  start_running "$work/MutexOnlyViewer.exe"
  install mutex_only /Q
  [ -d "$installed" ] || fail "the process list was consulted despite the mutex name"
  rm -rf "$installed"
  stop_running
}

# A package without "ProgExe" and without a mutex name: a process that is
# just starting is listed without a name, and must never bring up the
# warning, which would wait for a person in a silent installation. Programs
# start all the time meanwhile, to have such processes about.
case_no_program_name() {
  make_installer noname "$(ini_for 'No Name' '')"
  cp "$probe" "$work/starter.exe"
  (while [ ! -e "$release" ]; do OMBRIX_PROBE_LOG= "$run" "$work/starter.exe" & sleep 0.05; done; wait) &
  background+=($!)
  for round in $(seq 1 8); do
    limit=45 install noname /Q
    [ -d "$installed" ] || fail "round $round: not installed"
    rm -rf "$installed"
  done
  stop_running
}

# 7. A setup folder that cannot be created: a silent run shows nothing and
# ends with exit code 2, its log saying why; the wizard's run shows the error
# box and goes on with the defaults, nothing unpacked.
# without_setup_folder TMP [CWD]: both runs with TMP and TEMP set to TMP.
without_setup_folder() {
  local temp="$1" current="${2:-$work}" status=0
  local command="set TMP=$temp&& set TEMP=$temp&& $(winpath "$work/full.exe")"
  : >"$log"
  (cd "$current" && exec timeout 60 "$run" cmd /c "$command /Q /L:$(winpath "$work/folder.log")") || status=$?
  [ "$status" -eq 2 ] || fail "silent run without a setup folder: exit code $status"
  grep -q "^setup folder could not be made" "$work/folder.log" || fail "the log does not say why"
  (cd "$current" && exec "$run" cmd /c "$command") &
  local installer_pid=$!
  local text
  text="$(drive window "Error - Copy File" text 65535 click 1 gone)" || fail "no error box for the setup folder"
  [ "$text" = "Copying file(s) failed." ] || fail "error box text: $text"
  drive window " --- unkown ---" click 1036 >/dev/null || fail "no wizard after the error box"
  wait "$installer_pid" || fail "exit code $? of the wizard after the error box"
  [ -z "$(logged)" ] || fail "helpers ran without a setup folder: $(logged)"
}
case_setup_folder_error() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  without_setup_folder 'C:\ombrix-missing\none\'
  [ ! -e "$drive_c/ombrix-missing" ] || fail "the missing temporary folder was created"
}

# 8. A silent installation never offers the restart a package asks for (the
# offer would wait for a person): it installs, runs AfterOX.exe and says so
# in its log. Wine's SetupPromptReboot does nothing but say that it was
# called. (The wizard's restart offer: wizard_test.sh.)
offers_restart() {
  local name="$1" status=0
  shift
  WINEDEBUG=-all,fixme+setupapi "$run" "$work/$name.exe" /Q "$@" 2>"$work/$name.err" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit code $status"
  grep -q SetupPromptReboot "$work/$name.err"
}
case_restart() {
  make_installer reboot "$(ini_for 'Reboot Viewer' viewer.exe $'\n[Task]\nReboot=1')" AfterOX=0
  : >"$log"
  if offers_restart reboot "/L:$(winpath "$work/reboot.log")"; then fail "a silent installation offered a restart"; fi
  [ "$(helpers_logged)" = "AfterOX.exe" ] || fail "AfterOX.exe: $(helpers_logged)"
  [ -d "$installed" ] || fail "the restart package was not installed"
  grep -q "^restart needed" "$work/reboot.log" || fail "the log does not tell of the restart"
}

# 9. Names the ANSI code page (Windows-1252 here) cannot write: an installer
# in a folder "Żdir" finds its own pack, and a temporary folder "Żtemp" gives
# a setup folder by its short name, which helpers can use.
with_temp() {  # with_temp FOLDER_WINDOWS ARGUMENTS...: runs full.exe with TMP and TEMP set
  local folder="$1" status=0
  shift
  : >"$log"
  timeout 120 "$run" cmd /c "set TMP=$folder&& set TEMP=$folder&& $*" || status=$?
  [ "$status" -eq 0 ] || fail "with TMP=$folder: exit code $status"
}
case_unicode_paths() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  mkdir -p "$work/Żdir"
  cp "$work/full.exe" "$work/Żdir/Setup.exe"
  : >"$log"
  timeout 120 "$run" "$work/Żdir/Setup.exe" /Q || fail "the installer in Żdir failed"
  local exe_folder="$(field BeforeOX.exe 3)"
  [[ "$exe_folder" != *'?'* && "$exe_folder" == *'\' ]] || fail "SetupExeDir is $exe_folder"
  installed_by_helpers "installer in Żdir"

  mkdir -p "$work/Żtemp"
  with_temp "$(winpath "$work/Żtemp")" "$(winpath "$work/full.exe")" /Q
  local folder="$(field BeforeOX.exe 2)"
  [[ "$folder" =~ ^Z:\\.*\\${guid}$ && "$folder" != *'?'* ]] || fail "setup folder in Żtemp: $folder"
  [ "$(field BeforeOX.exe 5)" = "\"$folder\\BeforeOX.exe\"" ] || fail "command line $(field BeforeOX.exe 5)"
  installed_by_helpers "temporary folder Żtemp"
  [ -z "$(ls -A "$work/Żtemp")" ] || fail "left in Żtemp: $(ls -A "$work/Żtemp")"
}

# 10. A temporary folder path longer than the system's path limit cannot
# hold a setup folder whose programs can run: as for a folder that cannot be
# made, and nothing made in the current folder or elsewhere.
case_long_temp() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  local deep="$work/long"
  for part in a b c d e; do deep="$deep/$(printf "${part}%.0s" $(seq 1 50))"; done
  mkdir -p "$deep" "$work/current"
  local temp_windows="$(winpath "$deep")"
  [ "${#temp_windows}" -ge 260 ] || fail "the temporary folder is only ${#temp_windows} characters long"
  without_setup_folder "$temp_windows" "$work/current"
  [ -z "$(ls -A "$work/current")" ] || fail "made in the current folder: $(ls -A "$work/current")"
  [ -z "$(ls -A "$deep")" ] || fail "made in the temporary folder: $(ls -A "$deep")"
}

# 11. Console helpers: the console that Wine opens for them keeps the setup
# folder as its working folder for a moment after they end; the folder must
# go all the same.
case_console_helpers() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  make_installer console "$(ini_for 'Console Viewer')" 'BeforeOX!=0' 'AfterOX!=0'
  for round in 1 2 3; do
    install console /Q
    installed_by_helpers "console helpers, round $round"
  done
}

# 12. An "InstallDir" handed down by the parent process never reaches
# BeforeOX.exe; AfterOX.exe sees the installation folder.
case_inherited_install_dir() {
  make_installer full "$(ini_for 'E2E Viewer')" BeforeOX=0 AfterOX=0
  : >"$log"
  InstallDir='C:\from-the-parent\' timeout 120 "$run" "$work/full.exe" /Q || fail "exit code with InstallDir set"
  [ "$(field BeforeOX.exe 4)" = "<unset>" ] || fail "BeforeOX.exe saw InstallDir $(field BeforeOX.exe 4)"
  [ "$(field AfterOX.exe 4)" = "$(winpath "$installed")\\" ] || fail "AfterOX.exe saw InstallDir $(field AfterOX.exe 4)"
}

for name in "$@"; do
  "case_$name"
  echo "installer case $name: ok"
done
