#!/usr/bin/env bash
# Keyboard and gamepad play the race through the real input path: SDL events pushed into the
# window's queue reach the same turn buttons and swipe pad as touches do.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_input

cat > "$WORK/keys.script" <<'S'
frames 2
dump
sdl key down Left
sdl key down W
seconds 3
dump
sdl key up Left
sdl key up W
seconds 2
dump
sdl axis leftx 1
sdl axis lefty 1
seconds 3
dump
sdl axis leftx 0
sdl axis lefty 0
seconds 2
dump
S
run_window --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/keys.script" > "$WORK/out.jsonl"
check "$WORK/out.jsonl" 'd[1]["player"]["position"][0] < d[0]["player"]["position"][0] - 5' "left arrow steers left"
check "$WORK/out.jsonl" 'd[1]["player"]["position"][1] > d[0]["player"]["position"][1] + 5' "W flies up"
check "$WORK/out.jsonl" 'd[1]["player"]["direction"] == -1 and d[1]["player"]["vertical"] == 1' "through the turn button and the pad"
check "$WORK/out.jsonl" 'd[2]["player"]["direction"] == 0 and d[2]["player"]["vertical"] == 0' "released keys send 0"
check "$WORK/out.jsonl" 'd[3]["player"]["position"][0] > d[2]["player"]["position"][0] + 5' "stick right steers right"
check "$WORK/out.jsonl" 'd[3]["player"]["position"][1] < d[2]["player"]["position"][1] - 5' "stick down flies down"
check "$WORK/out.jsonl" 'd[4]["player"]["direction"] == 0 and d[4]["player"]["vertical"] == 0' "centred stick sends 0"
echo "window_input: all checks passed"
