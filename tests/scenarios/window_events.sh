#!/usr/bin/env bash
# What a person sees of the events panel and the advert buttons in the window: task rows with
# their bars, the prize rows, the buff countdown beside its dimmed button, the claim button lit
# once every task is done, the claim made with the keyboard (Return), the placeholder after it,
# and the Russian panel. Screenshots go to build/screenshots/ (the kept ones are in docs/).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/server.bash"
skip_without_window window_events
SAVE="$(dirname "$SKYWAY")/skyway-save"
SHOTS="$(dirname "$SKYWAY")/screenshots"
mkdir -p "$SHOTS"
start_server "$WORK/server.log"

# shot NAME STATISTICS SCRIPT-LINES...: a fresh player with those statistics, the welcome
# window closed, the loading picture gone, then the lines, a dump and the screenshot.
shot() {
  local name="$1" stats="$2"
  shift 2
  mkdir -p "$WORK/$name/gamesettings/as"
  echo "{\"_params\":[$stats]}" | "$SAVE" write as/sgi.cvg "$WORK/$name/gamesettings/as/sgi.cvg"
  printf '%s\n' "seconds 1.5" "click WelcomeOk" "seconds 3" "$@" dump "screenshot $WORK/$name.png" quit > "$WORK/$name.script"
  run_window --quiet --frame-dt 0.05 --scene 1 --data-dir "$WORK/$name" --world-time-url "$SERVER_URL" --script "$WORK/$name.script" \
    > "$WORK/$name.jsonl"
  cp "$WORK/$name.png" "$SHOTS/$name.png"
}

# money, rating, kills, damage, distance, event distance, event damage, event kills
shot events_buff 100,5,10,6000,30000,4800,5000,7 "sdl key down 1" "frames 1" "sdl key up 1" "seconds 8"
shot events_ready 100,5,10,6000,30000,20000,5000,10
shot events_claimed 100,5,10,6000,30000,20000,5000,10 "sdl key down Return" "frames 1" "sdl key up Return" "seconds 1"
LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 shot events_ru 100,5,10,6000,30000,4800,5000,7

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[2])
from pngstats import Picture
w = sys.argv[1]
def dump(name):
    return [json.loads(l) for l in open(f"{w}/{name}.jsonl") if l.startswith("{")][-1]
def at(pic, element):
    cx, cy = element["centre"]
    return int(cx), pic.height - 1 - int(cy)
def lit(pic, element, rx, ry, test):
    x, y = at(pic, element)
    return sum(1 for p in pic.region(x - rx, y - ry, x + rx, y + ry, 1) if test(p))

buff, buff_d = Picture(f"{w}/events_buff.png"), dump("events_buff")
ui = buff_d["ui"]
assert buff_d["settings"]["_isBuff"] and not ui["BuffAdvertButton"]["usable"], "key 1 watched the buff advert"
assert ui["BuffTimer"]["text"].startswith("09:"), ui["BuffTimer"]
pink = lit(buff, ui["BuffTimer"], 40, 12, lambda p: p[0] > 180 and p[2] > 120 and p[1] < 140)
assert pink > 40, f"the countdown is not drawn bright beside its button ({pink} pink pixels)"
print(f"ok: the countdown {ui['BuffTimer']['text']} is drawn in pink ({pink} pixels)")
bars = lit(buff, ui["TaskBar"], 70, 6, lambda p: p[1] > 150 and p[2] > 150 and p[0] < 120)
assert bars > 20, f"the first task's bar shows no fill ({bars})"
print(f"ok: the task bar is filled ({bars} cyan pixels)")
assert ui["TaskPercent"]["text"] == "100%" and ui["RewardButton"]["usable"] is False, "not every task is done yet"

ready, ready_d = Picture(f"{w}/events_ready.png"), dump("events_ready")
assert ready_d["ui"]["RewardButton"]["usable"], "every task done: the claim button is usable"
bright_ready = lit(ready, ready_d["ui"]["RewardButton"], 80, 14, lambda p: min(p) > 200)
bright_buff = lit(buff, ui["RewardButton"], 80, 14, lambda p: min(p) > 200)
assert bright_ready > 3 * max(bright_buff, 10), f"the usable claim button is not lit ({bright_ready} vs {bright_buff})"
print(f"ok: the claim button is lit once usable ({bright_ready} white pixels, {bright_buff} when not)")

claimed, claimed_d = Picture(f"{w}/events_claimed.png"), dump("events_claimed")
assert "RewardButton" not in claimed_d["ui"], "the rows are gone after the claim"
place = claimed_d["ui"]["EventsPlaceholder"]
assert place["text"].startswith("No event"), place
text = lit(claimed, place, 250, 30, lambda p: p[1] > 180 and p[2] > 180)
assert text > 100, f"the placeholder text is not drawn ({text})"
print(f"ok: Return claimed the prize; the placeholder is drawn ({text} pixels)")

ru_d = dump("events_ru")
assert ru_d["ui"]["MoneyAdvertButton"]["text"] == "+10 CM за рекламу", ru_d["ui"]["MoneyAdvertButton"]
assert ru_d["events"]["rows"][0] == "Текущее событие", ru_d["events"]["rows"]
print("ok: the Russian panel reads its own texts")
PY
echo "window_events: all checks passed"
