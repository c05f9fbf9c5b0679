#!/usr/bin/env bash
# A lost race: the car keeps to the left, mostly out of the boss's line, so its gun never wins, and the enemy
# turrets wear the shield, then health. The bullet after health is spent shows the defeat
# pop-up and stops the game (time scale 0, no enemy fire). The rewarded advert gives the
# second chance (full car, the race goes on); the Back key leaves without saving; with
# adverts that fail to show or close without the reward the pop-up stays.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# A dump of the fresh car, then up to 3000 s of racing, a dump every 10 s; once defeated the
# game stands still.
lose() {
  echo "frames 2"
  echo dump
  echo "hold TurnLeft 0.8"
  for i in $(seq 1 300); do echo "seconds 10"; echo dump; done
}

DEFEATED='[x for x in d if x.get("survival",{}).get("defeated")]'

# 1. Defeat, then the second chance. The dump a second after the reward sees the car full
# again (the turrets may have landed a shot or two on the fresh shield since), its gun
# already firing (a shot costs one energy).
{ lose; echo "seconds 3"; echo dump; echo "click AdsButton"; echo "seconds 2"; echo dump; echo "seconds 3"; echo dump; } > "$WORK/chance.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/chance" --script "$WORK/chance.script" > "$WORK/chance.jsonl"
check "$WORK/chance.jsonl" "len($DEFEATED) > 0" "the car was defeated"
check "$WORK/chance.jsonl" "(lambda x: x['timeScale'] == 0.0 and x['survival']['health'] == 0 and x['survival']['shield'] == 0)($DEFEATED[0])" "defeat pauses the game"
check "$WORK/chance.jsonl" "(lambda x: x['ui']['WinDieInfo']['text'] == 'Car wrecked' and x['ui']['DieInfo']['text'] != '' and x['ui']['AdsButton']['usable'])($DEFEATED[0])" "defeat pop-up with the advert button"
check "$WORK/chance.jsonl" "(lambda a, b: a['time'] == b['time'] and a['combat']['turrets']['shotsFired'] == b['combat']['turrets']['shotsFired'] and a['player']['position'] == b['player']['position'])($DEFEATED[0], d[-4])" "paused: no time, no enemy fire, no motion"
check "$WORK/chance.jsonl" "0 < d[-4]['survival']['bossHealth'][0]" "the boss outlived the car"
check "$WORK/chance.jsonl" "(lambda x: x['timeScale'] == 1.0 and not x['survival']['defeated'] and x['survival']['health'] == d[0]['survival']['health'] and x['survival']['shield'] >= d[0]['survival']['shield'] - 3 * 1.5 and x['survival']['energy'] >= 95 and 'WinPopup' not in x['ui'] and x['survival']['ads']['rewards'] == 1)(d[-2])" "the advert's reward restores the car and resumes"
check "$WORK/chance.jsonl" "d[-1]['time'] > d[-2]['time'] + 2.9 and d[-1]['player']['position'][2] > d[-2]['player']['position'][2] + 20" "the race goes on"

# 2. Defeat, then the Back key: the menu, nothing saved, the clock running again.
# The key is let go in the menu's first frame: a Back key held in the menu quits the game.
{ lose; echo "key down Escape"; echo "frames 1"; echo "key up Escape"; echo "frames 2"; echo dump; } > "$WORK/back.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/back" --script "$WORK/back.script" > "$WORK/back.jsonl"
check "$WORK/back.jsonl" "len($DEFEATED) > 0 and d[-1]['scene'] == 1 and d[-1]['timeScale'] == 1.0" "Back leaves the defeat for the menu"
# The race saves nothing; the menu writes the statistics when the process quits at the end of
# the script, and they must hold no trace of the abandoned run.
if [ -e "$WORK/back/gamesettings/as/sgi.cvg" ]; then
  "$(dirname "$SKYWAY")/skyway-save" dump "$WORK/back/gamesettings/as/sgi.cvg" > "$WORK/back_saved.json"
  python3 - "$WORK/back_saved.json" "$WORK/back.jsonl" <<'PY' || fail "leaving by the Back key saved the run"
import json, sys
p = json.load(open(sys.argv[1]))["value"]["_params"]
d = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
start = d[0]["statistics"]
# No reward, kill or distance of the run; the per-hit credits of the boss hits the car landed on
# its way (0.05 money each) stay in memory when no statistics file existed before.
assert 0 <= p[0] - start["_cm"] < 1 and p[2] == start["_kills"] and p[4] == start["_distance"], p
PY
fi
echo "ok: the abandoned run was not saved"

# 3. Adverts that fail to show or close without the reward: no second chance.
for mode in fail-show no-reward; do
  { lose; echo "click AdsButton"; echo "seconds 3"; echo dump; } > "$WORK/$mode.script"
  "$SKYWAY" --headless --quiet --scene 2 --ads "$mode" --data-dir "$WORK/$mode" --script "$WORK/$mode.script" > "$WORK/$mode.jsonl"
  check "$WORK/$mode.jsonl" "(lambda x: x['timeScale'] == 0.0 and x['survival']['defeated'] and 'AdsButton' in x['ui'] and x['survival']['ads']['shows'] == 1 and x['survival']['ads']['rewards'] == 0)(d[-1])" "$mode: the pop-up stays"
done
echo "race_defeat: all checks passed"
