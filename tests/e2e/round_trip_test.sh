#!/bin/bash
# From a package folder to an installed program and back: a package that
# uses every feature is made with `ombrix-pack build`, installed, and taken
# out again with its Uninstall.exe. Snapshots of the Wine prefix before and
# after (the file tree with sizes and times, and exports of HKLM and HKCU)
# must then be the same: nothing left behind, nothing outside touched.
# Each case runs in a Wine prefix of its own, made afresh, so that tests
# running side by side leave no trace in its snapshots.
# Each case is one function below; CTest runs each as a test of its own.
# windows: wizard_and_window
# usage: round_trip_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
own_prefix="$(mktemp -d /tmp/ombrix-round-trip-XXXXXX)"
export WINEPREFIX="$own_prefix" OMBRIX_WINEPREFIX="$own_prefix"
"$top/scripts/wine-prefix.sh" "$own_prefix"
"$top/scripts/wine-session.sh" start
program=roundviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2
trap 'cleanup; "$top/scripts/wine-session.sh" stop; rm -rf "$own_prefix"' EXIT

uninstaller="$win/Uninstall.exe"
register_probe="$win/tests/register_probe.dll"
guid='{0E2E5C00-0000-4000-8000-00000000C0DE}'
title="Round Viewer"
user_folders
installed_windows="$(windows_folder '%ProgramFiles%')\\Round Viewer"
installed="$(unix_of "$installed_windows")"

# The package: every kind of shortcut and task whose traces the uninstaller
# takes back, an association, a DLL registered through regsvr32, a script.
make_package() {
  local package="$work/package"
  mkdir -p "$package/program/docs" "$package/program/bin"
  cp "$probe" "$package/program/$program"
  cp "$probe" "$package/program/bin/tool.exe"
  cp "$register_probe" "$package/program/bin/register_probe.dll"
  printf 'help' >"$package/program/docs/manual.html"
  printf '[Viewer]\r\nZoom=100\r\n' >"$package/program/viewer.ini"
  printf '[Defaults]\r\nColour=blue\r\n' >"$package/default.ini"
  printf '%s\r\n' 'If oxGUID <> "'"$guid"'" Then Err.Raise 5' >"$package/setup.vbs"
  printf '%s\r\n' "[Info]" "Titel=$title" "Version=3.1" "GUID=$guid" "Web=https://round.example/" "" \
    "[Settings]" "ProgExe=$program" "DefaultDir=%ProgramFiles%Round Viewer" "" \
    "[StartMenue]" "DefaultDir=Round Viewer" "ProgLink=Round Viewer" "Help=docs\\manual.html" \
    "URL=https://round.example/help" "Exe=bin\\tool.exe" "Unistall=1" "" \
    "[Task]" "Desktop=1" "StartMenu=1" "MutexString=Ombrix round trip" "ScriptFile=setup.vbs" "" \
    "[UserTask]" "Number=10" \
    "Task1=0|Round Desktop|$program" \
    "Task2=1|Extras\\Readme|docs\\manual.html" \
    "Task3=2|Round Web|https://round.example/" \
    "Task4=3|Forum|https://round.example/forum" \
    "Task5=4|Round Agent|$program|0||-tray" \
    "Task6=5|defaults.ini|default.ini|%InstallDir%" \
    "Task7=6|2147483649|Software\\Ombrix Round Trip|Folder|%InstallDir%" \
    "Task8=8|viewer.ini|Viewer|Language|%LanguageID%" \
    "Task9=9|%ProgDir%bin\\|register_probe.dll|1" \
    "Task10=10|$program|rndtrip|Round Trip Document|0|$program" >"$package/setup.ini"
  "$pack" build "$package" "$work/Setup.exe" --stub "$stub" --uninstaller "$uninstaller" >/dev/null 2>"$work/build.err" ||
    fail "the package does not build: $(cat "$work/build.err")"
}

