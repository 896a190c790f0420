#!/bin/bash
# ombrix-pack as a packager uses it: what each command prints, its exit
# codes, verify naming a damaged member, and no half pack after a failure.
# usage: ombrix_pack_cli_test.sh OMBRIX_PACK
set -euo pipefail
pack="$1"
work="$(mktemp -d /tmp/ombrix-cli-XXXXXX)"
trap 'chmod -R u+rwX "$work"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"
expect_exit() {  # expect_exit CODE command...
  local want="$1"; shift
  set +e; "$@" >"$work/out.txt" 2>"$work/err.txt"; local got=$?; set -e
  [ "$got" = "$want" ] || fail "'$*' exited $got, expected $want: $(cat "$work/err.txt")"
}

src="$work/src"
mkdir -p "$src/sub"
seq 1 20000 >"$src/sub/numbers.txt"
printf 'abc' >"$src/small.txt"
touch -d '2021-03-04 05:06:07.25 UTC' "$src/small.txt"

# list: kind, size, stored size, time, name; folders before their contents.
"$pack" create "$work/a.pack" "$src"
"$pack" list "$work/a.pack" >"$work/list.txt"
diff <(cut -f1,2,4,5 "$work/list.txt") - <<EOF2 || fail "list output differs"
file	3	2021-03-04T05:06:07.2500000Z	small.txt
folder	0	$(date -u -r "$src/sub" +%Y-%m-%dT%H:%M:%S)$(stat -c %.7Y "$src/sub" | sed 's/^[0-9]*//; s/\.0000000$//')Z	sub\\
file	108894	$(date -u -r "$src/sub/numbers.txt" +%Y-%m-%dT%H:%M:%S)$(stat -c %.7Y "$src/sub/numbers.txt" | sed 's/^[0-9]*//; s/\.0000000$//')Z	sub\\numbers.txt
EOF2
stored=$(awk -F'\t' '$5 == "sub\\numbers.txt" { print $3 }' "$work/list.txt")
[ "$stored" -lt 40000 ] || fail "numbers.txt was not compressed ($stored bytes)"
"$pack" verify "$work/a.pack" || fail "verify rejects a sound pack"

# --store keeps every member raw.
"$pack" create "$work/s.pack" "$src" --store
awk -F'\t' '$2 != $3 { exit 1 }' <("$pack" list "$work/s.pack") || fail "--store compressed a member"

# verify names the member whose block is damaged.
cp "$work/a.pack" "$work/bad.pack"
printf '\xff\xff\xff\xff' | dd of="$work/bad.pack" bs=1 seek=$((3 + 200)) conv=notrunc status=none
expect_exit 1 "$pack" verify "$work/bad.pack"
grep -q $'^sub\\\\numbers.txt\t' "$work/out.txt" || fail "verify did not name the damaged member: $(cat "$work/out.txt")"
expect_exit 1 "$pack" extract "$work/bad.pack" "$work/x"
grep -q "1 of 3 members could not be written" "$work/err.txt" || fail "extract did not count the damaged member"
[ ! -e "$work/x/sub/numbers.txt" ] || fail "a damaged member was written"
cmp -s "$src/small.txt" "$work/x/small.txt" || fail "the sound member was not written"

# Errors: one line, non-zero exit, and no output file left behind.
expect_exit 2 "$pack"
expect_exit 2 "$pack" frobnicate
expect_exit 2 "$pack" create "$work/only-out.pack"
expect_exit 1 "$pack" list "$src/small.txt"
[ "$(wc -l <"$work/err.txt")" = 1 ] || fail "more than one error line"
grep -q "has no pack at its end" "$work/err.txt" || fail "unclear error: $(cat "$work/err.txt")"
expect_exit 1 "$pack" create "$work/missing.pack" "$work/no-such-folder"
mkdir -p "$work/unreadable"
printf 'secret' >"$work/unreadable/locked.txt"
chmod 000 "$work/unreadable/locked.txt"
if ! cat "$work/unreadable/locked.txt" >/dev/null 2>&1; then  # root reads everything
  expect_exit 1 "$pack" create "$work/half.pack" "$work/unreadable"
  [ ! -e "$work/half.pack" ] && [ ! -e "$work/half.pack.part" ] || fail "a failed create left a file behind"
fi
mkdir -p "$work/cjk"
printf 'x' >"$work/cjk/日本.txt"
expect_exit 1 "$pack" create "$work/cjk.pack" "$work/cjk"
grep -q "ANSI code page" "$work/err.txt" || fail "unclear error for a name outside Windows-1252"
[ ! -e "$work/cjk.pack" ] && [ ! -e "$work/cjk.pack.part" ] || fail "a failed create left a file behind"
# A pack that replaces an existing file is complete or not there at all.
cp "$work/a.pack" "$work/keep.pack"
expect_exit 1 "$pack" create "$work/keep.pack" "$work/cjk"
cmp -s "$work/a.pack" "$work/keep.pack" || fail "a failed create damaged the existing output"

echo "ombrix-pack command line: ok"
