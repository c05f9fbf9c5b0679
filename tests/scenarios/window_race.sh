#!/usr/bin/env bash
# The race in a real window under a virtual X server with Mesa's software renderer: the
# picture shows a sky above a glowing road, and post-processing adds glow.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_race
SAVE="$(dirname "$SKYWAY")/skyway-save"

run_window --quiet --scene 2 --data-dir "$WORK/on" --seconds 4 --screenshot "$WORK/race_on.png"
mkdir -p "$WORK/off/gamesettings"
echo '{"_enablePPs": false, "_enableFPS": true, "_QualityParam": 1, "_SoundVol": 0.3, "_FXVol": 0.3, "_screen": true}' |
  "$SAVE" write settings.cfg "$WORK/off/gamesettings/settings.cfg"
run_window --quiet --scene 2 --data-dir "$WORK/off" --seconds 4 --screenshot "$WORK/race_off.png"

python3 - "$WORK/race_on.png" "$WORK/race_off.png" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from pngstats import Picture
on, off = Picture(sys.argv[1]), Picture(sys.argv[2])
w, h = on.width, on.height
assert (w, h) == (1280, 720), (w, h)
colours = on.distinct_colours()
assert colours > 200, f"picture nearly one colour: {colours} colours"
sky = on.mean(0, 0, w, h // 6)
road = on.mean(w // 4, h - h // 6, 3 * w // 4, h)
diff = sum(abs(a - b) for a, b in zip(sky, road))
assert diff > 30, f"sky {sky} and road {road} look alike"
glow_on, glow_off = on.bright_fraction(), off.bright_fraction()
assert glow_on > 0.01, f"no glowing pixels with post-processing on ({glow_on:.4f})"
assert glow_off < glow_on, f"post-processing off should glow less ({glow_off:.4f} vs {glow_on:.4f})"
print(f"ok: {colours} colours, sky {tuple(round(v) for v in sky)} vs road {tuple(round(v) for v in road)}, "
      f"glow {glow_on:.3f} on / {glow_off:.3f} off")
PY
mkdir -p "$(dirname "$SKYWAY")/screenshots"
cp "$WORK/race_on.png" "$(dirname "$SKYWAY")/screenshots/race.png"
echo "window_race: all checks passed"
