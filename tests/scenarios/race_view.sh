#!/usr/bin/env bash
# The view stays clear: over 60 s of racing (no input, the bot on three seeds, and a car
# held along each edge of its corridor), no scenery prop stands in the sight from the camera to the car and the boss
# (tests/scenarios/viewcone.py), in any dump. The measure itself is checked to catch a
# prop placed on that sight.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{ echo "frames 1"; for i in $(seq 120); do echo "seconds 0.5"; echo dump; done; } > "$WORK/idle.script"
{
  echo "frames 1"
  # Along the left edge of the corridor, over to the right edge and along it, back, then
  # along its top and its bottom: the boss then flies at the far edge, close ahead.
  for step in Left:16 Right:32 Left:16 Up:12 Down:12; do
    echo "key down ${step%:*}"
    for i in $(seq "${step#*:}"); do echo "seconds 0.5"; echo dump; done
    echo "key up ${step%:*}"
  done
} > "$WORK/sweep.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/idle" --script "$WORK/idle.script" > "$WORK/idle.jsonl"
for seed in 1 2 3; do
  "$SKYWAY" --headless --quiet --autopilot --seed $seed --scene 2 --data-dir "$WORK/bot$seed" --script "$WORK/idle.script" > "$WORK/bot$seed.jsonl"
done
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/sweep" --script "$WORK/sweep.script" > "$WORK/sweep.jsonl"

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import copy, json, sys
sys.path.insert(0, sys.argv[2])
import viewcone
w = sys.argv[1]
# Over the road: x -14..14 (the car's corridor keeps it there; the test would not judge a
# car that left it).
def on_road(x):
    if x.get("scene") != 2 or not x.get("player") or not x["player"].get("position"):
        return False  # the race was won and left
    p = x["player"]["position"]
    return abs(p[0]) <= 14.5 and -10.0 <= p[1] <= 14.0
for name in ("idle", "bot1", "bot2", "bot3", "sweep"):
    d = [json.loads(l) for l in open(f"{w}/{name}.jsonl") if l.startswith("{")]
    looked = [x for x in d if on_road(x)]
    assert len(looked) >= 60, f"{name}: only {len(looked)} dumps with the car on the road"
    assert all(len(x["scenery"]["props"]) > 20 for x in looked), f"{name}: the dump lists no scenery"
    bad = [(x["time"], viewcone.blockers(x)) for x in looked if viewcone.blockers(x)]
    assert not bad, f"{name}: scenery in the sight of the car and the boss: {bad[:5]}"
    print(f"ok: {name}: no scenery in the sight in {len(looked)} dumps ({len(looked[0]['scenery']['props'])} props each)")
    # The measure catches a prop halfway between the camera and the boss, and one just
    # beside the car.
    x = copy.deepcopy(looked[len(looked) // 2])
    cam, car, boss = x["scenery"]["camera"], x["player"]["position"], x["enemies"]["boss"]["position"]
    mid = [(a + b) / 2 for a, b in zip(cam, boss)]
    x["scenery"]["props"] = [["Probe", mid[0] - 1, mid[1] - 1, mid[2] - 1, mid[0] + 1, mid[1] + 1, mid[2] + 1],
                             ["Probe2", car[0] + 1.0, car[1], car[2], car[0] + 2.0, car[1] + 1, car[2] + 1]]
    assert viewcone.blockers(x) == ["Probe", "Probe2"], viewcone.blockers(x)
print("ok: the measure finds props placed in the sight")
PY
echo "race_view: all checks passed"
