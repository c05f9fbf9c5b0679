#!/usr/bin/env bash
# The buff advert in the menu, then a race won by the bot with double damage, then the menu
# again with the countdown still going and the buff button unusable until it ends.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/server.bash"
SAVE="$(dirname "$SKYWAY")/skyway-save"
start_server "$WORK/server.log"
DATA="$WORK/data"
mkdir -p "$DATA/data"
echo '{"index": [0]}' | "$SAVE" write bat.mv "$DATA/data/bat.mv"

script=("seconds 1.5" dump "click BuffAdvertButton" "seconds 2.5" dump "seconds 1" dump "click RaceButton" "seconds 1" dump)
for i in $(seq 1 150); do script+=("seconds 1" dump); done
script+=(quit)
printf '%s\n' "${script[@]}" > "$WORK/buff.script"
"$SKYWAY" --headless --quiet --autopilot --seed 3 --scene 1 --data-dir "$DATA" --world-time-url "$SERVER_URL" \
  --script "$WORK/buff.script" > "$WORK/buff.jsonl"

check "$WORK/buff.jsonl" 'd[0]["ui"]["BuffAdvertButton"]["usable"] and not d[0]["settings"]["_isBuff"]' "before the advert: no buff, the button usable"
check "$WORK/buff.jsonl" 'd[1]["settings"]["_isBuff"] and d[1]["ui"]["BuffAdvertButton"]["usable"] is False' "the buff advert starts the buff and makes its button unusable"
check "$WORK/buff.jsonl" '(lambda a, b: a["ui"]["BuffTimer"]["text"][:3] == "09:" and a["events"]["buffTimer"] - b["events"]["buffTimer"] == 1 and b["ui"]["BuffTimer"]["text"] == "%02d:%02d" % divmod(b["events"]["buffTimer"], 60))(d[1], d[2])' "the countdown label counts down from 09:59"
check "$WORK/buff.jsonl" 'd[3]["scene"] == 2 and all(x["settings"]["_isBuff"] for x in d if x["scene"] == 2)' "the buff runs through the race"
check "$WORK/buff.jsonl" 'any(x["scene"] == 1 for x in d[4:])' "the bot wins the race and the menu returns"
# Every hit pays 0.05 and adds its damage: with the buff each hit carries twice the gun's damage.
check "$WORK/buff.jsonl" '(lambda s0, s1, gun: abs((s1["_damage"] - s0["_damage"]) / ((s1["_cm"] - s0["_cm"] - 50) / 0.05) - 2 * gun) < 1e-3 * gun)(d[3]["statistics"], [x for x in d[4:] if x["scene"] == 1][0]["statistics"], d[3]["combat"]["gun"]["damage"])' "bullets carry double damage while the buff runs"
check "$WORK/buff.jsonl" '(lambda m: not m[0]["settings"]["_isBuff"] and m[0]["ui"]["BuffAdvertButton"]["usable"] is False and 0 < m[0]["events"]["buffTimer"] < 590 and m[0]["ui"]["BuffTimer"]["text"] == "%02d:%02d" % divmod(m[0]["events"]["buffTimer"], 60))([x for x in d[4:] if x["scene"] == 1])' "back in the menu: the run cleared the buff, the countdown goes on, the button waits"
check "$WORK/buff.jsonl" '(lambda m: m[0]["events"]["buffTimer"] - m[2]["events"]["buffTimer"] == 2 and m[2]["ui"]["BuffTimer"]["text"] == "%02d:%02d" % divmod(m[2]["events"]["buffTimer"], 60))([x for x in d[4:] if x["scene"] == 1])' "the label keeps counting in the menu"
echo "events_buff: all checks passed"
