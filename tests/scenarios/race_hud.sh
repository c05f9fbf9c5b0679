#!/usr/bin/env bash
# The race screen explains itself and the player can pause it:
#  - the numbers beside the bars are the car's shield and health, the gun energy, the boss's
#    health and the distance driven, at every dump of a race with damage on both sides;
#  - the touch controls are invisible until a touch screen is used (the keyboard steers
#    without them, a mouse click does not show them), then they stay;
#  - P, the pause button and a lost focus pause the race (time scale 0, the pause panel);
#    it goes on only when the player resumes;
#  - this pause and the defeat pop-up's are kept apart, and the pop-up's menu button leaves
#    for the menu without saving.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# 1. The bot races for 60 s, a dump every 2 s (its numbers are checked with the lost race's
# below); the captions, key hints and extra controls are there from the start.
{ echo "frames 1"; for i in $(seq 30); do echo "seconds 2"; echo dump; done; } > "$WORK/numbers.script"
"$SKYWAY" --headless --quiet --autopilot --scene 2 --data-dir "$WORK/numbers" --script "$WORK/numbers.script" > "$WORK/numbers.jsonl"
check "$WORK/numbers.jsonl" '(
[d[0]["ui"][k]["text"] for k in ("ShieldCaption", "HealthCaption", "EnergyCaption", "BossCaption", "DistanceCaption")] == ["SHIELD", "HEALTH", "ENERGY", "BOSS", "DISTANCE"] and
[d[0]["ui"]["AbilityKey%d" % k]["text"] for k in range(4)] == ["1  Radar", "2  Attack", "3  Fire", "4  Shield"] and
d[0]["ui"]["UprightButton"]["usable"] and "PauseButton" in d[0]["ui"])' "captions, key hints and the extra controls"

# The upright control does what the F key does: while the car banks under a held Left, one
# press blends its roll half way back to level.
for how in button key none; do
  case $how in
    button) act="click UprightButton" ;;
    key) act=$'frames 1\nkey down F\nframes 1\nkey up F' ;;
    none) act="frames 2" ;;
  esac
  printf 'frames 2\nkey down Left\nseconds 1\n%s\ndump\n' "$act" > "$WORK/upright_$how.script"
  "$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/upright_$how" --script "$WORK/upright_$how.script" > "$WORK/upright_$how.jsonl"
done
cat "$WORK/upright_button.jsonl" "$WORK/upright_key.jsonl" "$WORK/upright_none.jsonl" > "$WORK/upright.jsonl"
check "$WORK/upright.jsonl" '(lambda b, k, n: n > 5 and b < 0.6 * n and abs(b - k) < 1.0)(*[x["player"]["euler"][2] for x in d])' \
  "the upright button levels the banked car like the F key"

# 2. Touch controls: hidden on the desktop; the keyboard steers anyway; a mouse click keeps
# them hidden; a touch of the screen shows them for the rest of the race.
cat > "$WORK/touch.script" <<'S'
frames 2
dump
key down Left
key down Up
seconds 2
key up Left
key up Up
frames 1
dump
click AbilityRadar
frames 1
dump
touch begin 1 960 900
frames 1
touch end 1 960 900
frames 1
dump
seconds 1
dump
S
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/touch" --script "$WORK/touch.script" > "$WORK/touch.jsonl"
check "$WORK/touch.jsonl" '(
all(not x["hud"]["touchControls"] and all(x["hud"]["touchAlpha"][n] == 0 for n in ("TurnLeft", "TurnRight", "SwipePad")) for x in d[:3]))' \
  "before a touch the arrows and the pad are invisible"
check "$WORK/touch.jsonl" 'd[1]["player"]["position"][0] < d[0]["player"]["position"][0] - 3 and d[1]["player"]["position"][1] > d[0]["player"]["position"][1] + 1' \
  "the keyboard steers left and up through the hidden controls"
check "$WORK/touch.jsonl" '(
all(x["hud"]["touchControls"] and all(x["hud"]["touchAlpha"][n] > 0.1 for n in ("TurnLeft", "TurnRight", "SwipePad")) for x in d[3:]))' \
  "after a touch they are shown and stay"

