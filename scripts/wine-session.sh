#!/bin/sh
# Starts or stops one Wine session for a run of tests or the demo: a
# persistent wineserver, and Wine's own background programs (services.exe and
# the like) started once with no terminal or pipe of ours, so that they never
# hold a test's output open.
# usage: wine-session.sh start|stop   (WINEPREFIX set)
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
case "$1" in
  start)
    wineserver -p
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    ;;
esac
