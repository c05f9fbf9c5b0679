#!/usr/bin/env bash
# The whole loop of a new player, headless, driven by clicks on the named controls and keys:
# start-up -> sign-in -> menu 3 s later -> welcome window -> the free first car -> a race won by
# the bot -> the menu greets with the run's results, the statistics and leaderboard pages show
# the run -> a second won race -> a bought car, selected -> changed settings, saved -> Escape.
# A second start with the same data folder shows the same money, cars, selection, settings and
# leaderboard, and no welcome window.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
SAVE="$(dirname "$SKYWAY")/skyway-save"
DATA="$WORK/player"

race() {  # clicks the race button and waits out the run (won by the bot well within it)
  printf 'click RaceButton\nframes 1\ndump\nseconds 240\ndump\n'
}
{
  printf 'frames 1\ndump\nseconds 3.6\ndump\n'                                      # d0 d1
  printf 'click WelcomeOk\nclick ShopTab\nframes 1\nclick ShopCard0\nclick BuyButton\nframes 1\nclick Confirm\nseconds 1.2\n'
  race                                                                                # d2 d3
  printf 'key down Return\nframes 1\nkey up Return\nframes 1\ndump\n'                 # d4
  printf 'click StatsTab\nframes 1\ndump\nclick LeadersTab\nframes 1\ndump\n'         # d5 d6
  printf 'click GarageTab\nframes 1\n'
  race                                                                                # d7 d8
  printf 'click RunResultsContinue\nframes 1\nclick ShopTab\nframes 1\nclick ShopCard1\nclick BuyButton\nframes 1\nclick Confirm\nseconds 1.2\n'
  printf 'click GarageTab\nframes 1\nclick GarageNext\nframes 1\nclick SelectButton\nframes 1\ndump\n'  # d9
  printf 'click SettingsButton\nframes 1\nclick Quality0\nclick PostProcessingToggle\nclick MusicSlider\nclick ScreenToggle\nframes 1\ndump\n'  # d10
  printf 'click SaveSettingsButton\nframes 1\ndump\n'                                 # d11
  printf 'click AccountButton\nframes 1\ndump\nkey down Escape\nframes 1\nkey up Escape\nframes 2\ndump\n'  # d12 d13
  # The first Escape leaves the garage page for home, the second is the Back key.
  printf 'key down Escape\nframes 1\nkey up Escape\nframes 1\nkey down Escape\nframes 1\nkey up Escape\nseconds 2\ndump\n'
} > "$WORK/loop.script"
"$SKYWAY" --headless --quiet --autopilot --seed 7 --scene 0 --data-dir "$DATA" --script "$WORK/loop.script" > "$WORK/loop.jsonl"
L="$WORK/loop.jsonl"
check "$L" 'len(d) == 14' "the loop ran to its end and Escape closed the game"
check "$L" 'd[0]["scene"] == 0 and "SignInButton" in d[0]["ui"] and d[1]["scene"] == 1' "start-up with its sign-in control, the menu 3 s after the answer"
check "$L" '"WelcomeText" in d[1]["ui"]' "a new player is welcomed"
check "$L" 'd[2]["scene"] == 2 and d[3]["scene"] == 1 and d[3]["statistics"]["_kills"] == 1' "the first car raced and won"
python3 - "$L" "$DATA/gamesettings/as/leaders.json" <<'PY' || fail "the run's results, statistics and leaderboard"
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
before, after = d[1]["statistics"], d[3]["statistics"]
ui = d[3]["ui"]
assert "RunResultsWindow" in ui, sorted(ui)
money = after["_cm"] - before["_cm"]
assert ui["RunResultValue0"]["text"] == "+%.2f" % money, (ui["RunResultValue0"], money)
assert int(ui["RunResultValue1"]["text"]) > 0
assert ui["RunResultValue2"]["text"] == "%d m" % int(after["_distance"] - before["_distance"]), ui["RunResultValue2"]
assert ui["RunResultValue3"]["text"] == "+%.2f" % (after["_rating"] - before["_rating"]), ui["RunResultValue3"]
assert "RunResultsWindow" not in d[4]["ui"], "Return closes the results"
s = d[5]["ui"]
assert s["StatsValue0"]["text"] == "%.2f" % after["_cm"] and s["StatsValue1"]["text"] == "%.2f" % after["_rating"]
assert s["StatsValue2"]["text"] == "1" and s["StatsValue3"]["text"] == "%d" % int(after["_damage"])
assert s["StatsValue4"]["text"] == "%d m" % int(after["_distance"]), s
lb = d[6]["ui"]
assert lb["Leaders0_0"]["text"] == "1" and lb["Leaders0_1"]["text"] == "%d m" % int(after["_distance"]), lb.get("Leaders0_1")
assert lb["Leaders1_0"]["text"] == "" and "LeadersEmpty" not in lb
runs = json.load(open(sys.argv[2]))["runs"]
assert len(runs) == 2 and runs[0]["distance"] >= runs[1]["distance"], runs
print("ok: results greet the player, the statistics and the leaderboard show the run")
PY
check "$L" 'd[8]["scene"] == 1 and d[8]["statistics"]["_kills"] == 2 and "RunResultsWindow" in d[8]["ui"]' "a second win, greeted again"
check "$L" 'd[9]["garage"]["owned"] == [0, 1] and d[9]["selectedCar"]["_CarNameSelected"] == "Raptor"' "the second car bought and selected"
check "$L" 'd[10]["settings"]["_QualitySet"] == 0 and d[10]["settings"]["_PPS"] is False and abs(d[10]["settings"]["_SoundVolume"] - 0.5) < 0.02 and d[10]["settings"]["_SleepScreen"] is False' "the settings act as they change"
check "$L" '"SaveSettingsButton" not in d[11]["ui"]' "saving closes the panel"
check "$L" '"EmailField" in d[12]["ui"] and "EmailField" not in d[13]["ui"] and d[13]["scene"] == 1' "Escape closes the account window and the menu stays"
"$SAVE" dump "$DATA/gamesettings/settings.cfg" > "$WORK/settings.json" || fail "settings file unreadable"
python3 -c 'import json,sys; v=json.load(open(sys.argv[1]))["value"]; assert v["_QualityParam"] == 0 and v["_enablePPs"] is False and v["_screen"] is False and abs(v["_SoundVol"] - 0.5) < 0.02, v' "$WORK/settings.json" || fail "saved settings"

