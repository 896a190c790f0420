#!/bin/bash
# ombrix-pack build as a packager uses it: a sound package becomes an
# installer whose packs hold what they should (the builder's half of
# "uninstall.dat" byte for byte against a fixture); broken packages give
# their FILE:LINE message, exit code 1 and no output; warnings do not stop
# a build; the bytes never depend on the number of threads or the run; and
# a failed build leaves an existing output as it was.
# usage: ombrix_build_cli_test.sh OMBRIX_PACK
set -euo pipefail
pack="$(realpath "$1")"
work="$(mktemp -d /tmp/ombrix-build-XXXXXX)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"
fixtures="$(cd "$(dirname "$0")/../fixtures" && pwd)"
cd "$work"
expect_exit() {  # expect_exit CODE command...
  local want="$1"; shift
  set +e; "$@" >"$work/out.txt" 2>"$work/err.txt"; local got=$?; set -e
  [ "$got" = "$want" ] || fail "'$*' exited $got, expected $want: $(cat "$work/err.txt")"
}
printf 'MZ stand-in stub' >stub.exe
printf 'MZ stand-in uninstaller' >uninstall-in.exe
build() {  # build PACKAGE OUT [OPTIONS...]
  local package="$1" out="$2"; shift 2
  "$pack" build "$package" "$out" --stub stub.exe --uninstaller uninstall-in.exe "$@"
}

# A sound package: two languages, a licence and a picture, a script, a file
# that a task copies and one that it registers, and program files in
# nested folders (one empty, one name beyond ASCII), all of a fixed time.
mkdir -p good/program/bin good/program/docs/sub/deeper good/program/empty
printf '%s\n' '[Info]' 'Titel=Build Test' 'Version=3.1' 'GUID={0B1D0000-0000-4000-8000-000000000013}' '' \
  '[Settings]' 'ProgExe=bin\app.exe' 'Language=english.lng#9|deutsch.lng#7|' 'DefaultDir=%ProgramFiles%Build Test' \
  'NoDelAll=1' '' '[StartMenue]' 'ProgLink=Build Test' 'Help=docs\read me.txt' 'Unistall=1' '' \
  '[Task]' 'StartMenu=1' 'MutexString= Build Test Mutex ' 'ScriptFile=after.js' '' \
  '[UserTask]' 'Number=3' 'Task1=5|notes.txt|notes.txt|%ProgDir%docs\' 'Task2=9|%System%|helper.dll|1' \
  'Task3=10|bin\app.exe|btest|Build test file|0|bin\app.exe|1' >good/setup.ini
printf '[Page01]\r\nTitel=Welcome|%s\r\n' "'Build Test'" >good/english.lng
printf '[Page01]\r\nTitel=Willkommen\r\n' >good/deutsch.lng
printf 'licence' >good/licence.txt
printf 'BM picture' >good/splash.bmp
printf 'var x = 1;\r\n' >good/after.js
printf 'notes' >good/notes.txt
printf 'MZ helper' >good/helper.dll
printf 'MZ program' >good/program/bin/app.exe
seq 1 30000 >good/program/bin/numbers.txt
printf 'manual' >"good/program/docs/read me.txt"
printf 'caf\xc3\xa9' >"good/program/docs/sub/caf"$'\xc3\xa9'".txt"
printf 'deep' >good/program/docs/sub/deeper/x.dat
find good -exec touch -h -d '2024-05-06 07:08:09 UTC' {} +

# 1. The installer: the stub, the setup files in name order, then setup.pck
# with the program files, the uninstaller and its record.
build good good.exe >"$work/summary.txt" 2>"$work/warnings.txt" || fail "the sound package: $(cat "$work/warnings.txt")"
[ ! -s "$work/warnings.txt" ] || fail "warnings for the sound package: $(cat "$work/warnings.txt")"
grep -qE '^good.exe: 20 members, [0-9]+ bytes in, installer [0-9]+ bytes \([0-9.]+%\), [0-9.]+ s$' "$work/summary.txt" ||
  fail "summary: $(cat "$work/summary.txt")"
cmp -s <(head -c "$(stat -c %s stub.exe)" good.exe) stub.exe || fail "the installer does not begin with the stub"
"$pack" verify good.exe >/dev/null || fail "verify rejects the installer"
[ "$("$pack" list good.exe | cut -f5 | tr '\n' ' ')" = \
  "after.js deutsch.lng english.lng helper.dll licence.txt notes.txt setup.ini splash.bmp setup.pck " ] ||
  fail "setup files: $("$pack" list good.exe | cut -f5 | tr '\n' ' ')"
