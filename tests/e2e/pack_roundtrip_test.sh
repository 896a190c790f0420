#!/bin/bash
# A pack made by ombrix-pack on Linux, extracted by the Windows build under
# Wine: the tree must come out byte for byte, with the recorded times as the
# Windows API reads them, names above 127 included. The same pack behind a
# stub, and the excluded-extension list, are checked too.
# usage: pack_roundtrip_test.sh HOST_OMBRIX_PACK WIN_BUILD_FOLDER
set -euo pipefail
pack="$1"
win="$2"
run="$win/wine-run"
work="$(mktemp -d /tmp/ombrix-e2e-XXXXXX)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"

# The source tree: nested and empty folders, an empty file, a raw member
# larger than one copy chunk, a compressible one, names in the ANSI code page.
src="$work/src"
mkdir -p "$src/sub/deeper" "$src/empty folder" "$src/Ünïcödé"
printf 'hello\r\n' >"$src/hello.txt"
: >"$src/zero.bin"
head -c 700000 /dev/urandom >"$src/sub/random.bin"
seq 1 100000 >"$src/sub/deeper/numbers.txt"
printf 'Grüße, € and ½\n' >"$src/Ünïcödé/Grüße €.txt"
printf '[Settings]\nZoom=100\n' >"$src/settings.ini"
touch -d '2001-02-03 04:05:06.7 UTC' "$src/hello.txt"
touch -d '1999-12-31 23:59:59 UTC' "$src/zero.bin"
touch -d '2026-06-01 12:00:00.1234567 UTC' "$src/Ünïcödé/Grüße €.txt"

"$pack" create "$work/test.pack" "$src"
"$pack" verify "$work/test.pack"

# 1. Extraction under Wine reproduces the tree.
"$run" "$win/tools/ombrix-pack.exe" extract "$(winpath "$work/test.pack")" "$(winpath "$work/out")"
diff -r "$src" "$work/out" || fail "extracted tree differs"

# 2. Times as the Windows API reports them: last-write time as recorded in
# the pack (from the source file), to the 100 ns.
# Windows programs write names in the ANSI code page.
"$run" "$win/tests/file_times.exe" "$(winpath "$work/out")" | tr -d '\r' | iconv -f WINDOWS-1252 -t UTF-8 >"$work/times.txt"
checked=0
while IFS=$'\t' read -r kind size creation lastwrite name; do
  [ "$kind" = f ] || continue
  rel="${name//\\//}"
  expected=$(stat -c '%.7Y' "$src/$rel" | tr -d .)
  expected=$((expected + 116444736000000000))
  [ "$lastwrite" = "$expected" ] || fail "$rel: last-write time $lastwrite, expected $expected"
  checked=$((checked + 1))
done <"$work/times.txt"
[ "$checked" -eq 6 ] || fail "checked the times of $checked files, expected 6"
grep -q $'\tÜnïcödé\\\\Grüße €.txt$' "$work/times.txt" ||
  fail "the Windows API does not see the name Ünïcödé\\Grüße €.txt"

# 3. The same tree behind a stub: the Windows tool finds the pack at the end.
head -c 51712 /dev/urandom >"$work/stub.exe"
"$pack" create "$work/setup.exe" "$src" --stub "$work/stub.exe"
cmp -n 51712 "$work/stub.exe" "$work/setup.exe" || fail "the stub is not at the front"
"$run" "$win/tools/ombrix-pack.exe" extract "$(winpath "$work/setup.exe")" "$(winpath "$work/out2")"
diff -r "$src" "$work/out2" || fail "tree from behind the stub differs"

# 4. Excluded extensions keep the user's non-empty files.
printf 'user settings\n' >"$work/out2/settings.ini"
printf 'changed\n' >"$work/out2/hello.txt"
"$run" "$win/tools/ombrix-pack.exe" extract "$(winpath "$work/test.pack")" "$(winpath "$work/out2")" --exclude 'ini|' >/dev/null
[ "$(cat "$work/out2/settings.ini")" = "user settings" ] || fail "settings.ini was replaced"
cmp -s "$src/hello.txt" "$work/out2/hello.txt" || fail "hello.txt was not replaced"

# 5. The other way round: a pack made by ombrix-pack.exe under Wine reads
# back on Linux, names and times included.
"$run" "$win/tools/ombrix-pack.exe" create "$(winpath "$work/win.pack")" "$(winpath "$src")"
"$pack" verify "$work/win.pack"
"$pack" extract "$work/win.pack" "$work/out3"
diff -r "$src" "$work/out3" || fail "tree from the Windows-made pack differs"
diff <("$pack" list "$work/test.pack" | cut -f1,2,4,5) <("$pack" list "$work/win.pack" | cut -f1,2,4,5) ||
  fail "the Windows-made pack lists differently"

echo "pack round trip under Wine: ok"
