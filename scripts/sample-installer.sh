#!/bin/bash
# Makes an installer from the sample package as a builder does: the program
# files (with Viewer.exe from the Windows build) into setup.pck, that and the
# setup files behind the stub. The program files are left in WORK/program.
# usage: sample-installer.sh HOST_BUILD WIN_BUILD WORK_FOLDER INSTALLER_NAME
# The work folder is made anew; the installer lands in it.
set -euo pipefail
host="$1"
win="$2"
work="$3"
top="$(cd "$(dirname "$0")/.." && pwd)"
pack="$host/tools/ombrix-pack"
rm -rf "$work"
mkdir -p "$work/stage" "$work/program"
cp -p "$top"/examples/sample/setup/* "$work/stage/"
# The program files: the sample's own and its program, built with the stub.
cp -pr "$top"/examples/sample/program/. "$work/program/"
cp -p "$win/Viewer.exe" "$work/program/"
"$pack" create "$work/stage/setup.pck" "$work/program" >/dev/null
"$pack" create "$work/$4" "$work/stage" --stub "$win/ombrix.exe" >/dev/null
