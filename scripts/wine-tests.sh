#!/bin/sh
# Runs the Windows build's tests (unit, win, end-to-end) in one Wine session.
# usage: wine-tests.sh WIN_BUILD JOBS   (WINEPREFIX set; run under xvfb-run)
set -u
here="$(dirname "$0")"
"$here/wine-session.sh" start
status=0
ctest --test-dir "$1" --output-on-failure -j"$2" || status=$?
"$here/wine-session.sh" stop
exit $status
