#!/usr/bin/env bash
# Ten 90-second races with no input, one per seed, run side by side: the boss flies (it weaves
# across the road and up and down between the waypoints) and stays ahead of the player within
# the guns' reach; traffic and interceptors stay in the band around the road; the escort flies
# with the boss, in view.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{ echo "frames 1"; echo dump; for i in $(seq 1 90); do echo "seconds 1"; echo dump; done; } > "$WORK/race.script"
for seed in 1 2 3 4 5 6 7 8 9 10; do
  "$SKYWAY" --headless --quiet --scene 2 --seed "$seed" --data-dir "$WORK/d$seed" \
    --script "$WORK/race.script" > "$WORK/seed$seed.jsonl" &
done
wait

python3 - "$WORK" <<'PY' || fail "enemy flight over ten seeds"
import json, sys

# The guns' reach: a player bullet flies 55 units a second faster than the car for 0.75 s.
GUN_REACH = 40.0
# The road's band: over the 28-wide deck (surface at y = -1), below the 16-high waypoint
# volumes, from just behind the car (the camera is 8 behind it) to 120 ahead.
def in_band(p, dz):
    return -14 <= p[0] <= 14 and -1 <= p[1] <= 15 and -15 <= dz <= 120

ok = True
totals = {"boss": [0, 0], "traffic": [0, 0], "interceptor": [0, 0], "escort": [0, 0]}
for seed in range(1, 11):
    d = [json.loads(l) for l in open(f"{sys.argv[1]}/seed{seed}.jsonl") if l.startswith("{")]
    race = [x for x in d if x.get("enemies") and x.get("player")]
    bx = [x["enemies"]["boss"]["position"][0] for x in race]
    by = [x["enemies"]["boss"]["position"][1] for x in race]
    ahead = [x["enemies"]["boss"]["position"][2] - x["player"]["position"][2] for x in race]
    reach = sum(1 for x, dz in zip(race, ahead) if 0 < dz and x["enemies"]["boss"]["distance"] <= GUN_REACH)
    totals["boss"][0] += reach
    totals["boss"][1] += len(race)
    counts = {}
    for kind in ("traffic", "interceptor"):
        samples = [n for x in race for n in x["enemies"]["npcs"] if n["kind"] == kind]
        inside = sum(1 for n in samples if in_band(n["position"], n["dz"]))
        totals[kind][0] += inside
        totals[kind][1] += len(samples)
        counts[kind] = (inside, len(samples))
    # The scene's own interceptor counts with the pooled ones.
    special = [x["enemies"]["special"] for x in race if x["enemies"].get("special")]
    inside = sum(1 for n in special if in_band(n["position"], n["dz"]))
    totals["interceptor"][0] += inside
    totals["interceptor"][1] += len(special)
    counts["special"] = (inside, len(special))
    esc = [x["enemies"]["escort"] for x in race]
    esc_seen = sum(1 for e, x in zip(esc, race)
                   if 0 < e["position"][2] - x["player"]["position"][2] <= GUN_REACH and in_band(e["position"], 0))
    totals["escort"][0] += esc_seen
    totals["escort"][1] += len(race)
    print(f"seed {seed}: boss x {min(bx):.1f}..{max(bx):.1f}, y {min(by):.1f}..{max(by):.1f}, "
          f"ahead {min(ahead):.1f}..{max(ahead):.1f}, in reach {reach}/{len(race)}; "
          f"traffic in band {counts['traffic'][0]}/{counts['traffic'][1]}, "
          f"interceptors {counts['interceptor'][0]}/{counts['interceptor'][1]}, special {counts['special'][0]}/{counts['special'][1]}; escort in view {esc_seen}/{len(race)}")
    if max(bx) - min(bx) < 4 or max(by) - min(by) < 3:
        print(f"  seed {seed}: the boss does not weave")
        ok = False
    if race[-1]["player"]["position"][2] < 890:
        print(f"  seed {seed}: the race did not run its 90 s")
        ok = False
for name, (inside, total) in totals.items():
    share = inside / total if total else 0
    print(f"{name}: {inside}/{total} = {share:.1%}")
    if total == 0 or share < 0.9:
        ok = False
sys.exit(0 if ok else 1)
PY
echo "race_flight_seeds: all checks passed"
