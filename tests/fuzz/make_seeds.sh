#!/bin/bash
# Makes the seed corpora of the fuzz targets from the sample package with
# ombrix-pack. The seeds are kept in the repository; run this again only
# when the formats change.
# usage: make_seeds.sh HOST_OMBRIX_PACK
set -euo pipefail
pack="$1"
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$top/tests/fuzz/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"/{fuzz_pack_file,fuzz_pack_directory,fuzz_jc_decoder,fuzz_jc_roundtrip,fuzz_ini_document}

mkdir -p "$work/small/sub" "$work/small/empty"
cp "$top/examples/sample/setup.ini" "$work/small/"
cp "$top/examples/sample/program/docs/"* "$work/small/sub/"
: >"$work/small/zero.txt"

"$pack" create "$out/fuzz_pack_file/compressed.pack" "$work/small"
"$pack" create "$out/fuzz_pack_file/stored.pack" "$work/small" --store
printf 'MZ stub bytes' >"$work/stub"
mkdir -p "$work/setup"
cp "$top"/examples/sample/{licence.rtf,readme.txt,setup.ini,setup.vbs,splash.bmp} "$work/setup/"
"$pack" create "$out/fuzz_pack_file/behind-stub.pack" "$work/setup" --stub "$work/stub"

# The raw directory of the stored pack: the bytes before the trailer.
file="$out/fuzz_pack_file/stored.pack"
size=$(stat -c %s "$file")
dir_size=$(od -An -tu4 -j $((size - 12)) -N4 "$file" | tr -d ' ')
tail -c $((dir_size + 16)) "$file" | head -c "$dir_size" >"$out/fuzz_pack_directory/stored-directory"

# Each compressed member's JC block, found from the stored sizes in order.
offset=0
n=0
while IFS=$'\t' read -r kind size stored time name; do
  if [ "$kind" = file ] && [ "$stored" -gt 0 ]; then
    if [ "$stored" != "$size" ]; then
      n=$((n + 1))
      tail -c +$((offset + 1)) "$out/fuzz_pack_file/compressed.pack" | head -c "$stored" >"$out/fuzz_jc_decoder/block-$n"
    fi
    offset=$((offset + stored))
  fi
done < <("$pack" list "$out/fuzz_pack_file/compressed.pack")

cp "$top/examples/sample/setup.ini" "$out/fuzz_jc_roundtrip/setup.ini"
head -c 4096 "$top/examples/sample/program/data/wave.dat" >"$out/fuzz_jc_roundtrip/wave-start"
printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0abcabcabcabc' >"$out/fuzz_jc_roundtrip/zeros-and-repeats"
ls -l "$out"/*

# INI text: the sample's setup.ini and a file of the syntax's corner cases.
cp "$top/examples/sample/setup.ini" "$out/fuzz_ini_document/setup.ini"
printf '\xEF\xBB\xBF; comment\r\n  [Group] remark\r\n\tKey = a = b  \r\n=empty\r\nflag\r[ spaced ]\nK=v\n' \
  >"$out/fuzz_ini_document/edge-cases.ini"
