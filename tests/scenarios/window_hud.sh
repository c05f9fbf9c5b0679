#!/usr/bin/env bash
# The race screen in a real window: the labelled HUD on the desktop without the touch
# controls, the same screen with them once a touch came, the paused race (P through SDL, and
# a lost window focus), the defeat pop-up with its way back to the menu, and a minute of
# racing with the sight of the car and the boss free of scenery.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_hud
SHOTS="$(dirname "$SKYWAY")/screenshots"
mkdir -p "$SHOTS"

# 1. HUD, touch, pause: one window run.
cat > "$WORK/hud.script" <<S
seconds 4
dump
screenshot $WORK/hud.png
touch begin 1 960 900
frames 1
touch end 1 960 900
frames 2
dump
screenshot $WORK/touch.png
sdl key down p
frames 1
sdl key up p
frames 2
dump
screenshot $WORK/pause.png
sdl key down p
frames 1
sdl key up p
seconds 1
dump
sdl focus lost
frames 2
dump
sdl focus gained
seconds 1
dump
S
run_window --quiet --scene 2 --data-dir "$WORK/hud" --script "$WORK/hud.script" > "$WORK/hud.jsonl"

# 2. The defeat, found headless with the same seed and frame duration (see window_popups.sh).
DT=1.0
{ echo "frames 2"; echo "hold TurnLeft 1"; for i in $(seq 3000); do echo "frames 1"; echo dump; done; } > "$WORK/findlose.script"
"$SKYWAY" --headless --quiet --frame-dt $DT --scene 2 --data-dir "$WORK/fl" --script "$WORK/findlose.script" > "$WORK/findlose.jsonl"
LOSE=$(python3 - "$WORK/findlose.jsonl" <<'PY'
import json, sys
print(next((x["frame"] for x in map(json.loads, open(sys.argv[1])) if x.get("survival", {}).get("defeated")), -1))
PY
)
[ "$LOSE" -gt 0 ] || fail "no defeat within 3000 s"
printf 'frames 2\nhold TurnLeft 1\nframes %d\nframes 2\ndump\nscreenshot %s\nclick MenuButton\nframes 3\ndump\n' \
  "$LOSE" "$WORK/defeat.png" > "$WORK/lose.script"
run_window --quiet --frame-dt $DT --scene 2 --data-dir "$WORK/l" --script "$WORK/lose.script" > "$WORK/lose.jsonl"

# 3. A minute of the bot's race in the window, at two frames a second of game time: a dump
# every 5 s and pictures at 20, 40 and 60 s.
{ echo "frames 1"
  for t in $(seq 5 5 60); do
    echo "seconds 5"; echo dump
    case $t in 20|40|60) echo "screenshot $WORK/minute_$t.png" ;; esac
  done
} > "$WORK/minute.script"
run_window --quiet --autopilot --frame-dt 0.5 --scene 2 --data-dir "$WORK/m" --script "$WORK/minute.script" > "$WORK/minute.jsonl"

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[2])
from pngstats import Picture
import viewcone
w = sys.argv[1]
def dumps(name):
    return [json.loads(l) for l in open(f"{w}/{name}.jsonl") if l.startswith("{")]
def at(pic, element):
    cx, cy = element["centre"]
    return int(cx), pic.height - 1 - int(cy)
def lettering(pic, element, half_w, half_h, dx=0):
    x, y = at(pic, element)
    x += dx
    return sum(1 for p in pic.region(x - half_w, y - half_h, x + half_w, y + half_h, 1) if sum(p[:3]) > 560)
def diff(a, b, box):
    return sum(abs(p - q) for p, q in zip(a.mean(*box), b.mean(*box)))

hud_d, touch_d, pause_d, resumed_d, lost_d, back_d = dumps("hud")
hud, touch, pause = Picture(f"{w}/hud.png"), Picture(f"{w}/touch.png"), Picture(f"{w}/pause.png")
# Where each text stands in its label: the boss's caption and number sit at the two ends of its bar.
for name, dx in (("ShieldCaption", 0), ("HealthCaption", 0), ("EnergyCaption", 0), ("ShieldText", 0),
                 ("HealthText", 0), ("EnergyText", 0), ("BossCaption", -190), ("BossText", 190),
                 ("DistanceText", 0), ("AbilityKey0", 0), ("AbilityKey3", 0)):
    n = lettering(hud, hud_d["ui"][name], 45, 10, dx)
    assert n > 15, f"{name} \"{hud_d['ui'][name]['text']}\" is not drawn ({n} lettering pixels)"
