#!/usr/bin/env bash
# A player who does nothing loses: ten races of three minutes with no input, one per seed, run
# side by side. In at least eight the car is wrecked before the three minutes are out, and the
# defeat pauses the race and offers the second chance (the advert button).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{ for i in $(seq 1 180); do echo "seconds 1"; echo dump; done; } > "$WORK/idle.script"
for seed in 1 2 3 4 5 6 7 8 9 10; do
  "$SKYWAY" --headless --quiet --scene 2 --seed "$seed" --data-dir "$WORK/d$seed" \
    --script "$WORK/idle.script" > "$WORK/seed$seed.jsonl" &
done
wait
python3 - "$WORK" <<'PY' || fail "a player who does nothing lost fewer than eight of ten races"
import json, sys
lost = 0
for seed in range(1, 11):
    d = [json.loads(l) for l in open(f"{sys.argv[1]}/seed{seed}.jsonl") if l.startswith("{")]
    down = [x for x in d if x.get("survival", {}).get("defeated")]
    if down:
        x = down[0]
        offered = x["timeScale"] == 0.0 and x["ui"].get("AdsButton", {}).get("usable", False)
        boss = x["survival"]["bossHealth"]
        print(f"seed {seed}: wrecked by {x['time']:.0f} s, second chance offered {offered}, boss {boss[0]:.0f} of {boss[1]:.0f}")
        if offered and boss[0] > 0:
            lost += 1
    else:
        print(f"seed {seed}: still flying after 180 s: {d[-1].get('survival')}")
print(f"lost {lost} of 10")
sys.exit(0 if lost >= 8 else 1)
PY
echo "race_no_input: all checks passed"
