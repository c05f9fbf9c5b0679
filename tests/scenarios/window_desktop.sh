#!/usr/bin/env bash
# The window as a desktop program: it reopens at the size the player left it at (unless the
# command line gives one), plays keys by their place on the keyboard through the player's key
# table, and keeps the default keys when that table is damaged.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_desktop
png_size() {
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}

# The size is remembered between runs, and a size on the command line wins over it.
data="$WORK/data"
run_window --quiet --scene 1 --data-dir "$data" --width 900 --height 600 --frames 5 --screenshot "$WORK/a.png"
[ "$(png_size "$WORK/a.png")" = "900x600" ] || fail "first window is $(png_size "$WORK/a.png")"
[ -f "$data/window.json" ] || fail "the window state was not written"
run_window --quiet --scene 1 --data-dir "$data" --frames 5 --screenshot "$WORK/b.png"
[ "$(png_size "$WORK/b.png")" = "900x600" ] || fail "the window did not reopen at 900x600 but $(png_size "$WORK/b.png")"
run_window --quiet --scene 1 --data-dir "$data" --width=1000 --height=700 --frames 5 --screenshot "$WORK/c.png"
[ "$(png_size "$WORK/c.png")" = "1000x700" ] || fail "the command line's size did not win"
echo 'ok: the window reopens at the size it was left at'
echo '{"x": 1, "width": "wide"' > "$data/window.json"
run_window --scene 1 --data-dir "$data" --frames 5 --screenshot "$WORK/d.png" 2> "$WORK/d.err"
[ "$(png_size "$WORK/d.png")" = "1280x720" ] || fail "a damaged window state did not give the default size"
grep -aq "damaged" "$WORK/d.err" || fail "a damaged window state was not reported"
echo 'ok: a damaged window state gives the default window'

# Steering left moved to J: J steers the car left, A no longer does.
cat > "$data/keys.json" <<'J'
{"steer-left": ["J"]}
J
cat > "$WORK/keys.script" <<'S'
frames 2
dump
sdl key down J
seconds 2
dump
sdl key up J
sdl key down A
seconds 2
dump
sdl key up A
S
run_window --quiet --scene 2 --data-dir "$data" --script "$WORK/keys.script" > "$WORK/keys.jsonl"
check "$WORK/keys.jsonl" 'd[1]["player"]["position"][0] < d[0]["player"]["position"][0] - 3' "the remapped J steers left"
check "$WORK/keys.jsonl" 'd[2]["player"]["direction"] == 0' "A is no longer bound"

# A damaged table keeps the default keys and says so; the player's file is left for them to mend.
echo '{"steer-left": [' > "$data/keys.json"
run_window --scene 2 --data-dir "$data" --script "$WORK/keys.script" > "$WORK/damaged.jsonl" 2> "$WORK/damaged.err"
grep -aq "keys.json is damaged" "$WORK/damaged.err" || fail "the damaged key table was not reported"
check "$WORK/damaged.jsonl" 'd[2]["player"]["direction"] == -1' "the default A steers left again"
[ "$(cat "$data/keys.json")" = '{"steer-left": [' ] || fail "the damaged key table was overwritten"

# The window carries the game's icon (the window manager's _NET_WM_ICON property).
icon_check() {
  "$SKYWAY" --quiet --scene 1 --data-dir "$WORK/icon" --seconds 30 > /dev/null 2>&1 &
  local pid=$! found=""
  for _ in $(seq 1 40); do
    sleep 0.25
    found=$(xprop -name "Neon Skyway" _NET_WM_ICON 2> /dev/null | head -c 200 || true)
    [ -n "$found" ] && break
  done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  case "$found" in *"Icon (64 x 64)"*) echo "ok: the window shows the 64x64 icon" ;;
    *) echo "FAIL: no icon on the window: $found" >&2; return 1 ;; esac
}
if command -v xprop > /dev/null; then
  export -f icon_check
  export SKYWAY WORK
  if [ -n "${DISPLAY:-}" ]; then icon_check; else xvfb-run -a -s "-screen 0 1280x720x24" bash -c icon_check; fi \
    || fail "the window has no icon"
fi
echo "window_desktop: all checks passed"
