#!/bin/bash
# The package's own tasks ([UserTask]) as an installation carries them out:
# shortcuts of every kind read back through IShellLinkA, file copies,
# registry and INI values, a DLL registered by regsvr32 and a program run,
# a file association, and the undo lines in "uninstall.dat".
# Each case is one function below; CTest runs each as a test of its own.
# windows: association_question copy_questions
# usage: task_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER CASE...   (in a display and Wine session)
set -euo pipefail
program=taskviewer.exe
. "$(dirname "$0")/installers.sh" "$@"
shift 2

register_probe="$win/tests/register_probe.dll"
versions="$win/tests/version_dlls"
case_name="${1:-any}"
tag="E2E Task $case_name"
key="Software\\Ombrix E2E Tasks\\$case_name"
extension="e2e$(echo "$case_name" | cksum | cut -c1-6)"
user_folders
system_folder="$(windows_folder '%SystemRoot%')\\system32\\"

cleanup_tasks() {
  "$run" reg delete "HKCU\\$key" /f >/dev/null 2>&1 || true
  "$run" reg delete "HKCR\\.$extension" /f >/dev/null 2>&1 || true
  "$run" reg delete "HKCR\\${extension}file" /f >/dev/null 2>&1 || true
  "$run" reg delete "HKCR\\${extension}_auto_file" /f >/dev/null 2>&1 || true
  rm -f "$(unix_of "$desktop")/$tag"*.lnk "$(unix_of "$startup")/$tag"*.lnk
  # A 32-bit program's system folder is syswow64 under 64-bit Wine.
  rm -rf "$(unix_of "$programs")/$tag" "$drive_c/windows/syswow64/task_probe_$case_name.dll" \
    "$drive_c/windows/system32/task_probe_$case_name.dll"
}
trap 'cleanup_tasks; cleanup' EXIT
cleanup_tasks

# make_task_installer NAME TASKS [EXTRA SETUP FILES...]: a package whose
# program files hold a readme, a settings file that starts with a group, a
# DLL to register (in a folder with a blank) and a program to run; its
# setup files a default INI and a DLL for the system folder. TASKS are the
# [UserTask] lines.
make_task_installer() {
  local name="$1" tasks="$2"
  shift 2
  local ini
  ini="$(printf '[Info]\nTitel=Task Viewer\nVersion=1.0\nGUID=\n\n[Settings]\nProgExe=%s\nDefaultDir=%s\n\n[StartMenue]\nDefaultDir=%s\nProgLink=%s\n\n[Task]\nDesktop=0\nStartMenu=1\n\n[UserTask]\n%s\n' \
    "$program" "$(winpath "$installed")" "$tag" "$tag" "$tasks")"
  make_installer "$name" "$ini" "+default.ini=[Viewer]"$'\r\n'"Colour=blue"$'\r\n' \
    "<task_probe_$case_name.dll=$register_probe" "$@"
  local files="$work/$name/program"
  mkdir -p "$files/docs" "$files/bin dir"
  printf 'read me' >"$files/docs/readme.txt"
  printf '[General]\r\nOld=1\r\n[Other]\r\nKept=1\r\n' >"$files/settings.ini"
  cp "$register_probe" "$files/bin dir/register_probe.dll"
  cp "$probe" "$files/runme.exe"
  "$pack" create "$work/$name/setup/setup.pck" "$files" >/dev/null
  "$pack" create "$work/$name.exe" "$work/$name/setup" --stub "$stub" >/dev/null
}

