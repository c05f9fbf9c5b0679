#!/usr/bin/env bash
# However long a key is held, the car stays in the corridor over the road (11 either side of
# the middle, 1 to 10 high): it slides to the side or the floor or ceiling and along it, and
# flies on along the road. Released, it steers away from the side again.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# Keys held for 60 s (dumps every second), then released and the opposite held for 2 s.
CASES=("Right" "Left" "Up" "Down" "Right Up" "Left Down")
OPPOSITE=("Left" "Right" "Down" "Up" "Left" "Right")
for i in "${!CASES[@]}"; do
  {
    echo "frames 1"
    for key in ${CASES[$i]}; do echo "key down $key"; done
    for s in $(seq 1 60); do echo "seconds 1"; echo dump; done
    for key in ${CASES[$i]}; do echo "key up $key"; done
    echo "key down ${OPPOSITE[$i]}"
    echo "seconds 2"
    echo dump
  } > "$WORK/case$i.script"
  "$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/d$i" --script "$WORK/case$i.script" > "$WORK/case$i.jsonl" &
done
wait

python3 - "$WORK" "${CASES[@]}" <<'PY' || fail "the car left its corridor"
import json, sys
ok = True
for i, keys in enumerate(sys.argv[2:]):
    d = [json.loads(l) for l in open(f"{sys.argv[1]}/case{i}.jsonl") if l.startswith("{")]
    held, after = d[:-1], d[-1]
    xs = [x["player"]["position"][0] for x in held]
    ys = [x["player"]["position"][1] for x in held]
    inside = all(-11.001 <= x <= 11.001 for x in xs) and all(0.999 <= y <= 10.001 for y in ys)
    # Every key held reaches its wall: x at +-11, y at 1 or 10 (Right also sinks with the bank).
    wall = {"Right": abs(xs[-1] - 11) < 0.01, "Left": abs(xs[-1] + 11) < 0.01,
            "Up": abs(ys[-1] - 10) < 0.01, "Down": abs(ys[-1] - 1) < 0.01}
    reached = all(wall[k] for k in keys.split())
    # Still flying on along the road: 10 units a second, less what the car's pitch (30 degrees
    # while Up or Down is held) turns upward or downward, which is 6.2 a second at the ceiling.
    run = held[-1]["player"]["position"][2] - held[0]["player"]["position"][2]
    cruising = 0.5 * 590 < run < 590 + 2
    back = abs(after["player"]["position"][0] - xs[-1]) > 2 or abs(after["player"]["position"][1] - ys[-1]) > 2
    print(f"{keys}: x {min(xs):.2f}..{max(xs):.2f}, y {min(ys):.2f}..{max(ys):.2f}, "
          f"inside {inside}, at the wall {reached}, {run:.0f} along the road, steers away {back}")
    ok = ok and inside and reached and cruising and back
sys.exit(0 if ok else 1)
PY
echo "race_corridor: all checks passed"
