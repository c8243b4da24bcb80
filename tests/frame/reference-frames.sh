#!/usr/bin/env bash
# Renders the demo and the heavy benchmark scene at 64 x 48 and compares chosen frames with
# the pictures kept in tests/frame/reference: whatever is changed for speed must leave the
# pictures as they were.
#   reference-frames.sh <vantorix> <program dir> <reference dir>          compare
#   reference-frames.sh <vantorix> <program dir> <reference dir> --write  write the references
# A frame passes when at most 1% of its pixels differ by more than 4% in any channel.
set -euo pipefail

vantorix=${1:?usage: reference-frames.sh <vantorix> <program dir> <reference dir> [--write]}
program=${2:?}
reference=${3:?}
mode=${4:-compare}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

frames=121
picked="0 30 60 90 120"
allowed=$(( 64 * 48 / 100 ))
failed=0

check_scene() {
  local name=$1 scene=$2 reader=$3
  local video="$work/$name.avi"
  "$vantorix" render "$scene" --reader "$reader" -o "$video" --codec rawvideo \
    --frames "$frames" --size 64x48 >"$work/$name.log" 2>&1 || {
    echo "FAIL $name: render failed"; cat "$work/$name.log"; failed=1; return; }
  local counted
  counted=$(ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=nb_read_frames,width,height -of csv=p=0 "$video")
  if [ "$counted" != "64,48,$frames" ]; then
    echo "FAIL $name: ffprobe reads '$counted', expected 64,48,$frames"; failed=1; return
  fi
  for n in $picked; do
    local png="$work/$name-$n.png"
    ffmpeg -v error -i "$video" -vf "select=eq(n\,$n)" -frames:v 1 "$png"
    local kept="$reference/$name-$n.png"
    if [ "$mode" = --write ]; then
      cp "$png" "$kept"
      continue
    fi
    local differing
    differing=$(compare -metric AE -fuzz 4% "$kept" "$png" null: 2>&1 || true)
    differing=${differing%% *}
    if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt "$allowed" ]; then
      echo "FAIL $name frame $n: $differing pixels differ (at most $allowed allowed)"
      mkdir -p "$program/test-artefacts/reference-frames"
      cp "$png" "$program/test-artefacts/reference-frames/$name-$n-actual.png"
      failed=1
    else
      echo "ok   $name frame $n: $differing pixels differ"
    fi
  done
}

check_scene demo "$program/Demo1.vtrx" demo
check_scene heavy "$program/bench/Heavy.vtrx" sequence
exit $failed
