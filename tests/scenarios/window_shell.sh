#!/usr/bin/env bash
# What a person sees of the application shell in the window, in English and in Russian, along a
# new player's loop: the start-up scene's sign-in control, the free first car, the run-results
# window after a race won by the bot, the settings panel, the statistics and leaderboard pages
# filled by that run, the account form refusing an empty address; then a second start. Every text is the languages file's, and every checked
# label is drawn (bright lettering at its place). Screenshots go to build/screenshots.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_shell
SHOTS="$(dirname "$SKYWAY")/screenshots"
mkdir -p "$SHOTS"
DT=0.1
# When the bot's race ends at this frame duration and seed, from a headless run of the same
# clicks (the game is deterministic); the window runs wait that long and the loading picture.
BUY=('click ShopTab' 'frames 1' 'click ShopCard0' 'click BuyButton' 'frames 1' 'click Confirm' 'seconds 1.2')
{ printf '%s\n' 'seconds 3.6' 'click WelcomeOk' "${BUY[@]}" 'click RaceButton' 'dump'; for i in $(seq 1 240); do echo "seconds 1"; echo dump; done; } > "$WORK/find.script"
"$SKYWAY" --headless --quiet --autopilot --seed 7 --frame-dt $DT --scene 0 --data-dir "$WORK/find" --script "$WORK/find.script" > "$WORK/find.jsonl"
WAIT=$(python3 - "$WORK/find.jsonl" <<'PY'
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
back = [x for x in d[1:] if x["scene"] == 1]
print(int(back[0]["time"] - d[0]["time"]) + 5 if back else -1)
PY
)
[ "$WAIT" -gt 0 ] || fail "the bot did not win within 240 s at frame duration $DT"

for LNG in en ru; do
  DATA="$WORK/$LNG"
  if [ "$LNG" = ru ]; then LOCALE=ru_RU.UTF-8; else LOCALE=en_GB.UTF-8; fi
  # A new player: the free first car from the shop, a race the bot wins, then the shell's
  # panels; the post-processing switched off and saved on the way.
  printf '%s\n' 'frames 2' 'dump' 'screenshot '"$SHOTS/startup_$LNG.png" 'seconds 3.6' 'click WelcomeOk' \
    "${BUY[@]}" 'click RaceButton' "seconds $WAIT" 'dump' 'screenshot '"$SHOTS/results_$LNG.png" 'key down Return' 'frames 1' 'key up Return' 'frames 1' \
    'click SettingsButton' 'frames 3' 'dump' 'screenshot '"$SHOTS/settings_$LNG.png" 'click PostProcessingToggle' \
    'click SaveSettingsButton' 'click StatsTab' 'frames 2' 'dump' 'screenshot '"$SHOTS/stats_$LNG.png" \
    'click LeadersTab' 'frames 2' 'dump' 'screenshot '"$SHOTS/leaderboard_$LNG.png" \
    'click AccountButton' 'frames 2' 'click SendEmailButton' 'frames 2' 'dump' 'screenshot '"$SHOTS/account_$LNG.png" \
    > "$WORK/$LNG.script"
  LC_ALL= LC_MESSAGES= LANG=$LOCALE run_window --quiet --autopilot --seed 7 --frame-dt $DT --scene 0 --data-dir "$DATA" \
    --script "$WORK/$LNG.script" > "$WORK/$LNG.jsonl"
done
# The second start in the window: no welcome, the same money, car and leaderboard, the saved
# settings applied 1 s after the menu starts.
printf '%s\n' 'seconds 7.5' 'click LeadersTab' 'frames 2' 'dump' 'screenshot '"$SHOTS/again_en.png" > "$WORK/again.script"
LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 run_window --quiet --frame-dt $DT --scene 0 --data-dir "$WORK/en" \
  --script "$WORK/again.script" > "$WORK/again.jsonl"

python3 - "$WORK" "$(dirname "$0")" "$SRC/assets/languages.json" "$SHOTS" <<'PY' || fail "the shell's windows as a person sees them"
import json, sys
sys.path.insert(0, sys.argv[2])
from pngstats import Picture
work, shots = sys.argv[1], sys.argv[4]
texts = json.load(open(sys.argv[3]))

def drawn(pic, element, half_width=130):
    cx, cy = element["centre"]  # window pixels, counted from the bottom
    x, y = int(cx), pic.height - 1 - int(cy)
    return sum(1 for p in pic.region(x - half_width, y - 10, x + half_width, y + 10, 1) if max(p) > 170)

for lng, key in (("en", "EN"), ("ru", "RU")):
    t = texts[key]
    start, results, settings, stats, leaders, account = [json.loads(l) for l in open(f"{work}/{lng}.jsonl") if l.startswith("{")]
    shown = {
        "startup": (start, {"SignInButton": t[127]}, ["SignInButton", "Title"]),
        "results": (results, {"RunResultsTitle": t[120], "RunResultName0": t[121].split(":")[0]}, ["RunResultValue0", "RunResultValue2"]),
        "settings": (settings, {"SettingsTitle": t[0], "SaveSettingsButton": t[115]}, ["SaveSettingsButton", "MusicSlider"]),
        "stats": (stats, {"StatsPanelTitle": t[11], "StatsName4": t[117].split(":")[4]}, ["StatsValue0", "StatsValue4"]),
        "leaderboard": (leaders, {"LeadersHead1": t[118].split(":")[1]}, ["Leaders0_1", "Leaders0_4"]),
        "account": (account, {"AccountTitle": t[123], "AccountInfo": t[110], "AccountIntro": t[24]}, ["AccountTitle", "SendEmailButton"]),
    }
    assert results["scene"] == 1 and results["statistics"]["_kills"] == 1, "the race was won before the shots"
    for name, (d, want, lettered) in shown.items():
        for element, text in want.items():
            assert d["ui"][element]["text"] == text, (lng, name, element, d["ui"].get(element), text)
        pic = Picture(f"{shots}/{name}_{lng}.png")
        for element in lettered:
            n = drawn(pic, d["ui"][element])
            assert n > 20, f"{lng} {name}: nothing drawn at {element} ({n})"
        print(f"ok: {lng} {name} shows its texts and draws them")
    assert stats["ui"]["StatsValue2"]["text"] == "1" and leaders["ui"]["Leaders0_0"]["text"] == "1"
    if lng == "en":
        again = [json.loads(l) for l in open(f"{work}/again.jsonl") if l.startswith("{")][0]
        assert "WelcomeText" not in again["ui"] and again["statistics"] == account["statistics"], "the second start"
        assert again["garage"]["owned"] == [0] and again["settings"]["_PPS"] is False, again["settings"]
        for c in range(5):
            key = "Leaders0_%d" % c
            assert again["ui"][key]["text"] == leaders["ui"][key]["text"], key
        print("ok: the second start in the window keeps the money, the car, the settings and the leaderboard")
PY
echo "window_shell: all checks passed"
