#!/bin/bash
# The installer stub links only DLLs that Windows always loads from its own
# folder (the known DLLs), so no DLL planted beside an installer in a download
# folder can be loaded in its place; every other library is loaded at run time
# by full path. Its manifest asks for the highest available execution level
# and for version 6 of the common controls. Prints the size and the imports.
# usage: stub_imports_test.sh WIN_BUILD_FOLDER
set -euo pipefail
stub="$1/ombrix.exe"
. "$(dirname "$0")/common.sh"
known="ADVAPI32.DLL COMDLG32.DLL GDI32.DLL IMM32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL OLEAUT32.DLL SHELL32.DLL SHLWAPI.DLL USER32.DLL"

imports="$(i686-w64-mingw32-objdump -p "$stub" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)"
[ -n "$imports" ] || fail "no import table found"
for dll in $imports; do
  [[ " $known " == *" $dll "* ]] || fail "$dll is imported directly but is no known DLL"
done
LC_ALL=C grep -aq 'requestedExecutionLevel level="highestAvailable"' "$stub" ||
  fail "the manifest does not ask for the highest available level"
LC_ALL=C grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$stub" ||
  fail "the manifest does not ask for version 6 of the common controls"
echo "ombrix.exe: $(stat -c %s "$stub") bytes; imports: $(echo $imports)"
