#!/usr/bin/env bash
# Starts the desktop program under Xvfb twice with a private settings folder, reads the
# window description it writes (VANTORIX_WINDOW_DUMP) and takes screenshots of the screen.
#   desktop-smoke.sh <vantorix executable> <work folder>
# Run 1: fresh settings: maximised frame, tip of the day on top, placement written on exit.
# Run 2: a stored normal placement and tips off: the frame comes back where it was.
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work/home/.config"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
settings="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Vantorix.conf"

fail() {
  echo "desktop-smoke: $*" >&2
  exit 1
}

# run <name>: one start of the program; leaves <name>.txt, <name>.png and <name>.log.
run() {
  local name=$1
  VANTORIX_WINDOW_DUMP="$work/$name.txt" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    exe=$1 dump=$2 shot=$3
    "$exe" & pid=$!
    for _ in $(seq 600); do
      [ -s "$dump" ] && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    [ -s "$dump" ] || { echo "no window description written" >&2; kill -KILL $pid; exit 1; }
    sleep 1  # let the dialogs paint before the picture is taken
    import -window root "$shot"
    kill -TERM $pid
    wait $pid
  ' _ "$exe" "$work/$name.txt" "$work/$name.png" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; fail "run $name failed"; }
  identify "$work/$name.png" | grep -q ' 1280x1024 ' || fail "no screenshot from run $name"
}

expect_line() {  # expect_line <file> <exact line>
  grep -qxF -- "$2" "$1" || fail "$(basename "$1") lacks the line: $2"
}

# Run 1 starts with no settings at all, so the start-up demo plays; run 2 has it off.
run first
dump="$work/first.txt"
expect_line "$dump" 'title "Vantorix"'
expect_line "$dump" 'state maximised'
menus=$(grep -E '^(menu|top) ' "$dump" | tr '\n' '|')
[ "$menus" = 'menu "&File"|menu "&View"|menu "Options"|top 32783 "" disabled|menu "Create Video Clip"|menu "Hide Selection"|menu "&Help"|menu "Download Some Models"|menu "On-Line Instructions"|' ] ||
  fail "menu bar order: $menus"
help=$(sed -n '/^menu "&Help"/,/^menu "Download/p' "$dump" | sed -n '2,5p' | tr '\n' '|')
[ "$help" = '  104 "Ti&p of the Day..." enabled|  separator|  57664 "&About Vantorix..." F10 enabled|  32812 "On Line Help" enabled|' ] ||
  fail "Help menu: $help"
expect_line "$dump" '  32794 "Model 1" checked enabled'
[ "$(grep -c '^  57600 "&New" Ctrl+N' "$dump")" = 3 ] || fail "&New: twice in File, once on the toolbar"
expect_line "$dump" 'toolbar 48x48'
buttons=$(sed -n '/^toolbar/,/^status/p' "$dump" | sed -E 's/^  ([0-9]+|separator).*/\1/;/^(toolbar|status)/d' | tr '\n' ' ')
[ "$buttons" = '57600 separator 32772 32785 32791 32773 57664 separator 32792 32793 separator 32811 ' ] ||
  fail "toolbar order: $buttons"
expect_line "$dump" 'status "Left click on the screen to move around"'
grep -qE '^MainWndPos="?2,3,-?[0-9]+(,-?[0-9]+){7}"?$' "$settings" ||
  fail "placement not written on exit: $(cat "$settings")"

cat >"$settings" <<'CONF'
[Settings]
MainWndPos="0,1,-1,-1,-1,-1,100,80,900,680"

[Tip]
StartUp=1

[ShowDemo]
Value=2
CONF
run second
expect_line "$work/second.txt" 'state normal'
expect_line "$work/second.txt" 'geometry 100,80,800,600'
grep -qE '^MainWndPos="?0,1,-1,-1,-1,-1,100,80,900,680"?$' "$settings" ||
  fail "placement not kept: $(grep MainWndPos "$settings")"
echo "desktop-smoke: screenshots in $work/first.png and $work/second.png"
