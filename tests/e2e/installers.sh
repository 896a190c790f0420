# What the installer test scripts share; sourced with the script's own
# arguments HOST_OMBRIX_PACK WIN_BUILD_FOLDER. It makes a work folder that
# goes when the script ends (unless KEEP is set), and tells the test probe
# to log into it. The probe stands in for every program the installer
# starts and logs one line per start:
#   NAME|WORKING FOLDER|%SetupExeDir%|%InstallDir%|COMMAND LINE|
pack="$1"
win="$(cd "$2" && pwd)"
run="$win/wine-run"
stub="$win/ombrix.exe"
probe="$win/tests/test_probe.exe"
console_probe="$win/tests/test_probe_console.exe"
driver="$win/tests/test_driver.exe"
work="$(mktemp -d /tmp/ombrix-stub-XXXXXX)"
background=()
cleanup() {
  # Programs held by the release file end; everything started in the
  # background is stopped.
  touch "$work/release"
  for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/common.sh"
drive() { "$run" "$driver" --timeout 30 "$@" | tr -d '\r'; }
guid='\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}'
guid_folder='C:\\users\\[^\\]+\\Temp\\'"$guid"
drive_c="$(realpath "$WINEPREFIX")/drive_c"

export OMBRIX_PROBE_LOG
log="$work/probe.log"
OMBRIX_PROBE_LOG="$(winpath "$log")"

# make_installer NAME SETUP_INI [HELPER=CODE | +FILE=TEXT | <FILE=SOURCE ...]:
# an installer NAME.exe whose setup files are that setup.ini, setup.pck with
# a small program ($program, a copy of the probe), and the helper programs
# named: a code of "empty" makes a zero-byte helper, "hold" one that runs
# until $release exists, a name ending in "!" a console helper. +FILE=TEXT
# writes a setup file with that text, <FILE=SOURCE copies one.
release="$work/release"
# The program's file name; each script has its own, so that one script's
# running program never counts as another's (the running-program check).
program="${program:-viewer.exe}"
make_installer() {
  local name="$1" ini="$2"
  shift 2
  local setup="$work/$name/setup" files="$work/$name/program"
  mkdir -p "$setup" "$files/data"
  printf '%s' "$ini" | sed 's/$/\r/' >"$setup/setup.ini"
  cp "$probe" "$files/$program"
  seq 1 5000 >"$files/data/numbers.txt"
  touch -d '2020-02-02 02:02:02 UTC' "$files/data/numbers.txt"
  for helper in "$@"; do
    case "$helper" in
      +*)
        printf '%s' "${helper#*=}" >"$setup/$(echo "${helper%%=*}" | cut -c2-)"
        continue
        ;;
      \<*)
        cp "${helper#*=}" "$setup/$(echo "${helper%%=*}" | cut -c2-)"
        continue
        ;;
    esac
    local file="${helper%%=*}" code="${helper#*=}" source="$probe"
    if [ "${file%!}" != "$file" ]; then
      file="${file%!}"
      source="$console_probe"
    fi
    if [ "$code" = empty ]; then
      : >"$setup/$file.exe"
    elif [ "$code" = hold ]; then
      cp "$source" "$setup/$file.exe"
      winpath "$release" >"$setup/$file.hold"
    else
      cp "$source" "$setup/$file.exe"
      printf '%s' "$code" >"$setup/$file.code"
    fi
  done
  "$pack" create "$setup/setup.pck" "$files" >/dev/null
  "$pack" create "$work/$name.exe" "$setup" --stub "$stub" >/dev/null
}

# install NAME ARGUMENTS...: runs the installer and checks its exit code,
# 0 or $expect (2 for a run that installs nothing). A run that waits for a
# person is stopped after $limit seconds and fails.
limit=120
install() {
  local name="$1" status=0
  shift
  : >"$log"
  timeout "$limit" "$run" "$work/$name.exe" "$@" || status=$?
  [ "$status" -ne 124 ] || fail "$name $*: still running after $limit seconds"
  [ "$status" -eq "${expect:-0}" ] || fail "$name $*: exit code $status"
}

logged() { tr -d '\r' <"$log"; }
helpers_logged() { logged | cut -d'|' -f1 | tr '\n' ' ' | sed 's/ $//'; }
field() { logged | grep "^$1|" | head -n 1 | cut -d'|' -f"$2"; }
unix_of() {  # C:\a\b -> the prefix's drive_c/a/b, Z:\a\b -> /a/b
  local p="${1//\\//}"
  case "$p" in
    C:/* | c:/*) echo "$drive_c/${p:3}" ;;
    Z:/* | z:/*) echo "/${p:3}" ;;
  esac
}
# same_tree PACKED INSTALLED: the packed files arrived as they are, and the
# installation wrote its "uninstall.dat" beside them.
same_tree() { diff -r -x uninstall.dat "$1" "$2" >/dev/null && [ -f "$2/uninstall.dat" ]; }

installed="$work/installed"
ini_for() {  # ini_for TITLE [PROG_EXE [EXTRA LINES]]
  printf '[Info]\nTitel=%s\nVersion=1.0\nGUID=\n\n[Settings]\nProgExe=%s\nDefaultDir=%s\n%s\n' \
    "$1" "${2-$program}" "$(winpath "$installed")" "${3:-}"
}


# The user's folders under Wine, as Windows names them: user_folders sets
# $desktop, $programs and $startup (each with a trailing backslash).
windows_folder() { "$run" cmd /c echo "$1" | tr -d '\r'; }
user_folders() {
  local profile appdata
  { read -r profile; read -r appdata; } < <("$run" cmd /c 'echo %USERPROFILE%&echo %APPDATA%' | tr -d '\r')
  desktop="$profile\\Desktop\\"
  programs="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\"
  startup="${programs}StartUp\\"  # as Wine names it
}

# reg_value KEY NAME: the value's data, "<missing>" when there is none (an
# empty NAME reads the key's default value).
reg_value() {
  local out
  if [ -z "$2" ]; then
    out="$("$run" reg query "$1" /ve 2>/dev/null | tr -d '\r' | grep -E "^    \(Default\)    REG_SZ" || true)"
  else
    out="$("$run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -E "^    $2    REG_SZ" || true)"
  fi
  if [ -z "$out" ]; then echo "<missing>"; else printf '%s' "${out#*REG_SZ    }"; fi
}
# link_field LINK FIELD: a field of a shortcut as IShellLinkA reads it.
reader="$win/tests/link_reader.exe"
link_field() { "$run" "$reader" "$(winpath "$(unix_of "$1")")" 2>/dev/null | tr -d '\r' | grep "^$2=" | cut -d= -f2-; }
