#!/bin/sh
# Makes the Wine prefix the Windows tests run in, once; quick when it exists.
set -eu
prefix="$1"
if [ -f "$prefix/system.reg" ] && [ -f "$prefix/.ombrix-ready" ]; then
  exit 0
fi
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >/dev/null 2>&1 || true
wineserver -w
touch "$prefix/.ombrix-ready"
