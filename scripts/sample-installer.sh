#!/bin/bash
# Makes an installer from the sample package with the builder: the package
# folder examples/sample is copied to WORK/package, the sample's program
# (Viewer.exe, built from examples/sample/viewer with the stub) joins its
# program files, and `ombrix-pack build` makes the installer with the
# Windows build's stub and uninstaller. The package is left in WORK/package.
# usage: sample-installer.sh HOST_BUILD WIN_BUILD WORK_FOLDER INSTALLER_NAME
# The work folder is made anew; the installer lands in it. UNINSTALLER=FILE
# packs another file as the uninstaller (for trying the builder before the
# Windows build has one).
set -euo pipefail
host="$1"
win="$2"
work="$3"
top="$(cd "$(dirname "$0")/.." && pwd)"
pack="$host/tools/ombrix-pack"
uninstaller="${UNINSTALLER:-$win/Uninstall.exe}"
if [ ! -f "$uninstaller" ]; then
  echo "sample-installer.sh: $uninstaller is missing: build the uninstaller first" \
    "(cmake --build $win --target uninstaller)" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
# The sample's README.md and viewer/ (the program's source) are no setup
# files: they stay behind.
mkdir -p "$work/package"
(cd "$top/examples/sample" && cp -pr setup.ini setup.vbs licence.rtf readme.txt splash.bmp program "$work/package/")
cp -p "$win/Viewer.exe" "$work/package/program/"
"$pack" build "$work/package" "$work/$4" --stub "$win/ombrix.exe" --uninstaller "$uninstaller" >/dev/null
