#!/bin/bash
# The main job: make an installer from the sample package with the builder
# (scripts/sample-installer.sh), run it silently under Wine, and show what
# it installed.
# usage: demo.sh HOST_BUILD WIN_BUILD   (WINEPREFIX set, Wine session running)
set -euo pipefail
host="$1"
win="$2"
top="$(cd "$(dirname "$0")/.." && pwd)"
pack="$host/tools/ombrix-pack"
run="$win/wine-run"
work="$top/build/demo"
installer="$work/SampleViewer-Setup.exe"

"$top/scripts/sample-installer.sh" "$host" "$win" "$work" "$(basename "$installer")"

echo "== The installer: $(stat -c %s "$win/ombrix.exe") bytes of stub, $(stat -c %s "$installer") in all"
echo "== Its setup files (kind, size, stored, written, name)"
"$pack" list "$installer"
echo

# Where the sample installs: [Settings] "DefaultDir" under Wine's Program Files.
target_windows="$("$run" cmd /c echo %ProgramFiles%\\Sample Viewer | tr -d '\r')"
target="$("$run" winepath -u "$target_windows" 2>/dev/null | tr -d '\r')"
rm -rf "$target"

echo "== Installing silently: SampleViewer-Setup.exe /Q /L:install.log"
status=0
# (Wine remarks that it cannot label the Z: drive when a shortcut names a web address.)
"$run" "$installer" /Q "/L:$("$run" winepath -w "$work/install.log" 2>/dev/null | tr -d '\r')" \
  2> >(grep -v "FS volume label" >&2) || status=$?
echo "   exit code $status"
echo

# Lists a folder as Windows names it: backslashes, folders with a trailing one.
show() {
  (cd "$1" && find . -mindepth 1 | sort | while read -r item; do
    name="${item#./}"
    name="${name//\//\\}"
    if [ -d "$item" ]; then printf '  %-40s %10s\n' "$name\\" "folder"
    else printf '  %-40s %10s  %s\n' "$name" "$(stat -c %s "$item")" "$(date -u -r "$item" +%Y-%m-%dT%H:%M:%SZ)"; fi
  done)
}
if [ ! -d "$target" ]; then
  echo "nothing was installed into $target_windows" >&2
  exit 1
fi
echo "== What it installed into $target_windows"
show "$target"
diff -r -x uninstall.dat -x viewer.ini -x Uninstall.exe "$work/package/program" "$target" >/dev/null &&
  echo "(the package's program files, viewer.ini with the installation's language, the uninstaller Uninstall.exe" \
    "and the uninstall record uninstall.dat)"
echo
echo "== The install log"
tr -d '\r' <"$work/install.log" | iconv -f WINDOWS-1252 -t UTF-8 | sed 's/^/  /'
echo
echo "== The entry in the list of installed programs"
"$run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}' 2>/dev/null |
  tr -d '\r' | grep REG_ | sed 's/^ */  /'
echo
echo "== What the package's tasks wrote"
for key in 'HKCU\Software\Ombrix Samples\Sample Viewer' 'HKCR\.sview'; do
  echo "  $key"
  "$run" reg query "$key" 2>/dev/null | tr -d '\r' | grep REG_ | sed 's/^ */    /' || echo "    (missing)"
done
echo "  viewer.ini"
tr -d '\r' <"$target/viewer.ini" | grep '^Language' | sed 's/^/    /' || echo "    (no Language key)"
[ "$status" -eq 0 ] || exit "$status"
echo

# Removing it again, as a deployment tool does: the entry's QuietUninstallString.
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}'
quiet="$("$run" reg query "$entry" /v QuietUninstallString 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')"
echo "== Removing it: $quiet /L:uninstall.log"
uninstaller="${quiet% /Q}"
uninstaller="${uninstaller//\"/}"
uninstall_log="$("$run" winepath -w "$work/uninstall.log" 2>/dev/null | tr -d '\r')"
"$run" "$uninstaller" /Q "/L:$uninstall_log" || status=$?
echo "   exit code $status"
# The uninstaller's copy in the temporary folder removes Uninstall.exe and
# the folder once the uninstaller has ended.
for _ in $(seq 1 40); do
  [ -e "$target" ] || break
  sleep 0.25
done
tr -d '\r' <"$work/uninstall.log" | iconv -f WINDOWS-1252 -t UTF-8 | sed 's/^/  /'
if [ -e "$target" ]; then
  echo "   $target_windows is still there:" && show "$target"
else
  echo "   $target_windows is gone"
fi
"$run" reg query "$entry" >/dev/null 2>&1 && echo "   the entry is still there" || echo "   the entry is gone"
exit "$status"
