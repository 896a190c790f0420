#!/bin/bash
# The main job for now: pack the sample package as a builder does (the
# program files into setup.pck, that and the setup files into the setup
# pack), list it, and unpack both under Wine with the Windows build of the
# extraction code, as the installer will: the setup pack into a setup folder,
# setup.pck into the installation folder.
set -euo pipefail
host="$1"
win="$2"
top="$(cd "$(dirname "$0")/.." && pwd)"
pack="$host/tools/ombrix-pack"
run="$win/wine-run"
work="$top/build/demo"
drive="$(realpath "$WINEPREFIX")/drive_c"
setup_folder="$drive/ombrix-demo/setup"
install_folder="$drive/ombrix-demo/Sample Viewer"

rm -rf "$work" "$drive/ombrix-demo"
mkdir -p "$work/stage"
cp -p "$top"/examples/sample/setup/* "$work/stage/"
"$pack" create "$work/stage/setup.pck" "$top/examples/sample/program"
"$pack" create "$work/sample-setup.pack" "$work/stage"

echo "== The setup pack, as ombrix-pack lists it (kind, size, stored, written, name)"
"$pack" list "$work/sample-setup.pack"
echo
echo "== setup.pck inside it"
"$pack" list "$work/stage/setup.pck"
echo

echo "== Unpacking under Wine with ombrix-pack.exe"
"$run" "$win/tools/ombrix-pack.exe" extract 'Z:'"${work//\//\\}"'\sample-setup.pack' 'C:\ombrix-demo\setup'
"$run" "$win/tools/ombrix-pack.exe" extract 'C:\ombrix-demo\setup\setup.pck' 'C:\ombrix-demo\Sample Viewer' --exclude 'ini|'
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
echo "== What it wrote into C:\\ombrix-demo\\setup"
show "$setup_folder"
echo "== What it wrote into C:\\ombrix-demo\\Sample Viewer"
show "$install_folder"
cmp -s "$top/examples/sample/program/data/wave.dat" "$install_folder/data/wave.dat" && echo "(contents match the sample's files)"
