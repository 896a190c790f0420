#!/bin/bash
# Runs every fuzz target on its seed corpus.
#   run-fuzzers.sh FUZZ_BUILD SECONDS   fuzz each target for that long; new
#                                       inputs go to a scratch corpus under the
#                                       build folder, never into the seeds
#   run-fuzzers.sh FUZZ_BUILD 0         replay the seeds (and the scratch
#                                       corpus, if any) once, without fuzzing
# Failing inputs land in the build folder's crashes/.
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
  if [ "$seconds" = 0 ]; then
    limit=(-runs=0)
  else
    limit=(-max_total_time="$seconds")
  fi
  "$build/tests/fuzz/$target" "${limit[@]}" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "${seed_args[@]}" >"$log" 2>&1
  status=$?
  runs=$(grep -oE "^#[0-9]+" "$log" | tail -n 1)
  if [ $status -ne 0 ]; then
    echo "== $target FAILED (exit $status); log: $log"
    grep -E "ERROR|SUMMARY|artifact" "$log" | head -n 20
    failed=1
  elif [ "$seconds" = 0 ]; then
    echo "== $target: ${runs#\#} inputs replayed"
  else
    echo "== $target: ${seconds}s, ${runs#\#} runs, corpus $(ls "$corpus" | wc -l) inputs"
  fi
done
exit $failed