# 3. The player's pause: P, the pause button, a lost focus; the race goes on only on resume.
cat > "$WORK/pause.script" <<'S'
seconds 1
dump
key down P
frames 1
key up P
seconds 2
dump
key down P
frames 1
key up P
seconds 1
dump
focus lost
seconds 2
dump
focus gained
seconds 2
dump
click ResumeButton
seconds 1
dump
click PauseButton
seconds 1
dump
click PauseButton
seconds 1
dump
key down P
frames 1
key up P
frames 1
click PauseMenuButton
frames 2
dump
S
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/pause" --script "$WORK/pause.script" > "$WORK/pause.jsonl"
check "$WORK/pause.jsonl" '
(lambda a, p, r: p["hud"]["paused"] and p["timeScale"] == 0 and "PauseTitle" in p["ui"] and p["ui"]["PauseTitle"]["text"] == "PAUSED"
  and abs(p["time"] - a["time"]) < 0.02 and abs(p["player"]["position"][2] - a["player"]["position"][2]) < 0.5
  and not r["hud"]["paused"] and r["timeScale"] == 1 and "PauseTitle" not in r["ui"] and r["time"] > p["time"] + 0.9)(d[0], d[1], d[2])' \
  "P pauses (time stands, the panel shows) and P again goes on"
check "$WORK/pause.jsonl" '
(lambda lost, back, resumed: lost["hud"]["paused"] and lost["timeScale"] == 0 and back["hud"]["paused"] and back["time"] == lost["time"]
  and not resumed["hud"]["paused"] and resumed["timeScale"] == 1 and resumed["time"] > back["time"] + 0.9)(d[3], d[4], d[5])' \
  "a lost focus pauses; focus back keeps the pause until Resume"
check "$WORK/pause.jsonl" 'd[6]["hud"]["paused"] and d[6]["timeScale"] == 0 and not d[7]["hud"]["paused"] and d[7]["timeScale"] == 1' \
  "the pause button pauses and resumes"
check "$WORK/pause.jsonl" 'd[8]["scene"] == 1 and d[8]["timeScale"] == 1' "the pause panel's menu button leaves for the menu"

# 4. The defeat pop-up and the player's pause kept apart, and the pop-up's way back.
lose() {
  echo "frames 2"
  echo dump
  echo "hold TurnLeft 0.8"
  for i in $(seq 1 300); do echo "seconds 10"; echo dump; done
}
DEFEATED='[x for x in d if x.get("survival",{}).get("defeated")]'
{ lose
  echo "key down P"; echo "frames 1"; echo "key up P"; echo "frames 1"; echo dump    # user pause over the defeat
  echo "key down P"; echo "frames 1"; echo "key up P"; echo "seconds 1"; echo dump   # resumed: the defeat still holds
  echo "click AdsButton"; echo "focus lost"; echo "seconds 2"; echo dump            # the advert takes the focus; its reward comes while paused
  echo "click ResumeButton"; echo "seconds 2"; echo dump                             # now the race goes on
} > "$WORK/apart.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/apart" --script "$WORK/apart.script" > "$WORK/apart.jsonl"
check "$WORK/apart.jsonl" "len($DEFEATED) > 0 and 'MenuButton' in $DEFEATED[0]['ui'] and 'MenuButton' not in d[0]['ui']" "the defeat pop-up offers the menu button"
check "$WORK/apart.jsonl" "(lambda p, r: p['hud']['paused'] and p['hud']['defeatHolds'] and p['timeScale'] == 0 and not r['hud']['paused'] and r['hud']['defeatHolds'] and r['timeScale'] == 0 and 'WinDieInfo' in r['ui'] and r['time'] == p['time'])(d[-4], d[-3])" \
  "resuming the player's pause leaves the defeat pop-up holding the race"
check "$WORK/apart.jsonl" "(lambda g, r: g['survival']['ads']['rewards'] == 1 and not g['survival']['defeated'] and g['hud']['paused'] and g['timeScale'] == 0 and g['time'] == d[-3]['time'] and not r['hud']['paused'] and r['timeScale'] == 1 and r['time'] > g['time'] + 1.9)(d[-2], d[-1])" \
  "a second chance granted during the player's pause waits for the resume"