# The second start.
printf 'seconds 3.6\ndump\nseconds 1.1\ndump\nclick LeadersTab\nframes 1\ndump\nclick GarageTab\nframes 1\ndump\n' > "$WORK/again.script"
"$SKYWAY" --headless --quiet --scene 0 --data-dir "$DATA" --script "$WORK/again.script" > "$WORK/again.jsonl"
python3 - "$L" "$WORK/again.jsonl" "$DATA/gamesettings/as/leaders.json" <<'PY' || fail "the second start shows what the first left"
import json, math, sys
first = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
d = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
runs = json.load(open(sys.argv[3]))["runs"]
last = first[-1]
assert d[0]["scene"] == 1 and "WelcomeText" not in d[0]["ui"], "no welcome window the second time"
assert d[0]["statistics"] == last["statistics"], (d[0]["statistics"], last["statistics"])
assert d[0]["ui"]["Money"]["text"] == "CM: %.2f" % last["statistics"]["_cm"]
assert d[1]["settings"]["_QualitySet"] == 0 and d[1]["settings"]["_PPS"] is False and d[1]["settings"]["_SleepScreen"] is False
assert abs(d[1]["settings"]["_SoundVolume"] - last["settings"]["_SoundVolume"]) < 1e-6
assert d[3]["garage"]["owned"] == [0, 1] and d[3]["selectedCar"] == last["selectedCar"], d[3]["selectedCar"]
lb = d[2]["ui"]
for r, run in enumerate(runs):
    row = [lb["Leaders%d_%d" % (r, c)]["text"] for c in range(5)]
    assert row == [str(r + 1), "%d m" % math.floor(run["distance"]), "%d" % math.floor(run["damage"]),
                   "%.2f" % run["rating"], run["date"]], (row, run)
assert lb["Leaders2_0"]["text"] == "" and lb["Leaders0_0"]["text"] == "1"
print("ok: same money, cars, selection, settings and leaderboard; no welcome window")
PY
echo "shell_loop: all checks passed"
