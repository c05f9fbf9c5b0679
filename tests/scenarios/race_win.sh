#!/usr/bin/env bash
# A race won by the player's gun, the bot at the controls: it keeps the car on the boss and
# collects energy balls while the automatic gun destroys the boss. The win pays 50 money and
# a kill on top of the per-hit credits, shows the win pop-up without the advert button, writes
# the statistics file and 0.3 s later the menu.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
SAVE_TOOL="$(dirname "$SKYWAY")/skyway-save"

# First pass: find the second in which the menu comes back (the run is deterministic).
{ for i in $(seq 1 180); do echo "seconds 1"; echo dump; done; } > "$WORK/find.script"
"$SKYWAY" --headless --quiet --autopilot --scene 2 --seed 7 --data-dir "$WORK/find" --script "$WORK/find.script" > "$WORK/find.jsonl"
MENU_AT=$(python3 - "$WORK/find.jsonl" <<'PY'
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
menu = [x for x in d if x["scene"] == 1]
print(int(round(menu[0]["time"])) if menu else -1)
PY
)
[ "$MENU_AT" -gt 0 ] || fail "the race was not won within 180 s"
echo "menu back within second $MENU_AT"

# Second pass: the same run, one dump per frame around the win.
START=$((MENU_AT - 2))
{ echo "frames 1"; echo dump; echo "seconds $START"; for i in $(seq 1 150); do echo "frames 1"; echo dump; done; } > "$WORK/win.script"
"$SKYWAY" --headless --quiet --autopilot --scene 2 --seed 7 --data-dir "$WORK/data" --script "$WORK/win.script" > "$WORK/win.jsonl"

check "$WORK/win.jsonl" 'any(x.get("survival", {}).get("won") for x in d)' "the win was seen in the race"
check "$WORK/win.jsonl" '[x for x in d if x.get("survival",{}).get("won")][0]["combat"]["boss"]["alive"] is False' "the boss was destroyed"
check "$WORK/win.jsonl" '(lambda w: w["ui"]["WinDieInfo"]["text"] == "Victory!" and w["ui"]["DieInfo"]["text"] == "" and "AdsButton" not in w["ui"])([x for x in d if x.get("survival",{}).get("won")][0])' "win pop-up shown without the advert button"
check "$WORK/win.jsonl" 'all(x["timeScale"] == 1.0 for x in d if x.get("survival",{}).get("won"))' "a win does not pause"
check "$WORK/win.jsonl" '(lambda w, m: 0.28 <= m["time"] - w["time"] <= 0.34)([x for x in d if x.get("survival",{}).get("won")][0], [x for x in d if x["scene"] == 1][0])' "menu loaded 0.3 s after the win"
check "$WORK/win.jsonl" '(lambda s0, s: s["_kills"] == s0["_kills"] + 1 and s["_damage"] > 0 and abs(s["_cm"] - (s0["_cm"] + 50 + 0.05 * s["_damage"] / d[0]["combat"]["gun"]["damage"])) < 1e-3)(d[0]["statistics"], [x for x in d if x["scene"] == 1][0]["statistics"])' "money +50 plus 0.05 per hit, one kill"
check "$WORK/win.jsonl" '[x for x in d if x["scene"] == 1][0]["statistics"]["_distance"] > 100' "the run's distance added"
[ -s "$WORK/data/gamesettings/as/sgi.cvg" ] || fail "statistics file not written"
if [ -x "$SAVE_TOOL" ]; then
  "$SAVE_TOOL" dump "$WORK/data/gamesettings/as/sgi.cvg" > "$WORK/saved.json"
  python3 - "$WORK/saved.json" "$WORK/win.jsonl" <<'PY' || fail "the statistics file holds the won run"
import json, sys
p = json.load(open(sys.argv[1]))["value"]["_params"]
d = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
s = [x for x in d if x["scene"] == 1][0]["statistics"]
assert abs(p[0] - s["_cm"]) < 1e-3 and p[2] == s["_kills"] and abs(p[4] - s["_distance"]) < 1e-3, (p, s)
print("ok: statistics file holds the won run:", p)
PY
fi
echo "race_win: all checks passed"
