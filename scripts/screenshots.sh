#!/bin/bash
# Pictures of the wizard for people: makes the sample package's installer,
# starts it in Wine's virtual desktop (for real caption bars), walks it page
# by page with the test driver and saves one PNG per page in docs/.
# usage: screenshots.sh HOST_BUILD WIN_BUILD   (WINEPREFIX set, Wine session
# running, DISPLAY set to a virtual display of at least 800x600)
set -euo pipefail
host="$1"
win="$2"
top="$(cd "$(dirname "$0")/.." && pwd)"
run="$win/wine-run"
work="$top/build/screenshots"
docs="$top/docs"

mkdir -p "$docs"
"$top/scripts/sample-installer.sh" "$host" "$win" "$work" Setup.exe

# The sample installs into a folder of its own in the prefix; an earlier
# installation's memory would change the proposals.
target_windows="$("$run" cmd /c echo %ProgramFiles%\\Sample Viewer | tr -d '\r')"
rm -rf "$("$run" winepath -u "$target_windows" 2>/dev/null | tr -d '\r')"
"$run" reg delete 'HKCU\SOFTWARE\Ombrix' /f >/dev/null 2>&1 || true

caption=" Sample Viewer 1.2"
driver() { "$run" "$win/tests/test_driver.exe" --desktop shot --timeout 30 "$@" | tr -d '\r'; }
drive() { driver window "$caption" "$@"; }
shot() {  # shot NAME: the virtual desktop as it shows now
  sleep 0.5
  import -display "$DISPLAY" -window root -crop 800x600+0+0 +repage "$docs/$1.png"
  echo "  docs/$1.png"
}

"$run" explorer /desktop=shot,800x600 "$(cd "$work" && pwd | sed 's|/|\\|g; s|^|Z:|')\\Setup.exe" >/dev/null 2>&1 &
desktop=$!
trap 'kill $desktop 2>/dev/null || true' EXIT
drive >/dev/null
echo "== The wizard of the sample package"
shot wizard-1-welcome
drive click 1034 click 1012 >/dev/null
shot wizard-2-licence
drive click 1034 >/dev/null
shot wizard-3-settings
drive click 1020 >/dev/null
driver window " Select Directory" >/dev/null
shot wizard-3-start-menu-folder
driver window " Select Directory" close gone >/dev/null
drive click 1034 >/dev/null
shot wizard-4-information
drive click 1034 >/dev/null
shot wizard-5-install
drive click 1035 wait-text 1028 "Installation completed" >/dev/null
shot wizard-6-finished
drive click 1037 >/dev/null
wait "$desktop" 2>/dev/null || true