# snapshot NAME: the prefix's files (outside the temporary folders) with
# size and last-write time (folders by name: their times follow their
# content), and the registry's HKLM and HKCU as one line per key and value.
snapshot() {
  (cd "$drive_c" && find . \( -path './users/*/Temp' -o -path './windows/temp' \) -prune -o \
    -type d -printf '%p\\\n' -o -printf '%p %s %T@\n' | LC_ALL=C sort) >"$work/$1.files"
  for hive in HKLM HKCU; do
    "$run" reg export "$hive" "$(winpath "$work/$1.$hive")" /y >/dev/null 2>&1 || fail "cannot export $hive"
    iconv -f UTF-16 -t UTF-8 "$work/$1.$hive" | tr -d '\r' |
      awk '/^\[/ { key = $0; print key; next } /^$/ { next } { print key " " $0 }' |
      grep -v -E "$registry_noise" >"$work/$1.$hive.lines" || true
  done
}
# What Wine keeps of its own: the state of its devices, which each session
# enumerates anew (HKLM\System, HKLM\Hardware), and settings of its own
# under Software\Wine. And the Explorer key that lists file types chosen
# by the user, which Windows always has and a fresh prefix lacks: the
# association makes it, and it stays, empty, as on Windows.
registry_noise='^\[HKEY_LOCAL_MACHINE\\(System|Hardware)[]\\]|^\[HKEY_CURRENT_USER\\Software\\Wine[]\\]|^\[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\]$'
# same_as_before: nothing differs between the snapshots "before" and "after".
same_as_before() {
  local differences=""
  for part in files HKLM.lines HKCU.lines; do
    differences+="$(diff "$work/before.$part" "$work/after.$part" | grep '^[<>]' | head -20 || true)"
  done
  [ -z "$differences" ] || fail "the round trip left traces:"$'\n'"$differences"
}

# installed_everything: a sample of what the installation wrote.
installed_everything() {
  [ -f "$installed/$program" ] && [ -f "$installed/Uninstall.exe" ] && [ -f "$installed/defaults.ini" ] ||
    fail "the program files are not in place"
  [ -f "$(unix_of "$desktop")/Round Desktop.lnk" ] && [ -f "$(unix_of "$startup")/Round Agent.lnk" ] ||
    fail "the task links are missing"
  [ -f "$(unix_of "$programs")/Round Viewer/Extras/Readme.lnk" ] || fail "the start-menu task link is missing"
  [ "$(reg_value 'HKCU\Software\Ombrix Round Trip' Folder)" != "<missing>" ] || fail "the task's registry value is missing"
  [ "$(reg_value 'HKCR\.rndtrip' '')" != "<missing>" ] || fail "the association is missing"
  grep -q "register_probe.dll|DllRegisterServer|" "$log" || fail "regsvr32 did not register the DLL: $(logged)"
  local entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$guid"
  [ "$(reg_value "$entry" QuietUninstallString)" = "\"$installed_windows\\uninstall.exe\" /Q" ] ||
    fail "QuietUninstallString: $(reg_value "$entry" QuietUninstallString)"
}

# uninstalled: the uninstaller has ended and taken its folder with it (its
# copy in the temporary folder removes Uninstall.exe once it has ended).
uninstalled() {
  for _ in $(seq 1 40); do
    [ -e "$installed" ] || break
    sleep 0.25
  done
  [ ! -e "$installed" ] || fail "the installation folder is still there: $(cd "$installed" && find . | head)"
  grep -q "register_probe.dll|DllUnregisterServer|" "$log" || fail "regsvr32 /u did not unregister the DLL: $(logged)"
}

# 1. "/Q" both ways, the quiet removal started as a deployment tool starts
# it: by the entry's QuietUninstallString.
case_quiet() {
  make_package
  snapshot before
  install Setup /Q
  installed_everything
  local command
  command="$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$guid" QuietUninstallString)"
  # "C:\...\uninstall.exe" /Q: the program in quotes, then its switch.
  local program_path="${command%\" /Q}"
  program_path="${program_path#\"}"
  local status=0
  timeout "$limit" "$run" "$program_path" /Q </dev/null || status=$?
  [ "$status" -eq 0 ] || fail "$command: exit code $status"
  uninstalled
  snapshot after
  same_as_before
}

# 2. The wizard installs (its choices remembered under the GUID), and the
# uninstaller's window, started as the entry's UninstallString starts it,
# removes it all with OK.
case_wizard_and_window() {
  make_package
  snapshot before
  "$run" "$work/Setup.exe" >/dev/null 2>&1 &
  local pid=$!
  background+=("$pid")
  drive window " $title 3.1" click 1034 click 1034 click 1035 wait-text 1028 "Installation completed" click 1037 \
    >/dev/null || fail "the wizard did not install"
  wait "$pid" || fail "the wizard's exit code"
  installed_everything
  [ "$(reg_value "HKCU\\SOFTWARE\\Ombrix\\$guid" InstallDir)" != "<missing>" ] || fail "the wizard's choices are not remembered"
  local command program_path
  command="$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$guid" UninstallString)"
  program_path="${command%\"}"
  program_path="${program_path#\"}"
  "$run" "$program_path" >/dev/null 2>&1 &
  pid=$!
  background+=("$pid")
  drive window " uninstall Program" click 720 wait-text 717 "Uninstalling completed." click 722 gone >/dev/null ||
    fail "the uninstaller's window did not remove the installation"
  wait "$pid" || fail "the uninstaller's exit code"
  uninstalled
  snapshot after
  same_as_before
}

for name in "$@"; do
  "case_$name"
  echo "round trip case $name: ok"
done
