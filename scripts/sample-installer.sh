#!/bin/bash
# Makes an installer from the sample package as a builder does: the program
# files into setup.pck, that and the setup files behind the stub.
# usage: sample-installer.sh HOST_BUILD WIN_BUILD WORK_FOLDER INSTALLER_NAME
# The work folder is made anew; the installer lands in it.
set -euo pipefail
host="$1"
win="$2"
work="$3"
top="$(cd "$(dirname "$0")/.." && pwd)"
pack="$host/tools/ombrix-pack"
rm -rf "$work"
mkdir -p "$work/stage"
cp -p "$top"/examples/sample/setup/* "$work/stage/"
"$pack" create "$work/stage/setup.pck" "$top/examples/sample/program" >/dev/null
"$pack" create "$work/$4" "$work/stage" --stub "$win/ombrix.exe" >/dev/null
