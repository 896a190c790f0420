#!/bin/sh
# The installer's folders depend one way only:
#   base -> platform -> pack, config -> ui -> uninstall -> actions -> startup
# A file may include its own folder and the folders to its left, never one
# to its right, and pack and config not each other. The uninstaller is a
# top layer beside the installer's actions and start-up: it builds on
# uninstall/ and below, never on the installer's state in actions/ and
# startup/, and nothing builds on it.
# usage: layering_test.sh SOURCE_FOLDER
set -u
src="$1"
rank() {
  case "$1" in
    base) echo 0 ;; platform) echo 1 ;; pack) echo 2 ;; config) echo 2 ;; ui) echo 3 ;;
    uninstall) echo 4 ;; actions) echo 5 ;; uninstaller) echo 5 ;; startup) echo 6 ;; *) echo 99 ;;
  esac
}
status=0
for file in $(cd "$src" && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||'); do
  layer="${file%%/*}"
  own=$(rank "$layer")
  [ "$own" = 99 ] && continue
  for included in $(sed -n 's/^#include "\([a-z_]*\)\/.*"/\1/p' "$src/$file"); do
    [ "$included" = "$layer" ] && continue
    other=$(rank "$included")
    if [ "$other" -ge "$own" ] || [ "$included" = uninstaller ]; then
      echo "$file includes $included/, which does not lie below $layer/"
      status=1
    fi
  done
done
[ $status = 0 ] && echo "layering: every include points down"
exit $status