# 1. Every kind in a silent installation, task 15 missing: what each wrote,
# and the undo lines in order.
case_every_kind() {
  local tasks
  tasks="Number=17
Task1=0|$tag Desktop|$program|0||-desk
Task2=1|Extras\\Readme|docs\\readme.txt
Task3=2|$tag Web|https://tasks.example/
Task4=3|Forum|https://tasks.example/forum|0|%System%shell32.dll
Task5=4|$tag Agent.lnk|$program|255|$program| -tray
Task6=5|copied.ini|default.ini|%InstallDir%conf\\
Task7=6|2147483649|$key|Folder|%InstallDir%data
Task8=8|conf\\viewer.ini|Paths|Menu|%StartMenuDir%
Task9=8|settings.ini||Language|%LanguageID%
Task10=9|%ProgDir%bin dir\\|register_probe.dll|1
Task11=9|%System%|task_probe_$case_name.dll|1
Task12=9|%ProgDir%|runme.exe|0
Task13=10|$program|$extension|E2E Task Document|0|$program
Task14=7|ignored
Task16=
Task17=6|-2147483647|$key|Second|x"
  make_task_installer every "$tasks"
  install every /Q "/L:$(winpath "$work/every.log")"
  local folder="$(winpath "$installed")\\" menu="$programs$tag\\"

  # Shortcuts.
  [ "$(link_field "$desktop$tag Desktop.lnk" target)" = "$folder$program" ] || fail "desktop task target"
  [ "$(link_field "$desktop$tag Desktop.lnk" arguments)" = "-desk" ] || fail "desktop task arguments"
  [ "$(link_field "$desktop$tag Desktop.lnk" workingFolder)" = "$folder" ] || fail "desktop task folder"
  [ "$(link_field "${menu}Extras\\Readme.lnk" target)" = "${folder}docs\\readme.txt" ] || fail "start-menu task in Extras"
  [ "$(link_field "$desktop$tag Web.lnk" iconFile)" = 'C:\WINDOWS\system32\url.dll' ] || fail "web task icon"
  [ "$(link_field "${menu}Forum.lnk" iconFile)" = "${system_folder}shell32.dll" ] || fail "start-menu web task icon: $(link_field "${menu}Forum.lnk" iconFile)"
  [ "$(link_field "$startup$tag Agent.lnk" arguments)" = " -tray" ] || fail "startup task arguments"
  [ ! -e "$(unix_of "$startup")/$tag Agent.lnk.lnk" ] || fail "a second .lnk ending"
  # A copied setup file, a registry value, INI values in a new file and in
  # a file that starts with a group (the key lands in that first group).
  cmp -s "$work/every/setup/default.ini" "$installed/conf/copied.ini" || fail "the copied setup file"
  [ "$(reg_value "HKCU\\$key" Folder)" = "${folder}data" ] || fail "registry task value"
  [ "$(reg_value "HKCU\\$key" Second)" = "x" ] || fail "registry task with a negative root"
  grep -qx "Menu = ${menu//\\/\\\\}"$'\r' "$installed/conf/viewer.ini" || fail "INI task: $(cat "$installed/conf/viewer.ini")"
  [ "$(head -n 1 "$installed/conf/viewer.ini" | tr -d '\r')" = "[Paths]" ] || fail "INI task group"
  [ "$(tr -d '\r' <"$installed/settings.ini")" = $'[General]\nOld = 1\nLanguage = 9\n[Other]\nKept = 1' ] ||
    fail "INI task in a file with groups: $(cat "$installed/settings.ini")"
  # regsvr32 with quoted paths, the system folder's copy, the program run
  # and waited for in the installation folder.
  grep -qxF "register_probe.dll|DllRegisterServer|${folder}bin dir\\register_probe.dll" <(logged) ||
    fail "the installed DLL was not registered: $(logged)"
  grep -qxF "task_probe_$case_name.dll|DllRegisterServer|${system_folder}task_probe_$case_name.dll" <(logged) ||
    fail "the DLL for the system folder was not registered"
  [ "$(field runme.exe 2)" = "${folder%\\}" ] || fail "runme.exe ran in $(field runme.exe 2)"
  # The association.
  [ "$(reg_value "HKCR\\.$extension" '')" != "<missing>" ] || fail "no association for .$extension"
  grep -q "^file type registered: .$extension" "$work/every.log" || fail "the log of the association"

  # The undo lines, in the order of the tasks, as the uninstaller reads them.
  local expected="[UserTask]
Number = 11
Task1 = 0|$desktop$tag Desktop.lnk
Task2 = 1|${menu}Extras\\Readme.lnk
Task3 = 2|$desktop$tag Web.lnk
Task4 = 3|${menu}Forum.lnk
Task5 = 4|$startup$tag Agent.lnk
Task6 = 5|${folder}conf\\copied.ini
Task7 = 6|2147483649|$key|Folder
Task8 = 9|$system_folder|${folder}bin dir\\register_probe.dll
Task9 = 9|$system_folder|${folder}runme.exe
Task10 = 10|$extension|$program
Task11 = 6|2147483649|$key|Second"
  local record
  record="$(tr -d '\r' <"$installed/uninstall.dat" | sed -n '/^\[UserTask\]/,$p')"
  [ "$record" = "$expected" ] || fail "the undo lines: $(diff <(echo "$expected") <(echo "$record"))"
}

