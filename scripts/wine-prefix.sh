#!/bin/sh
# Makes the Wine prefix the Windows tests run in, once; quick when it exists.
set -eu
prefix="$1"
# Bump when the prefix's settings below change, so older prefixes are redone.
ready="$prefix/.ombrix-ready-2"
if [ -f "$prefix/system.reg" ] && [ -f "$ready" ]; then
  exit 0
fi
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"  # Wine wants an absolute path
ready="$prefix/.ombrix-ready-2"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >/dev/null 2>&1 || true
# The virtual display has no window manager: windows Wine thinks managed
# would wait two seconds for one each time they are hidden.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
rm -f "$prefix"/.ombrix-ready*
touch "$ready"
