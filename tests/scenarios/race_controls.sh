#!/usr/bin/env bash
# The on-screen controls steer the car: holding the left button while a second finger drags
# the swipe pad upward moves the car left and up.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# Headless screens are 1920 x 1080 like the UI's reference; the pad's centre is (1490, 380).
cat > "$WORK/controls.script" <<'S'
frames 2
dump
touch begin 1 1490 380
frames 1
touch move 1 1490 480
hold TurnLeft 4
dump
touch end 1 1490 480
seconds 3
dump
S
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/controls.script" > "$WORK/out.jsonl"
check "$WORK/out.jsonl" 'd[1]["player"]["position"][0] < d[0]["player"]["position"][0] - 5' "car moved left"
check "$WORK/out.jsonl" 'd[1]["player"]["position"][1] > d[0]["player"]["position"][1] + 5' "car moved up"
check "$WORK/out.jsonl" 'd[1]["player"]["direction"] == 0 and d[1]["player"]["vertical"] == 1' "left released, pad still held at the dump"
check "$WORK/out.jsonl" 'd[2]["player"]["vertical"] == 0 and d[2]["player"]["direction"] == 0' "both controls send 0 once released"
check "$WORK/out.jsonl" '"FpsLabel" in d[1]["ui"] and d[1]["ui"]["FpsLabel"]["text"].startswith("FPS: ")' "frame-rate read-out shown"
echo "race_controls: all checks passed"
