#!/bin/bash
# Taking an installation back out: packages made by ombrix-pack that carry
# "Uninstall.exe" and the builder's half of "uninstall.dat", installed
# silently by the stub, then removed by the installed uninstaller, with
# "/Q" and through its window (driven by the test driver by the ids of
# src/uninstaller/uninstall_window.h). What the installation made must be
# gone, what the user made must stay (unless "DelAll"), and nothing outside
# the installation may be touched.
# Each case is one function below; CTest runs each as a test of its own.
# windows: window_ok_and_cancel delete_all running_program tampered_record login_offer
# usage: uninstall_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
#
# For other scripts: finish_package NAME TITLE VERSION [MUTEX [NODELALL]]
# puts the uninstaller and the builder's half of the record into a package
# that make_installer made (and whose program files may have grown since);
# uninstall FOLDER ARGUMENTS... runs an installed uninstaller and waits
# until its copy has removed it.
set -euo pipefail
program=uninstviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2

uninstaller="$win/Uninstall.exe"
register_probe="$win/tests/register_probe.dll"
# Gadget ids of the uninstaller's window.
HeaderTitle=711 ProgramName=714 Version=715 DeleteAllBox=716 Result=717 ProblemList=718
OkButton=720 CancelButton=721 ReadyButton=722
caption=" uninstall Program"

# Each case its own GUID and names, so that cases side by side never share
# registry keys or shortcuts.
case_name="${1:-any}"
guid="{0E2E0000-0000-4000-8000-$(printf '%012d' "$(echo "uninstall $case_name" | cksum | cut -d' ' -f1)" | cut -c1-12)}"
title="Uninstall $case_name"
link="E2E Uninstall $case_name"
entry_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid"
memory_key="HKCU\\SOFTWARE\\Ombrix\\$guid"
user_folders

cleanup_uninstall() {
  "$run" reg delete "$entry_key" /f >/dev/null 2>&1 || true
  "$run" reg delete "$memory_key" /f >/dev/null 2>&1 || true
  rm -rf "$(unix_of "$programs$link")" "$(unix_of "$desktop")/$link"*.lnk "$(unix_of "$startup")/$link"*.lnk
}
# The tasks' shortcuts, registry key and file extensions (case 6).
tag="E2E Uninstall Task $case_name"
key="Software\\Ombrix E2E Uninstall\\$case_name"
one="u1$(echo "$case_name" | cksum | cut -c1-5)"
two="u2$(echo "$case_name" | cksum | cut -c1-5)"
three="u3$(echo "$case_name" | cksum | cut -c1-5)"
cleanup_tasks() {
  local extension
  "$run" reg delete "HKCU\\$key" /f >/dev/null 2>&1 || true
  for extension in "$one" "$two" "$three"; do
    "$run" reg delete "HKCR\\.$extension" /f >/dev/null 2>&1 || true
    "$run" reg delete "HKCR\\${extension}_auto_file" /f >/dev/null 2>&1 || true
    "$run" reg delete "HKLM\\Software\\Classes\\.$extension" /f >/dev/null 2>&1 || true
    "$run" reg delete "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.$extension" /f >/dev/null 2>&1 || true
  done
  "$run" reg delete "HKCR\\Applications\\$program" /f >/dev/null 2>&1 || true
  "$run" reg delete "HKCR\\Applications\\runme.exe" /f >/dev/null 2>&1 || true
  "$run" reg delete "HKLM\\Software\\Classes\\$program" /f >/dev/null 2>&1 || true
  rm -f "$(unix_of "$desktop")/$tag"*.lnk "$(unix_of "$startup")/$tag"*.lnk
}
trap 'cleanup_uninstall; cleanup' EXIT
cleanup_uninstall

