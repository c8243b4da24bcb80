#!/usr/bin/env bash
# The source folders form layers; Qt-free code includes only its own folder and the layers
# below it. Windows, pages and dialogs (the files that include Qt) sit on top of everything.
#
#   platform < assets < scene < render < {models environment effects animation}
#            < {persistence export} < frame < app
#
# Usage: check-layers.sh SRC_DIR. Prints every include that points the wrong way; exit 1 if any.
set -u
src=${1:?usage: check-layers.sh SRC_DIR}

rank() {
  case $1 in
    platform) echo 0 ;;
    assets) echo 1 ;;
    scene) echo 2 ;;
    render) echo 3 ;;
    models | environment | effects | animation) echo 4 ;;
    persistence | export) echo 5 ;;
    frame) echo 6 ;;
    app) echo 7 ;;
    *) echo -1 ;;
  esac
}

faults=0
while IFS= read -r -d '' file; do
  grep -q '^#include <Q' "$file" && continue  # a window, page or dialog
  from=$(basename "$(dirname "$file")")
  from_rank=$(rank "$from")
  if [ "$from_rank" -lt 0 ]; then
    echo "$file: folder '$from' has no place in the layers"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r to; do
    [ "$to" = "$from" ] && continue
    to_rank=$(rank "$to")
    [ "$to_rank" -lt 0 ] && continue  # not one of ours
    if [ "$to_rank" -ge "$from_rank" ]; then
      echo "$file includes $to/: $from may use only the layers below it"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$file" | sort -u)
done < <(find "$src" -mindepth 2 -name '*.h' -print0 -o -mindepth 2 -name '*.cpp' -print0)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) against the layers"
  exit 1
fi
echo "layers: every include points down"
