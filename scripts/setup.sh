#!/bin/sh
# Installs what the build and the tests need on Debian 12, as root.
# Idempotent: when everything is already there it only checks and returns.
set -eu

PACKAGES="cmake make g++ g++-mingw-w64-i686 wine wine32:i386 wine64 xvfb xauth
 clang libclang-rt-14-dev googletest zlib1g-dev time locales imagemagick"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages:$missing (run as root to install them)" >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
fi

# Wine takes the user's language from the Unix locale, which must exist:
# the tests run programs as English users, with UTF-8 file names.
for locale in en_US; do
  if ! locale -a 2>/dev/null | grep -qix "$locale.utf8"; then
    if [ "$(id -u)" != 0 ]; then
      echo "setup: locale $locale.UTF-8 missing (run as root to make it)" >&2
      exit 1
    fi
    localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done

exit 0