# builder_half FOLDER NAME VERSION [MUTEX [NODELALL]]: the builder's half of
# "uninstall.dat" for the program files in FOLDER: three comment lines,
# [Settings], every file but the uninstaller's own two, every folder with
# deeper ones before their parents.
builder_half() {
  local folder="$1" n=0 item
  printf '; Ombrix builder 1.0\r\n; The uninstall record of %s\r\n; Written when the package was built\r\n' "$2"
  printf '[Settings]\r\nProgName = %s\r\nVersion = %s\r\nNoDelAll = %s\r\nMutexString = %s\r\nScript = 0\r\n' \
    "$2" "$3" "${5:-0}" "${4:-}"
  printf '[Files]\r\n'
  while IFS= read -r item; do
    n=$((n + 1))
    printf 'F%04d = %s\r\n' "$n" "${item//\//\\}"
  done < <(cd "$folder" && find . -type f ! -iname uninstall.exe ! -iname uninstall.dat | sed 's|^\./||' | LC_ALL=C sort)
  printf '[Dirs]\r\n'
  n=0
  while IFS= read -r item; do
    n=$((n + 1))
    printf 'D%04d = %s\\\r\n' "$n" "${item//\//\\}"
  done < <(cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | awk -F/ '{print NF "\t" $0}' |
    LC_ALL=C sort -t$'\t' -k1,1nr -k2 | cut -f2)
}
finish_package() {
  local name="$1" files="$work/$1/program"
  cp "$uninstaller" "$files/Uninstall.exe"
  builder_half "$files" "$2" "$3" "${4:-}" "${5:-}" >"$files/uninstall.dat"
  "$pack" create "$work/$name/setup/setup.pck" "$files" >/dev/null
  "$pack" create "$work/$name.exe" "$work/$name/setup" --stub "$stub" >/dev/null
}

# A package with a folder of program files, the desktop icon, the
# start-menu folder with every kind of link, a GUID and the uninstaller.
package_ini() {  # package_ini [MUTEX]
  printf '[Info]\nTitel=%s\nVersion=3.1\nGUID=%s\n\n[Settings]\nProgExe=%s\nDefaultDir=%s\n\n[StartMenue]\nDefaultDir=%s\nProgLink=%s\nHelp=docs\\manual.txt\nURL=https://uninstall.example/\nExe=bin\\tool.exe\nUnistall=1\n\n[Task]\nDesktop=1\nStartMenu=1\nMutexString=%s\n' \
    "$title" "$guid" "$program" "$(winpath "$installed")" "$link" "$link" "${1:-}"
}
make_package() {  # make_package NAME [MUTEX [NODELALL]]
  make_installer "$1" "$(package_ini "${2:-}")"
  local files="$work/$1/program"
  mkdir -p "$files/docs" "$files/bin/plugins"
  printf 'manual' >"$files/docs/manual.txt"
  cp "$probe" "$files/bin/tool.exe"
  printf 'plugin' >"$files/bin/plugins/one.dat"
  finish_package "$1" "$title" 3.1 "${2:-}" "${3:-}"
}