"$pack" extract good.exe setup >/dev/null
"$pack" verify setup/setup.pck >/dev/null || fail "verify rejects setup.pck"
[ "$("$pack" list setup/setup.pck | cut -f5 | tr '\n' ' ')" = \
  'bin\ bin\app.exe bin\numbers.txt docs\ docs\read me.txt docs\sub\ docs\sub\café.txt docs\sub\deeper\ docs\sub\deeper\x.dat empty\ uninstall.dat Uninstall.exe ' ] ||
  fail "program files: $("$pack" list setup/setup.pck | cut -f5 | tr '\n' ' ')"
# Times come from the files: the creation time too, which does not travel
# with a package.
[ "$("$pack" list setup/setup.pck | awk -F'\t' '$5 == "bin\\app.exe" { print $4 }')" = 2024-05-06T07:08:09Z ] ||
  fail "the time of a program file"
"$pack" extract setup/setup.pck installed >/dev/null
cmp -s "$fixtures/build_uninstall.dat" installed/uninstall.dat ||
  fail "uninstall.dat differs from the fixture: $(diff <(tr -d '\r' <"$fixtures/build_uninstall.dat") <(tr -d '\r' <installed/uninstall.dat))"
cmp -s uninstall-in.exe installed/Uninstall.exe || fail "Uninstall.exe is not the uninstaller given"
diff -r -x uninstall.dat -x Uninstall.exe good/program installed >/dev/null || fail "the program files differ"

# 2. The same bytes with one thread, two threads and again.
build good jobs1.exe --jobs 1 >/dev/null
build good jobs2.exe --jobs 2 >/dev/null
build good again.exe --jobs 2 >/dev/null
cmp -s good.exe jobs1.exe && cmp -s jobs1.exe jobs2.exe && cmp -s jobs2.exe again.exe ||
  fail "the installer depends on the threads or the run"
build good level9.exe --level 9 --jobs 2 >/dev/null
"$pack" verify level9.exe >/dev/null || fail "verify rejects the level 9 installer"

# 3. The stub and the uninstaller beside ombrix-pack, when not given.
mkdir -p tool
cp "$pack" tool/ombrix-pack
cp stub.exe tool/ombrix.exe
cp -p uninstall-in.exe tool/Uninstall.exe
tool/ombrix-pack build good beside.exe >/dev/null || fail "the programs beside ombrix-pack are not found"
cmp -s good.exe beside.exe || fail "the programs beside ombrix-pack are not the ones packed"
rm tool/Uninstall.exe
expect_exit 1 tool/ombrix-pack build good beside.exe
grep -qxF "$work/tool/Uninstall.exe: no Uninstall.exe beside ombrix-pack; give one with --uninstaller FILE" "$work/err.txt" ||
  fail "no uninstaller beside ombrix-pack: $(cat "$work/err.txt")"

# 4. Broken packages: each change to the sound package gives its message,
# exit code 1, and leaves the existing output as it was and nothing beside.
printf 'an earlier installer' >keep.exe
broken() {  # broken 'CHANGE' 'MESSAGE' [BUILD OPTIONS...]
  local change="$1" message="$2"; shift 2
  rm -rf b out
  cp -pr good b
  (cd b && eval "$change")
  mkdir out
  cp keep.exe out/Setup.exe
  expect_exit 1 "$pack" build b out/Setup.exe "$@"
  grep -qxF -- "$message" "$work/err.txt" || fail "'$change': expected '$message', got: $(cat "$work/err.txt")"
  tail -n 1 "$work/err.txt" | grep -qE '^ombrix-pack: no installer made: [0-9]+ errors?$' ||
    fail "'$change': last line: $(tail -n 1 "$work/err.txt")"
  cmp -s keep.exe out/Setup.exe && [ "$(ls out)" = Setup.exe ] || fail "'$change': the output folder changed"
}
options=(--stub "$work/stub.exe" --uninstaller "$work/uninstall-in.exe")
set_line() { local s=$'\001'; sed -i "s$s^$1=.*$s$1=$2$s" setup.ini; }  # set_line KEY VALUE (sed's replacement syntax)
broken 'rm setup.ini' 'b/setup.ini: the package has no setup.ini' "${options[@]}"
broken "printf '\xff\xfe[\x00' >setup.ini" 'b/setup.ini: cannot read setup.ini (the installer reads ANSI or UTF-8 text)' "${options[@]}"
broken 'set_line ProgExe "bin\\\\missing.exe"' 'b/setup.ini:7: "ProgExe" names "bin\missing.exe", which is not among the program files' "${options[@]}"
broken 'set_line Task2 "7|x"' 'b/setup.ini:25: Task2: unknown task kind "7" (known: 0 to 6, 8, 9, 10)' "${options[@]}"
broken 'set_line Task2 "x|%System%|helper.dll|1"' 'b/setup.ini:25: Task2: the kind (field 1) is not a number: "x"' "${options[@]}"
broken 'set_line Task1 "6|5|Software\\\\B|Value|1"' \
  'b/setup.ini:24: Task1: field 2 (root key) names no registry root: "5" (2147483648 HKEY_CLASSES_ROOT to 2147483654, or the same less 4294967296)' "${options[@]}"
