#!/bin/bash
# Installers made by `ombrix-pack build` from the example package
# (examples/sample with the Windows build's Viewer.exe), run as a user runs
# them: a silent installation puts the program files, the uninstaller and
# the builder's half of "uninstall.dat" in place, and the uninstaller takes
# them out again; and the Windows build of ombrix-pack makes the very same
# bytes as the host's.
# The real uninstaller is packed when the Windows build has one
# (Uninstall.exe); until then the test probe stands in for it, and nothing
# is uninstalled.
# Each case is one function below; CTest runs each as a test of its own.
# usage: build_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
set -euo pipefail
program=buildviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2

top="$(cd "$(dirname "$0")/../.." && pwd)"
guid='{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}'  # the sample's
uninstaller="$win/Uninstall.exe"
if [ ! -f "$uninstaller" ]; then
  echo "build test: no $uninstaller yet: the test probe stands in for the uninstaller" >&2
  uninstaller="$probe"
fi
user_folders

# What the sample's installation writes besides its folder.
cleanup_sample() {
  "$run" reg delete "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid" /f >/dev/null 2>&1 || true
  "$run" reg delete 'HKCU\Software\Ombrix Samples' /f >/dev/null 2>&1 || true
  for key in 'HKCR\.sview' 'HKCR\sview_auto_file' 'HKCR\Applications\Viewer.exe' 'HKCR\Viewer.exe' \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.sview'; do
    "$run" reg delete "$key" /f >/dev/null 2>&1 || true
  done
  rm -rf "$(unix_of "$programs")/Sample Viewer" "$(unix_of "$desktop")/Sample Viewer.lnk"
}
trap 'cleanup_sample; cleanup' EXIT
cleanup_sample

# The example package as sample-installer.sh makes it, with a mutex of its
# own: the running-program check then never looks for "Viewer.exe" among
# the processes of tests side by side.
make_package() {
  cp -pr "$top/examples/sample" "$work/package"
  cp -p "$win/Viewer.exe" "$work/package/program/"
  sed -i 's/^\[Task\]\r\?$/&\nMutexString=Ombrix build test/' "$work/package/setup.ini"
  grep -q '^MutexString=' "$work/package/setup.ini" || fail "no mutex in the package"
}
build_sample() {  # build_sample OUT
  "$pack" build "$work/package" "$1" --stub "$stub" --uninstaller "$uninstaller" >/dev/null 2>"$work/build.err" ||
    fail "the example package does not build: $(cat "$work/build.err")"
}

# 1. The example package installs silently: its program files, the
# uninstaller as given, and "uninstall.dat" whose builder's half the
# installation kept.
case_sample_quiet() {
  make_package
  build_sample "$work/Setup.exe"
  "$pack" extract "$work/Setup.exe" "$work/setup" >/dev/null
  "$pack" extract "$work/setup/setup.pck" "$work/packed" >/dev/null
  install Setup /Q "/P:$(winpath "$installed")" "/L:$(winpath "$work/install.log")"
  tr -d '\r' <"$work/install.log" | grep -qx 'result: installation complete (exit code 0)' || fail "the install log: $(cat "$work/install.log")"
  diff -r -x uninstall.dat -x viewer.ini -x Uninstall.exe "$work/package/program" "$installed" >/dev/null ||
    fail "the program files differ: $(diff -r -x uninstall.dat "$work/package/program" "$installed" | head -5)"
  cmp -s "$uninstaller" "$installed/Uninstall.exe" || fail "Uninstall.exe is not the uninstaller packed"
  # The record: the builder's head, settings, files and folders as built,
  # the installation's keys added.
  local record="$installed/uninstall.dat" built="$work/packed/uninstall.dat"
  [ "$(head -n 9 "$record")" = "$(head -n 9 "$built")" ] || fail "the record's head: $(head -n 9 "$record")"
  [ "$(sed -n '/^\[Files\]/,/^\[Language\]/p' "$record" | head -n -1)" = "$(sed -n '/^\[Files\]/,$p' "$built")" ] ||
    fail "the record's files and folders: $(sed -n '/^\[Files\]/,/^\[Language\]/p' "$record")"
  grep -qxF $'F0004 = Viewer.exe\r' "$built" && grep -qxF $'D0002 = docs\\\r' "$built" || fail "the built record: $(cat "$built")"
  grep -qxF "ProgDir = $(winpath "$installed")\\"$'\r' "$record" || fail "the installation's keys"
  # The uninstall entry names the uninstaller that the package brought.
  local command
  command="$("$run" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid" /v UninstallString 2>/dev/null |
    tr -d '\r' | grep REG_SZ | sed 's/.*REG_SZ *//')"
  local expected="\"$(winpath "$installed")\\Uninstall.exe\""
  [ "${command,,}" = "${expected,,}" ] || fail "the entry's uninstaller: $command"

  # The real uninstaller takes the installation out again by the record
  # the builder began; it removes its own file and the folder after it ends.
  [ "$uninstaller" = "$win/Uninstall.exe" ] || return 0
  local status=0
  timeout "$limit" "$run" "$installed/Uninstall.exe" /Q || status=$?
  [ "$status" = 0 ] || fail "Uninstall.exe /Q: exit code $status"
  [ ! -e "$installed/Viewer.exe" ] && [ ! -e "$installed/docs" ] || fail "the program files are still there: $(ls "$installed")"
  for _ in $(seq 1 50); do [ -e "$installed" ] || break; sleep 0.2; done
  [ ! -e "$installed" ] || fail "the installation folder is still there: $(ls -A "$installed")"
}

# 2. The Windows build of ombrix-pack makes the same installer, byte for
# byte: names, times and order do not depend on the system.
case_windows_builder() {
  make_package
  build_sample "$work/host.exe"
  (cd "$work" && "$run" "$win/tools/ombrix-pack.exe" build package windows.exe --stub "$(winpath "$stub")" \
    --uninstaller "$(winpath "$uninstaller")" >/dev/null 2>"$work/windows.err") || fail "ombrix-pack.exe: $(cat "$work/windows.err")"
  cmp -s "$work/host.exe" "$work/windows.exe" || fail "the Windows build's installer differs from the host's"
  # The same warnings, in the system's spelling of paths.
  [ "$(tr -d '\r' <"$work/windows.err" | tr '\\' '/')" = "$(sed 's|^.*/package/|package/|' "$work/build.err")" ] ||
    fail "the warnings differ: $(cat "$work/windows.err")"
}

for name in "$@"; do
  "case_$name"
  echo "build case $name: ok"
done