# 2. Without a start menu, start-menu tasks are left out (they would land in
# the current folder), and %StartMenuDir% is empty.
case_no_start_menu() {
  make_task_installer nomenu "Number=3
Task1=1|Readme|docs\\readme.txt
Task2=3|Forum|https://tasks.example/forum
Task3=8|menu.ini|Paths|Menu|[%StartMenuDir%]"
  sed -i 's/^StartMenu=1/StartMenu=0/' "$work/nomenu/setup/setup.ini"
  "$pack" create "$work/nomenu.exe" "$work/nomenu/setup" --stub "$stub" >/dev/null
  mkdir -p "$work/current"
  (cd "$work/current" && install nomenu /Q)
  [ -z "$(ls -A "$work/current")" ] || fail "written into the current folder: $(ls -A "$work/current")"
  [ ! -e "$(unix_of "$programs")/$tag" ] || fail "a start-menu folder without a start menu"
  grep -qx 'Menu = \[\]'$'\r' "$installed/menu.ini" || fail "%StartMenuDir% without a start menu"
  grep -qx 'Number = 0'$'\r' "$installed/uninstall.dat" || fail "undo lines for tasks left out"
}

# 3. The association question in the wizard: No registers nothing and
# leaves no undo line; Yes registers. A silent installation does not ask.
case_association_question() {
  local caption=" Task Viewer 1.0"
  make_task_installer ask "Number=1
Task1=10|$program|$extension|E2E Asked|0||1"
  for answer in No Yes; do
    rm -rf "$installed"
    "$run" reg delete "HKCR\\.$extension" /f >/dev/null 2>&1 || true
    "$run" "$work/ask.exe" >/dev/null 2>&1 &
    local pid=$!
    background+=("$pid")
    drive window "$caption" click 1034 click 1034 click 1035 >/dev/null || fail "the wizard did not install"
    local question
    question="$(drive window "Associate File Extension" text 65535)" || fail "no association question"
    [ "$question" = "Associate File Extension '*.$extension' with the program? " ] || fail "question: $question"
    if [ "$answer" = No ]; then drive window "Associate File Extension" click 7 gone >/dev/null
    else drive window "Associate File Extension" click 6 gone >/dev/null; fi
    drive window "$caption" wait-text 1028 "Installation completed" click 1037 >/dev/null ||
      fail "the installation did not finish after $answer"
    wait "$pid" || fail "exit code of the wizard"
    if [ "$answer" = No ]; then
      [ "$(reg_value "HKCR\\.$extension" '')" = "<missing>" ] || fail "registered after No"
      grep -qx 'Number = 0'$'\r' "$installed/uninstall.dat" || fail "an undo line after No"
    else
      [ "$(reg_value "HKCR\\.$extension" '')" != "<missing>" ] || fail "not registered after Yes"
      grep -qx "Task1 = 10|$extension|$program"$'\r' "$installed/uninstall.dat" || fail "no undo line after Yes"
    fi
  done
  rm -rf "$installed"
  "$run" reg delete "HKCR\\.$extension" /f >/dev/null 2>&1 || true
  install ask /Q "/L:$(winpath "$work/ask.log")"
  [ "$(reg_value "HKCR\\.$extension" '')" != "<missing>" ] || fail "a silent installation did not register"
  grep -q "answered Yes (silent installation)" "$work/ask.log" || fail "the log of the silent answer"
}