# uninstall FOLDER ARGUMENTS...: runs FOLDER's uninstaller (exit code 0, or
# $expect) and, unless $expect is 2, waits until the copy that finishes the
# removal has ended.
uninstall() {
  local folder="$1" status=0
  shift
  timeout "$limit" "$run" "$folder/Uninstall.exe" "$@" || status=$?
  [ "$status" -ne 124 ] || fail "Uninstall.exe $*: still running after $limit seconds"
  [ "$status" -eq "${expect:-0}" ] || fail "Uninstall.exe $*: exit code $status"
  [ "${expect:-0}" = 2 ] || finished "$folder"
}
# finished FOLDER: waits until FOLDER's uninstaller and the copy that
# removes it are gone (the copy is named in the log, when there is one).
finished() {
  local copy=""
  [ ! -f "$work/uninstall.log" ] ||
    copy="$(tr -d '\r' <"$work/uninstall.log" | sed -n 's/^the uninstaller is removed after its end: .* by //p')"
  for _ in $(seq 1 300); do
    if [ ! -e "$1/Uninstall.exe" ] && { [ -z "$copy" ] || [ ! -e "$(unix_of "$copy")" ]; }; then return; fi
    sleep 0.1
  done
  fail "the uninstaller is still there: $(ls "$1" 2>&1) ${copy:+(copy $copy)}"
}
removal_log() { tr -d '\r' <"$work/uninstall.log"; }
logged_line() { removal_log | grep -qxF -- "$1" || fail "the removal log lacks: $1
$(removal_log)"; }

# What an installation of make_package leaves, and that it is all there.
menu_folder() { unix_of "$programs$link"; }
check_installed() {
  local name
  [ -f "$installed/$program" ] && [ -f "$installed/bin/plugins/one.dat" ] || fail "not installed"
  [ -f "$installed/Uninstall.exe" ] && [ -f "$installed/uninstall.dat" ] || fail "no uninstaller"
  [ -f "$(unix_of "$desktop$link.lnk")" ] || fail "no desktop icon"
  for name in "$link" tool Help Homepage Uninstall; do
    [ -f "$(menu_folder)/$name.lnk" ] || fail "no start-menu link $name"
  done
  [ "$(reg_value "$entry_key" UninstallString)" = "\"$(winpath "$installed")\\uninstall.exe\"" ] || fail "no entry"
}
check_removed() {
  [ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
  [ ! -e "$(unix_of "$desktop$link.lnk")" ] || fail "the desktop icon is left"
  [ ! -e "$(menu_folder)" ] || fail "the start-menu folder is left: $(ls "$(menu_folder)")"
  [ "$(reg_value "$entry_key" UninstallString)" = "<missing>" ] || fail "the uninstall entry is left"
  [ "$(reg_value "$memory_key" InstallDir)" = "<missing>" ] || fail "the memory of the choices is left"
}

# start_window ARGUMENTS...: starts the installed uninstaller without "/Q"
# and waits for its window.
window_pid=
start_window() {
  "$run" "$installed/Uninstall.exe" "$@" >/dev/null 2>&1 &
  window_pid=$!
  background+=("$window_pid")
  drive window "$caption" >/dev/null || fail "no uninstaller window"
}
ended_with() {  # ended_with CODE: the windowed uninstaller ended with that exit code
  local status=0
  wait "$window_pid" || status=$?
  [ "$status" -eq "$1" ] || fail "exit code $status, not $1"
}

# 1. "/Q" after a quiet installation: the files and folders, the links and
# the start-menu folder, the entry, the memory of the choices, the record,
# the uninstaller and the folder go; exit code 0; the log tells each step.
case_quiet_everything() {
  make_package quiet
  install quiet /Q
  check_installed
  # A wizard installation would have remembered the user's choices.
  "$run" reg add "$memory_key" /v InstallDir /d "$(winpath "$installed")\\" /f >/dev/null 2>&1
  uninstall "$installed" /Q "/L:$(winpath "$work/uninstall.log")"
  check_removed
  local folder="$(winpath "$installed")\\" line
  for line in "removed: ${folder}bin\\plugins\\one.dat" "removed: folder ${folder}bin\\plugins\\" \
    "removed: $desktop$link.lnk" "removed: $programs$link\\Uninstall.lnk" "removed: folder $programs$link\\" \
    "removed: registry key $entry_key" "removed: registry key $memory_key" "removed: ${folder}uninstall.dat" \
    "result: removal complete (exit code 0)" "removed: ${folder}Uninstall.exe" "removed: folder $folder"; do
    logged_line "$line"
  done

  # Without its record, or with one of another folder, nothing is removed.
  mkdir -p "$work/bare" "$work/moved"
  cp "$uninstaller" "$work/bare/Uninstall.exe"
  expect=2 uninstall "$work/bare" /Q "/L:$(winpath "$work/uninstall.log")"
  logged_line "nothing removed: no readable record $(winpath "$work/bare")\\uninstall.dat"
  cp "$uninstaller" "$work/moved/Uninstall.exe"
  printf '[Settings]\r\nProgDir = %s\\\r\n' "$(winpath "$work/bare")" >"$work/moved/uninstall.dat"
  expect=2 uninstall "$work/moved" /Q "/L:$(winpath "$work/uninstall.log")"
  logged_line "nothing removed: the record names another folder than $(winpath "$work/moved")\\"
  [ -f "$work/moved/uninstall.dat" ] && [ -f "$work/bare/Uninstall.exe" ] || fail "removed without a record of its own"
}

# 2. The window: it shows the record's texts; Cancel removes nothing (exit
# code 2); OK removes everything, tells "Status" and ends with "Ready".
case_window_ok_and_cancel() {
  make_package window
  install window /Q
  start_window
  local texts
  texts="$(drive window "$caption" text $HeaderTitle text $ProgramName text $Version visible $DeleteAllBox)"
  [ "$texts" = $'Remove the following Program from your computer:\n'"$title"$'\nVersion 3.1\n1' ] ||
    fail "the window's texts: $texts"
  drive window "$caption" click $CancelButton gone >/dev/null || fail "Cancel did not close the window"
  ended_with 2
  check_installed

  start_window "/L:$(winpath "$work/uninstall.log")"
  drive window "$caption" click $OkButton wait-text $Result "Uninstalling completed." >/dev/null ||
    fail "no result after OK"
  [ "$(drive window "$caption" visible $ProblemList visible $OkButton visible $ReadyButton)" = $'0\n0\n1' ] ||
    fail "the buttons after the removal"
  drive window "$caption" click $ReadyButton gone >/dev/null || fail "Ready did not close the window"
  ended_with 0
  finished "$installed"
  check_removed
}

# 3. Files the user made in the folder stay, and so does the folder, unless
# the user chose "DelAll"; a package with "NoDelAll" does not offer it.
case_delete_all() {
  make_package keep
  install keep /Q
  printf 'mine' >"$installed/notes.txt"
  printf 'mine' >"$installed/bin/plugins/mine.dat"
  uninstall "$installed" /Q
  [ "$(cd "$installed" && find . -type f | LC_ALL=C sort | tr '\n' ' ')" = "./bin/plugins/mine.dat ./notes.txt " ] ||
    fail "without DelAll: $(cd "$installed" && find . | tr '\n' ' ')"

  install keep /Q
  start_window
  drive window "$caption" click $DeleteAllBox click $OkButton wait-text $Result "Uninstalling completed." \
    click $ReadyButton >/dev/null || fail "DelAll did not complete"
  ended_with 0
  finished "$installed"
  check_removed

  make_package forbidden "" 1
  install forbidden /Q
  start_window
  [ "$(drive window "$caption" visible $DeleteAllBox)" = 0 ] || fail "DelAll offered despite NoDelAll"
  drive window "$caption" click $CancelButton >/dev/null
  ended_with 2
}

# 4. The program holding its mutex: "/Q" removes nothing (exit code 2); the
# window shows the record's "Mutex" text and waits; Cancel there removes
# nothing; once the program has ended OK goes on.
case_running_program() {
  local mutex="OmbrixE2EUninstall"
  make_package running "$mutex"
  install running /Q
  rm -f "$release"
  OMBRIX_PROBE_LOG="$(winpath "$work/running.log")" "$run" "$probe" --hold-mutex "$mutex" --wait-for "$(winpath "$release")" &
  background+=($!)
  for _ in $(seq 1 300); do [ -s "$work/running.log" ] && break; sleep 0.1; done
  expect=2 uninstall "$installed" /Q "/L:$(winpath "$work/uninstall.log")"
  logged_line "nothing removed: the program is running (mutex $mutex)"
  check_installed

  start_window
  local text
  text="$(drive window "$caption" click $OkButton window "uninstall Program" text 65535 click 2 gone)" ||
    fail "no warning about the running program"
  [ "$text" = $'Close Program \''"$title"$'\' first!\nThen press OK!' ] || fail "the warning: $text"
  ended_with 2
  check_installed

  start_window
  drive window "$caption" click $OkButton window "uninstall Program" text 65535 >/dev/null || fail "no second warning"
  touch "$release"
  sleep 1
  drive window "uninstall Program" click 1 gone window "$caption" wait-text $Result "Uninstalling completed." \
    click $ReadyButton >/dev/null || fail "OK after the program ended did not remove"
  ended_with 0
  finished "$installed"
  check_removed
}

# 5. A tampered record: entries that would leave the installation are
# skipped and reported (in the log with "/Q", in the window's list), never
# deleted; the rest goes, with exit code 1.
case_tampered_record() {
  local deep="$work/deep/er"
  mkdir -p "$work/deep/windows"
  printf 'keep me' >"$work/deep/windows/win.ini"
  local windows_ini="$(unix_of "$(windows_folder '%SystemRoot%')")/win.ini"
  [ -f "$windows_ini" ] || printf '; e2e' >"$windows_ini"
  local before="$(cksum <"$windows_ini")"
  make_package tampered
  local how
  for how in quiet window; do
    install tampered /Q "/P:$(winpath "$deep/app")"
    installed="$deep/app"
    # "..\..\windows\win.ini" names $work/deep/windows/win.ini from here.
    sed -i 's/^\[Dirs\]\r$/F0099 = ..\\..\\windows\\win.ini\r\nF0098 = C:\\windows\\win.ini\r\n[Dirs]\r\nD0099 = ..\\..\\\r/' \
      "$installed/uninstall.dat"
    grep -q 'F0099 = ..\\..\\windows\\win.ini' "$installed/uninstall.dat" || fail "the record was not tampered with"
    if [ "$how" = quiet ]; then
      expect=1 uninstall "$installed" /Q "/L:$(winpath "$work/uninstall.log")"
      logged_line 'skipped (outside the installation): [Files] ..\..\windows\win.ini'
      logged_line 'skipped (outside the installation): [Files] C:\windows\win.ini'
      logged_line 'skipped (outside the installation): [Dirs] ..\..\'
      logged_line "result: removal incomplete (exit code 1)"
    else
      start_window
      drive window "$caption" click $OkButton wait-text $Result "Uninstalling Program Not possible." >/dev/null ||
        fail "no error in the window"
      local items="$(drive window "$caption" items $ProblemList)"
      [ "$items" = $'..\\..\\windows\\win.ini\nC:\\windows\\win.ini\n..\\..\\' ] || fail "the window's list: $items"
      drive window "$caption" click $ReadyButton >/dev/null
      ended_with 1
      finished "$installed"
    fi
    check_removed
    [ "$(cat "$work/deep/windows/win.ini")" = "keep me" ] || fail "a file outside the installation was deleted"
    [ "$(cksum <"$windows_ini")" = "$before" ] || fail "the Windows folder's win.ini was touched"
    [ -d "$work/deep/er" ] || fail "a folder outside the installation was removed"
  done
}

# 6. The undo lines of every kind: shortcuts of kinds 0 to 4 (one in a
# subfolder of the start-menu folder), a copied file in a folder of its
# own, a registry value with its keys, a DLL unregistered by regsvr32 /u (which the
# probe DLL logs), a program the installation ran (nothing to undo), and
# associations in both layouts, of which only those still naming the
# program go.
case_every_undo_kind() {
  trap 'cleanup_tasks; cleanup_uninstall; cleanup' EXIT
  cleanup_tasks
  local ini tasks="Number=11
Task1=0|$tag Desktop|$program
Task2=1|Extras\\Readme|docs\\manual.txt
Task3=2|$tag Web|https://uninstall.example/
Task4=3|Forum|https://uninstall.example/forum
Task5=4|$tag Agent|$program
Task6=5|copied.ini|default.ini|%InstallDir%conf\\
Task7=6|2147483649|$key|Folder|%InstallDir%
Task8=9|%ProgDir%bin dir\\|register_probe.dll|1
Task9=9|%ProgDir%|runme.exe|0
Task10=10|$program|$one|E2E One|0|$program
Task11=10|runme.exe|$two|E2E Two|0|"
  ini="$(package_ini)"$'\n\n[UserTask]\n'"$tasks"
  make_installer tasks "$ini" "+default.ini=[Viewer]"$'\r\n'"Colour=blue"$'\r\n'
  local files="$work/tasks/program"
  mkdir -p "$files/docs" "$files/bin dir" "$files/bin"
  printf 'manual' >"$files/docs/manual.txt"
  cp "$probe" "$files/bin/tool.exe"
  cp "$register_probe" "$files/bin dir/register_probe.dll"
  cp "$probe" "$files/runme.exe"
  finish_package tasks "$title" 3.1
  install tasks /Q
  local folder="$(winpath "$installed")\\" menu="$programs$link\\" made gone
  # What the tasks made.
  for made in "$desktop$tag Desktop.lnk" "${menu}Extras\\Readme.lnk" "$desktop$tag Web.lnk" "${menu}Forum.lnk" \
    "$startup$tag Agent.lnk" "${folder}conf\\copied.ini"; do
    [ -f "$(unix_of "$made")" ] || fail "the task did not make $made"
  done
  [ "$(reg_value "HKCU\\$key" Folder)" = "$folder" ] || fail "the registry task"
  [ "$(reg_value "HKCR\\.$one" '')" != "<missing>" ] || fail "no association for .$one"
  grep -q "^register_probe.dll|DllRegisterServer|" <(logged) || fail "the DLL was not registered"
  # Another program has taken .$two over since: its command names a program
  # elsewhere. And the record of a system that wrote the second layout.
  "$run" reg add "HKCR\\Applications\\runme.exe\\shell\\open\\command" /ve /d '"C:\Elsewhere\runme.exe" "%1"' /f >/dev/null 2>&1
  "$run" reg add "HKLM\\Software\\Classes\\.$three" /ve /d "$program" /f >/dev/null 2>&1
  "$run" reg add "HKLM\\Software\\Classes\\$program\\shell\\open\\command" /ve /d "\"$folder$program\" \"%1\"" /f >/dev/null 2>&1
  sed -i "s/^Number = 11\r\$/Number = 12\r/; s/^\\(Task11 = .*\\)\$/\\1\\nTask12 = 10|$three|$program\r/" "$installed/uninstall.dat"
  grep -q "^Task12 = 10|$three|" "$installed/uninstall.dat" || fail "the second layout's line was not added"

  : >"$log"
  uninstall "$installed" /Q "/L:$(winpath "$work/uninstall.log")"
  check_removed
  for made in "$desktop$tag Desktop.lnk" "$desktop$tag Web.lnk" "$startup$tag Agent.lnk"; do
    [ ! -e "$(unix_of "$made")" ] || fail "left behind: $made"
  done
  # The value goes, and its key and the vendor's while empty.
  [ "$(reg_value "HKCU\\$key" Folder)" = "<missing>" ] || fail "the registry value is left"
  ! "$run" reg query "HKCU\\${key%\\*}" >/dev/null 2>&1 || fail "the task's empty keys are left"
  grep -qxF "register_probe.dll|DllUnregisterServer|${folder}bin dir\\register_probe.dll" <(logged) ||
    fail "the DLL was not unregistered: $(logged)"
  [ "$(logged | grep -c DllUnregisterServer)" = 1 ] || fail "regsvr32 ran for more than the DLL"
  # The first layout of .$one and the second of .$three are gone ...
  for gone in "HKCR\\.$one" "HKCR\\${one}_auto_file" "HKCR\\Applications\\$program\\shell\\open\\command" \
    "HKLM\\Software\\Classes\\.$three" "HKLM\\Software\\Classes\\$program\\shell\\open\\command"; do
    [ "$(reg_value "$gone" '')" = "<missing>" ] || fail "left behind: $gone"
  done
  [ "$(reg_value "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.$one" Application)" = "<missing>" ] ||
    fail "the Explorer choice of .$one is left"
  # ... .$two, taken over, stays as it is.
  [ "$(reg_value "HKCR\\.$two" '')" = "${two}_auto_file" ] || fail "the association of .$two was removed"
  [ "$(reg_value "HKCR\\Applications\\runme.exe\\shell\\open\\command" '')" = '"C:\Elsewhere\runme.exe" "%1"' ] ||
    fail "another program's command was removed"
  logged_line "kept (names another program): registry key HKCR\\Applications\\runme.exe"
}

# 7. An installation that needed an administrator's log-on ("LoginAdmin" =
# 1) offers the log-on to a user who is none, after OK, in the record's
# words; closing it goes on without. Wine's users are all administrators:
# the tests' build of the uninstaller plays one who is not.
case_login_offer() {
  make_package login
  install login /Q
  cp "$win/tests/Uninstall_as_user.exe" "$installed/Uninstall.exe"
  sed -i 's/^LoginAdmin = 0\r$/LoginAdmin = 1\r/; s/^Logon = .*$/Logon = Als Verwalter anmelden\r/; s/^User = .*$/User = Benutzer:\r/' \
    "$installed/uninstall.dat"
  grep -q $'^LoginAdmin = 1\r$' "$installed/uninstall.dat" || fail "no LoginAdmin in the record: $(cat "$installed/uninstall.dat")"
  start_window "/L:$(winpath "$work/uninstall.log")"
  drive window "$caption" click $OkButton >/dev/null || fail "OK"
  local texts
  texts="$(drive window " Als Verwalter anmelden" text 201 close gone)" || fail "no log-in offer"
  [ "$texts" = "Benutzer:" ] || fail "the log-in's texts: $texts"
  drive window "$caption" wait-text $Result "Uninstalling completed." click $ReadyButton gone >/dev/null ||
    fail "no removal after the log-in was closed"
  ended_with 0
  finished "$installed"
  logged_line "administrator log-on: not done"
  check_removed
}

for name in "$@"; do
  "case_$name"
  echo "uninstall case $name: ok"
done
