#!/bin/bash
# Runs every fuzz target for the given number of seconds on its seed corpus.
# New inputs go to a scratch corpus under the build folder, never into the
# seeds in the repository; failing inputs land in the build folder too.
set -uo pipefail
build="$1"
seconds="$2"
seeds="$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/corpus"
failed=0
for target in fuzz_jc_decoder fuzz_pack_directory fuzz_pack_file fuzz_jc_roundtrip fuzz_ini_document; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/crashes"
  seed_args=()
  [ -d "$seeds/$target" ] && seed_args=("$seeds/$target")
  log="$build/$target.log"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "${seed_args[@]}" >"$log" 2>&1
  status=$?
  runs=$(grep -oE "^#[0-9]+" "$log" | tail -n 1)
  if [ $status -ne 0 ]; then
    echo "== $target FAILED (exit $status); log: $log"
    grep -E "ERROR|SUMMARY|artifact" "$log" | head -n 20
    failed=1
  else
    echo "== $target: ${seconds}s, ${runs#\#} runs, corpus $(ls "$corpus" | wc -l) inputs"
  fi
done
exit $failed