# Every race dump of the bot's minute and of the lost race (section 4): the numbers beside
# the bars and the boss bar are the values they stand for, as the HUD writes them.
python3 - "$WORK/numbers.jsonl" "$WORK/apart.jsonl" <<'PY' || fail "a HUD number differs from its value"
import json, sys
def fmt(v):
    v = max(0.0, v)
    t = round(v * 10) / 10
    return "%d" % round(t) if abs(t - round(t)) < 0.01 else "%.1f" % t
seen = {"shield": False, "health": False, "boss": False}
for path in sys.argv[1:]:
    d = [json.loads(l) for l in open(path) if l.startswith("{")]
    full = d[0]["survival"]
    for x in d:
        if x["scene"] != 2:
            continue
        s, ui = x["survival"], x["ui"]
        want = {"ShieldText": fmt(s["shield"]) + " / " + fmt(full["shield"]),
                "HealthText": fmt(s["health"]) + " / " + fmt(full["health"]),
                "EnergyText": fmt(s["energy"]),
                "BossText": fmt(s["bossHealth"][0]) + " / " + fmt(s["bossHealth"][1]),
                "DistanceText": "%d m" % int(s["distance"])}
        for name, text in want.items():
            assert ui[name]["text"] == text, (path, x["time"], name, ui[name]["text"], text)
        seen["shield"] |= s["shield"] < full["shield"]
        seen["health"] |= 0 < s["health"] < full["health"]
        seen["boss"] |= s["bossHealth"][0] < s["bossHealth"][1]
assert all(seen.values()), f"the runs did not take every value off its full mark: {seen}"
print("ok: every number on the HUD equals the value it shows (shield, health and boss health all below full at times)")
PY

{ lose; echo "click MenuButton"; echo "frames 2"; echo dump; } > "$WORK/menu.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/menu" --script "$WORK/menu.script" > "$WORK/menu.jsonl"
check "$WORK/menu.jsonl" "len($DEFEATED) > 0 and d[-1]['scene'] == 1 and d[-1]['timeScale'] == 1.0" "the menu button leaves the defeat for the menu"
if [ -e "$WORK/menu/gamesettings/as/sgi.cvg" ]; then
  "$(dirname "$SKYWAY")/skyway-save" dump "$WORK/menu/gamesettings/as/sgi.cvg" > "$WORK/menu_saved.json"
  python3 - "$WORK/menu_saved.json" "$WORK/menu.jsonl" <<'PY' || fail "leaving by the menu button saved the run"
import json, sys
p = json.load(open(sys.argv[1]))["value"]["_params"]
d = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
start = d[0]["statistics"]
# As with the Back key: no reward, kill or distance of the run; the per-hit credits of boss
# hits (0.05 money each) stay in memory when no statistics file existed before.
assert 0 <= p[0] - start["_cm"] < 1 and p[2] == start["_kills"] and p[4] == start["_distance"], p
PY
fi
echo "ok: the run left by the menu button was not saved"

# The Russian race screen: captions, key hints and the pause panel in Russian.
printf 'frames 2\ndump\nkey down P\nframes 1\nkey up P\nframes 1\ndump\n' > "$WORK/ru.script"
LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 "$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/ru" --script "$WORK/ru.script" > "$WORK/ru.jsonl"
check "$WORK/ru.jsonl" '(
[d[0]["ui"][k]["text"] for k in ("ShieldCaption", "HealthCaption", "EnergyCaption", "BossCaption", "DistanceCaption")] == ["ЩИТ", "ЗДОРОВЬЕ", "ЭНЕРГИЯ", "БОСС", "ДИСТАНЦИЯ"] and
d[0]["ui"]["AbilityKey3"]["text"] == "4  Щит" and d[0]["ui"]["DistanceText"]["text"].endswith(" м") and
d[1]["ui"]["PauseTitle"]["text"] == "ПАУЗА")' "the Russian race screen speaks Russian"

# 5. Bad focus lines are refused before anything runs.
printf 'focus away\n' > "$WORK/bad.script"
set +e
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/bad" --script "$WORK/bad.script" > /dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a bad focus line gives exit code $rc, not 2"
echo "ok: a bad focus line is refused"
echo "race_hud: all checks passed"
