#!/usr/bin/env bash
# The autopilot plays whole races with the default car through the player's controls:
# races of ten seeds, each given three minutes of game time; nine or more must be won.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{ for i in $(seq 1 180); do echo "seconds 1"; echo dump; done; } > "$WORK/pilot.script"
for seed in 1 2 3 4 5 6 7 8 9 10; do
  "$SKYWAY" --headless --quiet --autopilot --scene 2 --seed "$seed" --data-dir "$WORK/d$seed" \
    --script "$WORK/pilot.script" > "$WORK/seed$seed.jsonl"
done
python3 - "$WORK" <<'PY' || fail "fewer than nine of ten races won within three minutes"
import json, sys
won = 0
for seed in range(1, 11):
    d = [json.loads(l) for l in open(f"{sys.argv[1]}/seed{seed}.jsonl") if l.startswith("{")]
    menu = [x for x in d if x["scene"] == 1]
    race = [x for x in d if x["scene"] == 2]
    last = race[-1].get("survival", {}) if race else {}
    if menu and menu[0]["statistics"]["_kills"] == 1:
        won += 1
        print(f"seed {seed}: won, menu by {menu[0]['time']:.0f} s, shield {last.get('shield')}, health {last.get('health')}, energy {last.get('energy')}")
    else:
        print(f"seed {seed}: not won in 180 s: {last}")
print(f"won {won} of 10")
sys.exit(0 if won >= 9 else 1)
PY
echo "race_autopilot: all checks passed"