broken 'set_line Task3 "10|bin\\\\app.exe|btest|Build test file|zero|bin\\\\app.exe|1"' \
  'b/setup.ini:26: Task3: field 5 (icon index) is not a number: "zero"' "${options[@]}"
broken 'set_line Task3 "10|bin\\\\app.exe|btest|Build test file|0|bin\\\\app.exe|yes"' \
  'b/setup.ini:26: Task3: field 7 (ask first) is "yes"; only "1" asks, and "0" or nothing does not' "${options[@]}"
broken 'set_line Task1 "8||Group|Key|Value"' 'b/setup.ini:24: Task1: field 2 (INI file) is empty' "${options[@]}"
broken 'rm notes.txt' 'b/setup.ini:24: Task1: the file to copy "notes.txt" is not in the package' "${options[@]}"
broken 'set_line Task1 "5|notes.txt|extra\\\\notes.txt|%ProgDir%"' \
  'b/setup.ini:24: Task1: field 3 (source file) "extra\notes.txt" must name a file at the top of the package' "${options[@]}"
broken 'set_line Task1 "5|notes.txt|setup.pck|%ProgDir%" && printf x >setup.pck' \
  'b/setup.pck: a setup file may not be called setup.pck: the builder makes that one' "${options[@]}"
broken 'rm helper.dll' 'b/setup.ini:25: Task2: the file to copy "helper.dll" is not in the package' "${options[@]}"
broken 'set_line Number abc' 'b/setup.ini:23: "Number" "abc" is not a count from 0 to 32767' "${options[@]}"
broken 'rm after.js' 'b/setup.ini:20: the script file "after.js" is not in the package' "${options[@]}"
broken 'rm deutsch.lng' 'b/setup.ini:8: the language file "deutsch.lng" is not in the package' "${options[@]}"
broken 'set_line Language "english.lng|deutsch.lng#7|"' \
  'b/setup.ini:8: the language entry "english.lng" has no language number (file#number|)' "${options[@]}"
broken 'printf "x" >Deutsch.lng' 'b/deutsch.lng: differs from "Deutsch.lng" only in case; the installer would find only one of them' "${options[@]}"
broken 'rm -r program' 'b/program: the package has no program folder' "${options[@]}"
broken 'touch program/docs/NUL.txt' 'b/program/docs/NUL.txt: the name "NUL.txt" is a device name on Windows' "${options[@]}"
broken 'touch program/docs/com1' 'b/program/docs/com1: the name "com1" is a device name on Windows' "${options[@]}"
broken 'touch "program/docs/a?b.txt"' 'b/program/docs/a?b.txt: the name holds "?", which Windows does not allow in file names' "${options[@]}"
broken 'mkdir "program/x:y"' 'b/program/x:y: the name holds ":", which Windows does not allow in file names' "${options[@]}"
broken 'touch program/docs/a$'"'\\t'"'b' "b/program/docs/a"$'\t'"b: the name holds a control character" "${options[@]}"
broken 'touch "program/docs/notes."' 'b/program/docs/notes.: the name "notes." ends with a dot or a blank, which Windows drops' "${options[@]}"
broken 'touch "program/docs/notes "' 'b/program/docs/notes : the name "notes " ends with a dot or a blank, which Windows drops' "${options[@]}"
broken 'touch "program/docs/READ ME.TXT"' 'b/program/docs/read me.txt: differs from "READ ME.TXT" only in case; Windows keeps one of them' "${options[@]}"
broken 'mkdir program/BIN' 'b/program/bin: differs from "BIN" only in case; Windows keeps one of them' "${options[@]}"
broken 'touch program/$'"'\\xe6\\x97\\xa5'"'.txt' "b/program/"$'\xe6\x97\xa5'".txt: the ANSI code page (Windows-1252) cannot express this name" "${options[@]}"
long="$(printf 'a%.0s' $(seq 1 120))"
broken "mkdir -p program/$long && touch program/$long/$long" \
  "b/program/$long/$long: the path is 241 characters long; at most 200 fit behind an installation folder" "${options[@]}"
