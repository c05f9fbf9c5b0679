#!/usr/bin/env bash
# The autopilot plays whole races with the default car through the player's controls (it
# lines up with the boss and flies for energy balls): races of ten seeds, run side by side,
# each given three minutes of game time. Nine or more must be won, and the enemies' fire must
# have cost the car health (not only shield) in some of them.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{ for i in $(seq 1 180); do echo "seconds 1"; echo dump; done; } > "$WORK/pilot.script"
for seed in 1 2 3 4 5 6 7 8 9 10; do
  "$SKYWAY" --headless --quiet --autopilot --scene 2 --seed "$seed" --data-dir "$WORK/d$seed" \
    --script "$WORK/pilot.script" > "$WORK/seed$seed.jsonl" &
done
wait
python3 - "$WORK" "$SRC" <<'PY' || fail "fewer than nine of ten races won within three minutes, or none with health lost"
import json, sys
car = json.load(open(f"{sys.argv[2]}/assets/cars.json"))["_bdCar"][0]
won = hurt = 0
for seed in range(1, 11):
    d = [json.loads(l) for l in open(f"{sys.argv[1]}/seed{seed}.jsonl") if l.startswith("{")]
    menu = [x for x in d if x["scene"] == 1]
    race = [x for x in d if x["scene"] == 2 and x.get("survival")]
    last = race[-1]["survival"] if race else {}
    lowest = min(x["survival"]["health"] for x in race) if race else car["_HP"]
    if lowest < car["_HP"]:
        hurt += 1
    if menu and menu[0]["statistics"]["_kills"] == 1:
        won += 1
        print(f"seed {seed}: won, menu by {menu[0]['time']:.0f} s, shield {last.get('shield')}, "
              f"health {last.get('health')} of {car['_HP']}, energy {last.get('energy')}")
    else:
        print(f"seed {seed}: not won in 180 s: {last}")
print(f"won {won} of 10, health lost in {hurt}")
sys.exit(0 if won >= 9 and hurt >= 1 else 1)
PY
echo "race_autopilot: all checks passed"
