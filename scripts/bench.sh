#!/bin/bash
# The benchmark: JC against zlib on the corpus (bench/jc_bench), then the
# corpus as one pack made and extracted by ombrix-pack, with the time and
# the peak memory of both, and as an installer made by ombrix-pack build.
# usage: bench.sh BENCH_BUILD [jc_bench options]
set -euo pipefail
build="$1"
shift
corpus=/usr/lib/i386-linux-gnu/wine/i386-windows
work="$(mktemp -d /tmp/ombrix-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT

echo "== JC against zlib, file by file"
"$build/bench/jc_bench" "$@"
echo

echo "== The whole corpus as one pack, made and extracted by ombrix-pack"
mkdir -p "$work/corpus"
cp -p "$corpus"/* "$work/corpus/"
input=$(du -sb "$work/corpus" | cut -f1)
/usr/bin/time -f "%e %M" -o "$work/create.time" "$build/tools/ombrix-pack" create "$work/corpus.pack" "$work/corpus"
/usr/bin/time -f "%e %M" -o "$work/extract.time" "$build/tools/ombrix-pack" extract "$work/corpus.pack" "$work/out"
diff -r "$work/corpus" "$work/out" >/dev/null && echo "extracted tree matches the corpus"
rm -rf "$work/out"
read -r create_s create_kb <"$work/create.time"
read -r extract_s extract_kb <"$work/extract.time"
packed=$(stat -c %s "$work/corpus.pack")
# What extraction needs at least: the largest compressed member's stored
# bytes and decoded bytes at once.
need=$("$build/tools/ombrix-pack" list "$work/corpus.pack" |
  awk -F'\t' '$1 == "file" && $2 != $3 { n = $2 + $3 + 8; if (n > m) m = n } END { print m + 0 }')
# The same files as a package, made into an installer by the builder on
# every core (a stand-in stub and uninstaller: only their sizes count).
mkdir -p "$work/package"
mv "$work/corpus" "$work/package/program"
printf '[Info]\r\nTitel=Corpus\r\n' >"$work/package/setup.ini"
printf 'MZ' >"$work/stub.exe"
printf 'MZ' >"$work/uninstall.exe"
/usr/bin/time -f "%e %M" -o "$work/build.time" "$build/tools/ombrix-pack" build "$work/package" "$work/corpus.exe" \
  --stub "$work/stub.exe" --uninstaller "$work/uninstall.exe" >/dev/null
read -r build_s build_kb <"$work/build.time"
built=$(stat -c %s "$work/corpus.exe")
awk -v in_b="$input" -v out_b="$packed" -v cs="$create_s" -v ck="$create_kb" -v es="$extract_s" -v ek="$extract_kb" -v need="$need" \
  -v bs="$build_s" -v bk="$build_kb" -v built_b="$built" -v cores="$(nproc)" 'BEGIN {
  printf "corpus            %.1f MB in, pack %.1f MB (%.2f%%)\n", in_b / 1e6, out_b / 1e6, 100 * out_b / in_b
  printf "create            %.1f s, %.2f MB/s, peak memory %.1f MB\n", cs, in_b / 1e6 / cs, ck / 1024
  printf "extract           %.1f s, %.1f MB/s, peak memory %.1f MB\n", es, in_b / 1e6 / es, ek / 1024
  printf "largest member    needs %.1f MB (stored + decoded bytes)\n", need / 1e6
  printf "build (%d cores)   %.1f s, %.2f MB/s, peak memory %.1f MB, installer %.1f MB\n", cores, bs, in_b / 1e6 / bs, bk / 1024, built_b / 1e6
}'