broken 'touch program/Uninstall.exe' 'b/program/Uninstall.exe: the builder adds "Uninstall.exe" to the program files itself' "${options[@]}"
broken 'truncate -s 2G program/big.bin' 'b/program/big.bin: the file is 2 GiB or larger; a pack holds less' "${options[@]}"
broken 'true' "$work/missing.exe: cannot read this file" --stub "$work/missing.exe" --uninstaller "$work/uninstall-in.exe"
broken 'true' "$work/good.exe: this stub carries a pack already (an installer?); give the bare ombrix.exe" \
  --stub "$work/good.exe" --uninstaller "$work/uninstall-in.exe"
broken 'true' "$(dirname "$pack")/ombrix.exe: no ombrix.exe beside ombrix-pack; give one with --stub FILE" \
  --uninstaller "$work/uninstall-in.exe"
: >"$work/empty.exe"
broken 'true' "$work/empty.exe: the file is empty" --stub "$work/stub.exe" --uninstaller "$work/empty.exe"
# Every problem is reported, not only the first.
broken 'rm after.js notes.txt && touch program/docs/PRN' 'b/program/docs/PRN: the name "PRN" is a device name on Windows' "${options[@]}"
[ "$(grep -vc ': warning: ' "$work/err.txt")" = 4 ] || fail "not every problem reported: $(cat "$work/err.txt")"

# 5. Warnings name what the installer would never read, and do not stop
# the build: misspelled groups and keys (with the right name), a repeated
# group, tasks beyond "Number", files left out, an empty setup file, UTF-8
# text without its mark, a file copied to no folder.
rm -rf w && cp -pr good w
printf '%s\n' 'Task7=0|x|y' 'Numbr=2' '[Infos]' 'Authr=me' '[Info]' >>w/setup.ini
sed -i 's/^Titel=Build Test$/Titel=Build Tést/' w/setup.ini
sed -i 's/^Task1=.*/Task1=5|notes.txt|notes.txt|/' w/setup.ini
printf '[Page01]\r\nTitel=Welcome\r\nTitle=Welcome\r\n' >w/english.lng
printf "about" >w/ABOUT.md
mkdir w/src
: >w/licence.txt
cp good.exe out-warned.exe
build w out-warned.exe >/dev/null 2>"$work/err.txt" || fail "warnings stopped the build: $(cat "$work/err.txt")"
diff "$work/err.txt" - <<'EOF' || fail "the warnings differ"
w/setup.ini: warning: this looks like UTF-8 text without the UTF-8 mark (EF BB BF) in front; the installer reads it as ANSI text (Windows-1252)
w/setup.ini:24: warning: Task1: field 4 (destination folder) is empty: the file is copied to "notes.txt" in whatever folder is current when the installer runs
w/setup.ini:27: warning: "Task7" is never run: the installer runs "Task1" to "Task3" ("Number" = 3)
w/setup.ini:28: warning: unknown key "Numbr" in [UserTask] (did you mean "Number"?)
w/setup.ini:29: warning: unknown group [Infos] (did you mean [Info]?)
w/setup.ini:31: warning: [Info] repeats the group of line 1; the installer reads only that one
w/english.lng:3: warning: unknown key "Title" in [Page01] (did you mean "Titel"?)
w/licence.txt: warning: the file is empty; the installer takes it as absent
w/ABOUT.md: warning: left out: the package names no such setup file
w/src: warning: left out: only program/ and the setup files go into the installer
EOF
"$pack" list out-warned.exe | cut -f5 | grep -qx "ABOUT.md" && fail "a file left out went in"
"$pack" verify out-warned.exe >/dev/null || fail "verify rejects the warned-about installer"

# 6. A build that fails while writing (the output's name is taken by a
# folder) leaves nothing behind.
mkdir -p taken/Setup.exe
expect_exit 1 build good taken/Setup.exe
grep -q '^ombrix-pack: cannot rename' "$work/err.txt" || fail "unclear error: $(cat "$work/err.txt")"
[ "$(ls -A taken)" = Setup.exe ] && [ -d taken/Setup.exe ] || fail "a failed build left something behind: $(ls -A taken)"

# Usage errors.
expect_exit 2 "$pack" build good
expect_exit 2 "$pack" build good x.exe --jobs 0
expect_exit 2 "$pack" build good x.exe --level 10
expect_exit 2 "$pack" build good x.exe --frobnicate
[ ! -e x.exe ] || fail "a usage error wrote output"

echo "ombrix-pack build: ok"