# 4. Copies over present files in the wizard: the question shows both
# files' version, language and description (the creation time and "not
# available" for a file without a version resource); Yes replaces, No
# keeps. The undo lines are there either way.
copy_tasks="Number=2
Task1=5|lib.dll|lib.dll|%InstallDir%lib\\
Task2=5|notes.txt|notes.txt|%InstallDir%"
case_copy_questions() {
  local caption=" Task Viewer 1.0"
  make_task_installer copy "$copy_tasks" "<lib.dll=$versions/english_2_0.dll" "+notes.txt=new notes"
  mkdir -p "$installed/lib"
  cp "$versions/english_1_0.dll" "$installed/lib/lib.dll"
  printf 'old notes' >"$installed/notes.txt"
  "$run" "$work/copy.exe" >/dev/null 2>&1 &
  local pid=$!
  background+=("$pid")
  drive window "$caption" click 1034 click 1034 click 1035 >/dev/null || fail "the wizard did not install"
  local values
  values="$(drive window " Copy File  'lib.dll'" text 401 text 405 text 407 text 409 text 413 text 415)" ||
    fail "no question for lib.dll"
  [ "$values" = $'Current File Version\n1.0.0.0\nOmbrix test library\nNew File Version\n2.0.0.0\nOmbrix test library' ] ||
    fail "the question for lib.dll: $values"
  [ "$(drive window " Copy File  'lib.dll'" text 406)" != "--- not available ---" ] || fail "no language name"
  drive window " Copy File  'lib.dll'" click 416 gone >/dev/null || fail "Yes did not close the question"
  values="$(drive window " Copy File  'notes.txt'" text 405 text 406 text 407 text 413)" || fail "no question for notes.txt"
  [[ "$values" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ \ [0-9]{2}:[0-9]{2}$'\n--- not available ---\n--- not available ---\n'[0-9]{4}- ]] ||
    fail "the question for notes.txt: $values"
  drive window " Copy File  'notes.txt'" click 417 gone >/dev/null || fail "No did not close the question"
  drive window "$caption" wait-text 1028 "Installation completed" click 1037 >/dev/null || fail "the installation did not finish"
  wait "$pid" || fail "exit code of the wizard"
  cmp -s "$versions/english_2_0.dll" "$installed/lib/lib.dll" || fail "Yes did not replace lib.dll"
  [ "$(cat "$installed/notes.txt")" = "old notes" ] || fail "No replaced notes.txt"
  grep -qxF "Task2 = 5|$(winpath "$installed")\\notes.txt"$'\r' "$installed/uninstall.dat" || fail "no undo line for the kept file"
}

# 5. The same copies in a silent installation: no question; the versions
# decide (the new one when it is not lower, or when the installed file has
# none), and the log says why. Exit code 0 either way.
case_quiet_versions() {
  make_task_installer quiet "Number=4
Task1=5|newer.dll|v12.dll|%InstallDir%
Task2=5|older.dll|v11.dll|%InstallDir%
Task3=5|same.dll|v11.dll|%InstallDir%
Task4=5|notes.txt|notes.txt|%InstallDir%" \
    "<v12.dll=$versions/english_1_2.dll" "<v11.dll=$versions/english_1_1.dll" "+notes.txt=new notes"
  mkdir -p "$installed"
  cp "$versions/english_1_0.dll" "$installed/newer.dll"
  cp "$versions/english_2_0.dll" "$installed/older.dll"
  cp "$versions/english_1_1.dll" "$installed/same.dll"
  printf 'old notes' >"$installed/notes.txt"
  install quiet /Q "/L:$(winpath "$work/quiet.log")"
  cmp -s "$versions/english_1_2.dll" "$installed/newer.dll" || fail "a newer version was not installed"
  cmp -s "$versions/english_2_0.dll" "$installed/older.dll" || fail "a newer installed version was replaced"
  cmp -s "$versions/english_1_1.dll" "$installed/same.dll" || fail "the same version was not written"
  [ "$(cat "$installed/notes.txt")" = "new notes" ] || fail "a file without version was kept"
  grep -q "^file replaced: .*newer.dll" "$work/quiet.log" || fail "the log of the replaced file"
  grep -q "^file kept: .*older.dll" "$work/quiet.log" || fail "the log of the kept file"
}

for name in "$@"; do
  "case_$name"
  echo "task case $name: ok"
done
