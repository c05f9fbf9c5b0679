#!/usr/bin/env bash
# What a person sees in the window: the race's HUD bars in their colours, the win pop-up and
# the defeat pop-up over the race, and a Cyrillic menu drawn with real glyphs. The moments
# are found by a headless run with the same seed and frame duration (the game is
# deterministic), then the window run stops there and takes its screenshot.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_popups
SHOTS="$(dirname "$SKYWAY")/screenshots"
mkdir -p "$SHOTS"

# First frame (counted from 1) at which the python condition over one dump `x` holds.
first_frame() {
  python3 - "$1" "$2" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    if line.startswith("{"):
        x = json.loads(line)
        if eval(sys.argv[2]):
            print(x["frame"])
            break
else:
    print(-1)
PY
}
dumps_every_frame() { for i in $(seq 1 "$1"); do echo "frames 1"; echo dump; done; }

# 1. The HUD after four seconds of racing.
printf 'seconds 4\ndump\nscreenshot %s\n' "$WORK/hud.png" > "$WORK/hud.script"
run_window --quiet --scene 2 --data-dir "$WORK/hud" --script "$WORK/hud.script" > "$WORK/hud.jsonl"

# 2. The win: the bot races at 10 frames a second of game time until the boss falls.
DT=0.1
dumps_every_frame 1800 > "$WORK/findwin.script"
"$SKYWAY" --headless --quiet --autopilot --seed 6 --frame-dt $DT --scene 2 --data-dir "$WORK/fw" --script "$WORK/findwin.script" > "$WORK/findwin.jsonl"
WIN=$(first_frame "$WORK/findwin.jsonl" 'x.get("survival", {}).get("won")')
[ "$WIN" -gt 0 ] || fail "the bot did not win within 180 s at frame duration $DT"
printf 'frames %d\ndump\nscreenshot %s\n' "$WIN" "$WORK/win.png" > "$WORK/win.script"
run_window --quiet --autopilot --seed 6 --frame-dt $DT --scene 2 --data-dir "$WORK/w" --script "$WORK/win.script" > "$WORK/win.jsonl"

# 3. The defeat: a touch of left takes the car out of its gun's line, then it flies straight
# through the turrets' fire, one frame a second of game time.
DT=1.0
{ echo "frames 2"; echo "hold TurnLeft 1"; dumps_every_frame 3000; } > "$WORK/findlose.script"
"$SKYWAY" --headless --quiet --frame-dt $DT --scene 2 --data-dir "$WORK/fl" --script "$WORK/findlose.script" > "$WORK/findlose.jsonl"
LOSE=$(first_frame "$WORK/findlose.jsonl" 'x.get("survival", {}).get("defeated")')
[ "$LOSE" -gt 0 ] || fail "no defeat within 3000 s"
# Then the second chance through the window's advert stand-in: a countdown panel over the
# paused race; watched to the end it earns the reward and the race goes on.
printf 'frames 2\nhold TurnLeft 1\nframes %d\nframes 2\ndump\nscreenshot %s\nclick AdsButton\nframes 2\ndump\nscreenshot %s\nframes 6\ndump\n' \
  "$LOSE" "$WORK/lose.png" "$WORK/advert.png" > "$WORK/lose.script"
run_window --quiet --frame-dt $DT --scene 2 --data-dir "$WORK/l" --script "$WORK/lose.script" > "$WORK/lose.jsonl"

# 4. The menu in Russian, once its loading picture (3 s) has gone.
printf 'seconds 4\ndump\nscreenshot %s\n' "$WORK/menu_ru.png" > "$WORK/menu.script"
LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 run_window --quiet --scene 1 --data-dir "$WORK/ru" --script "$WORK/menu.script" > "$WORK/menu.jsonl"

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[2])
from pngstats import Picture
w = sys.argv[1]
def dumps(name):
    return [json.loads(l) for l in open(f"{w}/{name}.jsonl") if l.startswith("{")]
def dump(name):
    return dumps(name)[-1]
def at(pic, element):
    cx, cy = element["centre"]
    return int(cx), pic.height - 1 - int(cy)  # the UI counts from the bottom, the picture from the top
