#!/usr/bin/env bash
# What a person sees of the enemies: the boss (lit crimson) weaving above the road, seen in a
# different place of the picture some seconds later, and traffic (orange and yellow) on the
# road in front of the car in at least one of the two pictures.
# Screenshots: build/screenshots/race_boss_weaving_{a,b}.png.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_enemies
SHOTS="$(dirname "$SKYWAY")/screenshots"
mkdir -p "$SHOTS"

# The moments are found by a headless run with the same seed (the game is deterministic): a
# second between 15 and 40 s when the boss is nearest the middle of the road, and the second
# within the next 20 s when it is farthest across from there.
{ for i in $(seq 1 60); do echo "seconds 1"; echo dump; done; } > "$WORK/find.script"
"$SKYWAY" --headless --quiet --scene 2 --seed 4 --data-dir "$WORK/find" --script "$WORK/find.script" > "$WORK/find.jsonl"
read -r FIRST LATER < <(python3 - "$WORK/find.jsonl" <<'PY'
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
x = {round(v["time"]): v["enemies"]["boss"]["position"][0] for v in d}
a = min(range(15, 41), key=lambda t: abs(x[t]))
b = max(range(a + 5, a + 21), key=lambda t: abs(x[t] - x[a]))
print(a, b - a)
PY
)
printf 'seconds %d\ndump\nscreenshot %s\nseconds %d\ndump\nscreenshot %s\n' \
  "$FIRST" "$WORK/a.png" "$LATER" "$WORK/b.png" > "$WORK/shots.script"
run_window --quiet --scene 2 --seed 4 --data-dir "$WORK/data" --script "$WORK/shots.script" > "$WORK/out.jsonl"
cp "$WORK/a.png" "$SHOTS/race_boss_weaving_a.png"
cp "$WORK/b.png" "$SHOTS/race_boss_weaving_b.png"

python3 - "$WORK" "$(dirname "$0")" <<'PY' || fail "the boss or the traffic is not seen"
import json, sys
sys.path.insert(0, sys.argv[2])
from pngstats import Picture
w = sys.argv[1]
d = [json.loads(l) for l in open(f"{w}/out.jsonl") if l.startswith("{")]
ok = True
traffic_seen = False
centres = []
for name, x in zip("ab", d):
    pic = Picture(f"{w}/{name}.png")
    # Below the HUD's top row (the boss's health bar is red too) and above the car.
    red = [(px, py) for py in range(90, 500, 2) for px in range(0, pic.width, 2)
           if (lambda p: p[0] > 110 and p[0] > 2.5 * p[1] and p[0] > 2.0 * p[2])(pic.pixel(px, py))]
    warm = sum(1 for py in range(300, pic.height, 2) for px in range(420, 860, 2)
               if (lambda p: p[0] > 200 and 90 < p[1] < 235 and p[2] < 90)(pic.pixel(px, py)))
    boss = x["enemies"]["boss"]["position"]
    near = [n for n in x["enemies"]["npcs"] if n["kind"] == "traffic" and 0 < n["dz"] < 60]
    cx = sum(p[0] for p in red) / len(red) if red else -1
    centres.append(cx)
    print(f"{name}: boss at x {boss[0]:.1f} y {boss[1]:.1f}, {len(red)} red pixels centred at column {cx:.0f}; "
          f"{warm} traffic-coloured pixels on the road, {len(near)} traffic cars within 60 ahead")
    ok = ok and len(red) > 400
    traffic_seen = traffic_seen or (warm > 100 and len(near) > 0)
moved = abs(centres[0] - centres[1])
print(f"the boss moved {moved:.0f} columns in the picture, {abs(d[0]['enemies']['boss']['position'][0] - d[1]['enemies']['boss']['position'][0]):.1f} units across the road")
print(f"traffic seen on the road: {traffic_seen}")
sys.exit(0 if ok and traffic_seen and moved > 60 else 1)
PY
echo "window_enemies: all checks passed"
