#!/bin/bash
# The window driver and the probe together under Wine: the driver finds the
# probe's message box, reads it and presses Cancel, and the probe logs that
# answer; the probe's log line and exit code come out as the tests expect.
# usage: test_driver_test.sh WIN_BUILD_FOLDER   (in a display and Wine session)
set -euo pipefail
win="$(cd "$1" && pwd)"
run="$win/wine-run"
work="$(mktemp -d /tmp/ombrix-driver-XXXXXX)"
box_pid=
cleanup() {
  [ -z "$box_pid" ] || kill "$box_pid" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/common.sh"
drive() { "$run" "$win/tests/test_driver.exe" --timeout 20 "$@" | tr -d '\r'; }
log_line() { tail -n 1 "$work/probe.log" | tr -d '\r'; }

cp "$win/tests/test_probe.exe" "$work/Probe.exe"
export OMBRIX_PROBE_LOG
OMBRIX_PROBE_LOG="$(winpath "$work/probe.log")"

# 1. A message box: its text, its buttons, no second driver can miss it, and
# Cancel pressed from outside is what the probe gets back.
"$run" "$work/Probe.exe" --message-box " Probe box" "Hello probe" &
box_pid=$!
[ "$(drive window " Probe box" text 65535 text caption visible 1 visible 2)" = $'Hello probe\n Probe box\n1\n1' ] ||
  fail "the driver does not read the message box"
if drive none " Probe box" 1 2>/dev/null; then fail "'none' missed a shown box"; fi
drive window " Probe box" click 2 gone none " Probe box" 1 >/dev/null || fail "pressing Cancel did not close the box"
status=0
wait "$box_pid" || status=$?
box_pid=
[ "$status" -eq 0 ] || fail "a probe without a code file exited with $status"
line="$(log_line)"
[[ "$line" == "Probe.exe|"*"|<unset>|<unset>|"*"|answer=2" ]] || fail "unexpected log line: $line"

# 2. The exit code from Probe.code, negative ones as Windows passes them on;
# the log line shows the variables and the working folder.
for case in "7 7" "-2 254"; do
  read -r code expected <<<"$case"
  printf '%s\r\n' "$code" >"$work/Probe.code"
  status=0
  (cd "$work" && SetupExeDir='C:\Setup files' "$run" Probe.exe --sleep 10 'two words') || status=$?
  [ "$status" -eq "$expected" ] || fail "code file $code: exit status $status, expected $expected"
done
# Wine's own start passes the program's full path, quoted.
expected="Probe.exe|$(winpath "$work")|C:\\Setup files|<unset>|\"$(winpath "$work/Probe.exe")\" --sleep 10 \"two words\"|"
[ "$(log_line)" = "$expected" ] || fail "log line: $(log_line)"$'\n'"expected:  $expected"
[ "$(wc -l <"$work/probe.log")" -eq 3 ] || fail "the log should have one line per run"

echo "test driver and probe under Wine: ok"