def mean_around(pic, element, r=6):
    x, y = at(pic, element)
    return pic.mean(x - r, y - r, x + r, y + r)

hud, hud_d = Picture(f"{w}/hud.png"), dump("hud")
for bar in ("HealthBar", "ShieldBar"):
    e = hud_d["ui"][bar]
    got = mean_around(hud, e)
    want = [c * 255 for c in e["color"][:3]]
    dominant = max(range(3), key=lambda k: want[k])
    assert got[dominant] == max(got) and got[dominant] > 120, f"{bar}: {got} does not look like {want}"
    print(f"ok: {bar} drawn in its colour {tuple(round(v) for v in got)}")

for name, text in (("win", "Victory!"), ("lose", "Car wrecked")):
    pic, d = Picture(f"{w}/{name}.png"), dumps(name)[0]
    assert d["ui"]["WinDieInfo"]["text"] == text, d["ui"].get("WinDieInfo")
    title = d["ui"]["WinDieInfo"]
    x, y = at(pic, title)
    region = list(pic.region(x - 120, y - 25, x + 120, y + 25, 1))
    bright = sum(1 for p in region if max(p) > 200)
    assert bright > 50, f"{name}: no lettering at the pop-up's title ({bright} bright pixels)"
    # The pop-up covers the middle of the race: there it differs from the plain race.
    diff = sum(abs(a - b) for a, b in zip(pic.mean(x - 150, y - 80, x + 150, y + 80), hud.mean(x - 150, y - 80, x + 150, y + 80)))
    assert diff > 20, f"{name}: the pop-up does not stand out ({diff:.1f})"
    print(f"ok: {name} pop-up shows \"{text}\" ({bright} lettering pixels)")
lose_d, advert_d, after_d = dumps("lose")
assert lose_d["timeScale"] == 0.0 and lose_d["ui"]["AdsButton"]["usable"], "defeat pauses and offers the advert"
print("ok: defeat pauses the race and offers the advert")
assert advert_d["ui"]["AdCountdown"]["text"].startswith("Reward in"), advert_d["ui"].get("AdCountdown")
advert = Picture(f"{w}/advert.png")
cx, cy = at(advert, advert_d["ui"]["AdCountdown"])
assert sum(1 for p in advert.region(cx - 200, cy - 20, cx + 200, cy + 20, 1) if min(p) > 200) > 50, "no countdown drawn"
dark = advert.mean(0, advert.height // 2 + 100, advert.width, advert.height)
assert max(dark) < 40, f"the advert panel does not cover the race ({dark})"
print(f"ok: advert stand-in covers the window with \"{advert_d['ui']['AdCountdown']['text']}\"")
s = after_d["survival"]
assert "AdStandIn" not in after_d["ui"] and after_d["timeScale"] == 1.0 and not s["defeated"] and s["ads"]["rewards"] == 1, after_d["survival"]
print("ok: watched to the end, the reward restores the car and the race goes on")

menu, menu_d = Picture(f"{w}/menu_ru.png"), dump("menu")
tab = menu_d["ui"]["GarageTab"]
assert tab["text"] == "Гараж", tab
x, y = at(menu, tab)
box = list(menu.region(x - 50, y - 14, x + 50, y + 14, 1))
strokes = sum(1 for p in box if min(p) > 200) / len(box)   # white letter strokes
dark = sum(1 for p in box if max(p) < 90) / len(box)       # the button's dark face between them
assert 0.08 < strokes < 0.6 and dark > 0.2, f"the Cyrillic caption shows no glyphs (strokes {strokes:.2f}, dark {dark:.2f})"
print(f"ok: Cyrillic caption \"{tab['text']}\" drawn (strokes {strokes:.2f} of its box)")
PY
cp "$WORK/hud.png" "$SHOTS/race_hud.png"
cp "$WORK/win.png" "$SHOTS/win.png"
cp "$WORK/lose.png" "$SHOTS/defeat.png"
cp "$WORK/advert.png" "$SHOTS/advert.png"
cp "$WORK/menu_ru.png" "$SHOTS/menu_ru.png"
echo "window_popups: all checks passed"
