#!/usr/bin/env bash
# Holding right banks the car to about 345 degrees of roll while it slides right (as far as
# the corridor's side).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

cat > "$WORK/steer.script" <<'S'
key down Right
seconds 20
dump
key up Right
seconds 20
dump
S
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/steer.script" > "$WORK/out.jsonl"
check "$WORK/out.jsonl" 'abs(d[0]["player"]["euler"][2] - 345) < 0.5' "roll settles at about 345 degrees"
check "$WORK/out.jsonl" 'abs(d[0]["player"]["position"][0] - 11) < 0.05' "car slid to the right, up to the corridor's side"
check "$WORK/out.jsonl" 'abs(((d[1]["player"]["euler"][2] + 180) % 360) - 180) < 0.5' "roll returns to level once released"
echo "race_steering: all checks passed"
