#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: the layout, the
# menu entry, the scene file type and the manual page; then runs the installed program with
# the build folder out of reach (hidden under an empty mount where unshare allows it):
# `render` of the installed demo into a video that ffprobe reads back, `info` of an installed
# model, and the desktop program under Xvfb. Nothing may appear in the program folder.
# Last, `make uninstall`'s script takes every installed file away again.
#   installed-program.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/vantorix-installed-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
data=$prefix/share/vantorix

fail() {
  echo "installed-program: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
cp "$build/install_manifest.txt" "$work/installed-files.txt"

# ---- the tree -----------------------------------------------------------------------------
[ -x "$prefix/bin/vantorix" ] || fail "no bin/vantorix"
for f in share/applications/vantorix.desktop share/mime/packages/vantorix.xml \
  share/man/man1/vantorix.1.gz; do
  [ -s "$prefix/$f" ] || fail "no $f"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/vantorix.png mimetypes/application-x-vantorix-scene.png; do
    f=$prefix/share/icons/hicolor/${size}x${size}/$icon
    [ "$(identify -format '%wx%h' "$f" 2>/dev/null)" = "${size}x${size}" ] ||
      fail "icon $f is not ${size}x${size}"
  done
done
# The program folder holds the catalogue as built, and nothing else of the build folder.
{ cat "$build/catalogue.files" "$build/sequences.files"; } | sort >"$work/expected"
(cd "$data" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" >&2 || fail "the program folder differs from the catalogue"
while IFS= read -r name; do
  cmp -s "$build/$name" "$data/$name" || fail "$name differs from the build's"
done <"$work/expected"

# ---- the desktop's view of it -------------------------------------------------------------
desktop-file-validate "$prefix/share/applications/vantorix.desktop" ||
  fail "desktop-file-validate rejects the entry"
grep -qx 'Exec=vantorix %f' "$prefix/share/applications/vantorix.desktop" ||
  fail "the entry does not pass the file to open"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/vantorix.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database rejects the type"
grep -q '<comment>Vantorix scene</comment>' "$work/mime/application/x-vantorix-scene.xml" ||
  fail "no \"Vantorix scene\" type"
grep -q ':application/x-vantorix-scene:\*\.vtrx' "$work/mime/globs2" || fail "*.vtrx is not globbed"
warnings=$(zcat "$prefix/share/man/man1/vantorix.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"

# ---- the installed program, the build folder hidden ---------------------------------------
if unshare -rm true 2>/dev/null; then
  hidden() { unshare -rm sh -c 'mount -t tmpfs tmpfs "$0" && exec "$@"' "$build" "$@"; }
else
  echo "installed-program: unshare is not allowed here; the build folder stays reachable" >&2
  hidden() { "$@"; }
fi
listing() { find "$data" -printf '%p %s %T@ %m\n' | sort; }
listing >"$work/before"
cd "$work"

hidden "$prefix/bin/vantorix" render "$data/Demo1.vtrx" --reader demo -o "$work/demo.avi" \
  --frames 12 --size 160x120 >"$work/render.log" 2>&1 ||
  { cat "$work/render.log" >&2; fail "render from the installed catalogue failed"; }
! grep -q "catalogue\|Unable to find" "$work/render.log" ||
  { cat "$work/render.log" >&2; fail "render missed catalogue files"; }
probe=$(ffprobe -v error -count_frames -show_entries \
  stream=codec_type,width,height,r_frame_rate,nb_read_frames -of compact=p=0:nk=0 "$work/demo.avi")
[ "$probe" = "codec_type=video|width=160|height=120|r_frame_rate=25/1|nb_read_frames=12" ] ||
  fail "ffprobe reads: $probe"

info=$(hidden "$prefix/bin/vantorix" info --format tsv "$data/Models/Spitfire.3ds")
[[ "$info" == *$'\nobject\t'* ]] || fail "info of an installed model: $info"

# The desktop program: it starts, finds its catalogue and plays the installed demo (a model
# it could not find would stop it at a message box before any frame).
mkdir -p "$work/home/.config/Local AppWizard-Generated Applications" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Tip]\nStartUp=1\n' >"$work/home/.config/Local AppWizard-Generated Applications/Vantorix.conf"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime \
  VANTORIX_WINDOW_DUMP=$work/window.txt \
  hidden env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c '
    "$1" & pid=$!
    for _ in $(seq 600); do
      [ -s "$2" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    kill -TERM $pid 2>/dev/null
    wait $pid
  ' _ "$prefix/bin/vantorix" "$work/window.txt" >"$work/desktop.log" 2>&1 || true
grep -qx 'title "Vantorix"' "$work/window.txt" 2>/dev/null ||
  { cat "$work/desktop.log" >&2; fail "the installed desktop program rendered no frames"; }
! grep -q "catalogue" "$work/desktop.log" || { cat "$work/desktop.log" >&2; fail "desktop start"; }

listing >"$work/after"
diff -u "$work/before" "$work/after" >&2 || fail "something was written into the program folder"

# ---- an executable without its catalogue names where it looked --------------------------
mkdir -p "$work/lonely/bin"
cp "$prefix/bin/vantorix" "$work/lonely/bin/"
"$work/lonely/bin/vantorix" render "$data/Demo1.vtrx" --reader demo -o "$work/lonely.avi" \
  --frames 1 --size 64x48 >"$work/lonely.log" 2>&1 || true
line="vantorix: cannot find the program's catalogue (Models, Textures, SkyBox); looked in $work/lonely/bin and $work/lonely/share/vantorix"
grep -qxF "$line" "$work/lonely.log" || { cat "$work/lonely.log" >&2; fail "no line naming the folders"; }
# ---- make uninstall --------------------------------------------------------------------
rm -rf "$work/lonely"
"$(dirname "$0")/../../scripts/uninstall" "$work/installed-files.txt" "$prefix" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "uninstall failed"; }
left=$(find "$prefix" -type f ! -path "$prefix/share/mime/*" ! -name mimeinfo.cache)
[ -z "$left" ] || fail "uninstall left files behind: $left"
[ ! -e "$data" ] || fail "uninstall left the program folder"
echo "installed-program: all checks passed"
