#!/bin/bash
# The installer stub and the uninstaller link only DLLs that Windows always
# loads from its own folder (the known DLLs), so no DLL planted beside them
# in a download or installation folder can be loaded in their place; every
# other library is loaded at run time by full path. Their manifests ask for
# the highest available execution level and for version 6 of the common
# controls. Prints each program's size and imports.
# usage: program_imports_test.sh PROGRAM.exe...
set -euo pipefail
. "$(dirname "$0")/common.sh"
known="ADVAPI32.DLL COMDLG32.DLL GDI32.DLL IMM32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL OLEAUT32.DLL SHELL32.DLL SHLWAPI.DLL USER32.DLL"

for program in "$@"; do
  name="$(basename "$program")"
  imports="$(i686-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)"
  [ -n "$imports" ] || fail "$name: no import table found"
  for dll in $imports; do
    [[ " $known " == *" $dll "* ]] || fail "$name: $dll is imported directly but is no known DLL"
  done
  LC_ALL=C grep -aq 'requestedExecutionLevel level="highestAvailable"' "$program" ||
    fail "$name: the manifest does not ask for the highest available level"
  LC_ALL=C grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$program" ||
    fail "$name: the manifest does not ask for version 6 of the common controls"
  echo "$name: $(stat -c %s "$program") bytes; imports: $(echo $imports)"
done