print("ok: captions, numbers and key hints are drawn:",
      ", ".join(hud_d["ui"][k]["text"] for k in ("ShieldText", "HealthText", "EnergyText", "BossText", "DistanceText")))

assert not hud_d["hud"]["touchControls"] and touch_d["hud"]["touchControls"], (hud_d["hud"], touch_d["hud"])
# Where the left arrow sits (bottom left): empty road before the touch, the arrow after it.
arrow = (40, hud.height - 200, 200, hud.height - 40)
cyan = lambda pic: sum(1 for p in pic.region(*arrow, 2) if p[2] > 150 and p[1] > 120 and p[0] < 120)
assert cyan(touch) > cyan(hud) + 150, f"the arrow does not appear after the touch ({cyan(hud)} -> {cyan(touch)} cyan pixels)"
print(f"ok: no touch controls on the desktop; after a touch the arrow is drawn ({cyan(hud)} -> {cyan(touch)} cyan pixels)")

assert pause_d["hud"]["paused"] and pause_d["timeScale"] == 0 and pause_d["ui"]["PauseTitle"]["text"] == "PAUSED", pause_d["hud"]
n = lettering(pause, pause_d["ui"]["PauseTitle"], 140, 30)
assert n > 100, f"no \"PAUSED\" lettering ({n})"
assert not resumed_d["hud"]["paused"] and resumed_d["timeScale"] == 1, resumed_d["hud"]
assert lost_d["hud"]["paused"] and back_d["hud"]["paused"] and back_d["time"] == lost_d["time"], (lost_d["hud"], back_d["hud"])
print(f"ok: P pauses the window's race with the panel shown ({n} lettering pixels), P resumes; a lost focus pauses and focus back keeps it")

lose_d, menu_d = dumps("lose")
defeat = Picture(f"{w}/defeat.png")
assert lose_d["survival"]["defeated"] and lose_d["timeScale"] == 0 and lose_d["ui"]["MenuButton"]["usable"], lose_d["survival"]
n = lettering(defeat, lose_d["ui"]["MenuButton"], 60, 16)
assert n > 30, f"the menu button's caption is not drawn ({n})"
assert menu_d["scene"] == 1, menu_d["scene"]
minute = dumps("minute")
assert len(minute) == 12 and minute[-1]["time"] > 59, (len(minute), minute[-1]["time"])
assert all(viewcone.blockers(x) == [] for x in minute), [(x["time"], viewcone.blockers(x)) for x in minute]
# The middle of each picture (where the car and the boss are) is not washed out by a glowing prop.
for t in (20, 40, 60):
    pic = Picture(f"{w}/minute_{t}.png")
    middle = list(pic.region(pic.width * 3 // 8, pic.height * 3 // 8, pic.width * 5 // 8, pic.height * 3 // 4, 2))
    bright = sum(1 for p in middle if min(p) > 220) / len(middle)
    assert bright < 0.05, f"{t} s: {bright:.3f} of the middle is blown out"
print(f"ok: a minute in the window: no scenery in the sight of the car and the boss in any of {len(minute)} dumps")

print(f"ok: the defeat pop-up shows \"{lose_d['ui']['MenuButton']['text'] if 'text' in lose_d['ui']['MenuButton'] else 'Menu'}\" ({n} lettering pixels) and it leads to the menu")
PY
cp "$WORK/hud.png" "$SHOTS/race_hud_desktop.png"
cp "$WORK/touch.png" "$SHOTS/race_hud_touch.png"
cp "$WORK/pause.png" "$SHOTS/pause.png"
cp "$WORK/defeat.png" "$SHOTS/defeat_menu.png"
cp "$WORK/minute_60.png" "$SHOTS/race_60s.png"
echo "window_hud: all checks passed"
