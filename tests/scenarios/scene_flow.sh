#!/usr/bin/env bash
# The way a player goes through the scenes: the start-up scene signs in and moves to the
# menu 3 s after the answer; a fresh player sees the welcome window and no race button; an
# owner of a car starts the race with the race button; the Back key leaves the menu 1 s
# later with the statistics written.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
SAVE="$(dirname "$SKYWAY")/skyway-save"

# 1. First start: the start-up scene, then the menu.
printf 'frames 1\ndump\nseconds 3\ndump\nseconds 0.6\ndump\n' > "$WORK/startup.script"
"$SKYWAY" --headless --quiet --scene 0 --data-dir "$WORK/fresh" --script "$WORK/startup.script" > "$WORK/startup.jsonl"
check "$WORK/startup.jsonl" 'd[0]["scene"] == 0 and d[0]["ui"]["VersionLabel"]["text"].startswith("VER.")' "start-up scene shows the version"
check "$WORK/startup.jsonl" 'd[1]["scene"] == 0' "still on the start-up scene 3 s in (the answer comes first)"
check "$WORK/startup.jsonl" 'd[2]["scene"] == 1' "menu 3 s after the sign-in answer"
check "$WORK/startup.jsonl" '"WelcomeText" in d[2]["ui"] and "RaceButton" not in d[2]["ui"]' "fresh player: welcome window, no race button"
[ -f "$WORK/fresh/data/bat.mv" ] && [ ! -s "$WORK/fresh/data/bat.mv" ] || fail "first start leaves an empty owned-cars file"

# 2. An owner of car 0 confirms the welcome window and starts the race.
mkdir -p "$WORK/owner/data"
echo '{"index": [0]}' | "$SAVE" write bat.mv "$WORK/owner/data/bat.mv"
printf 'seconds 3.6\ndump\nclick WelcomeOk\nclick RaceButton\nframes 1\ndump\n' > "$WORK/race.script"
"$SKYWAY" --headless --quiet --scene 0 --data-dir "$WORK/owner" --script "$WORK/race.script" > "$WORK/race.jsonl"
check "$WORK/race.jsonl" 'd[0]["scene"] == 1 and d[0]["ui"]["RaceButton"]["usable"]' "owner sees the race button"
check "$WORK/race.jsonl" 'd[1]["scene"] == 2' "race button loads the race"
grep -q '"FirstStep"' "$WORK/owner/prefs.json" || fail "confirmed welcome window not stored"

# 3. The Back key in the menu of a fresh player: the statistics are saved and the game
#    ends 1 s later.
printf 'frames 1\ndump\nkey down Escape\nframes 1\nkey up Escape\nseconds 0.9\ndump\nseconds 1\ndump\n' > "$WORK/back.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/back" --script "$WORK/back.script" > "$WORK/back.jsonl"
check "$WORK/back.jsonl" 'len(d) == 2 and d[1]["scene"] == 1' "still running 0.9 s after the Back key, gone before 2 s"
"$SAVE" dump "$WORK/back/gamesettings/as/sgi.cvg" > "$WORK/back-stats.json" || fail "no statistics file after the Back key"
python3 - "$WORK/back-stats.json" "$WORK/back.jsonl" <<'PY' || fail "statistics not written on the way out"
import json, sys
v = json.load(open(sys.argv[1]))["value"]["_params"]
s = json.loads(open(sys.argv[2]).readline())["statistics"]
keys = ["_cm", "_rating", "_kills", "_damage", "_distance", "_EvDisatance", "_EvDamage", "_EvKills"]
assert v == [s[k] for k in keys], (v, s)
print("ok: statistics written on the way out")
PY

# 4. The menu reads the statistics file back.
mkdir -p "$WORK/stats/gamesettings/as"
echo '{"_params": [250, 12.5, 4, 900, 12000, 300, 40, 1]}' | "$SAVE" write as/sgi.cvg "$WORK/stats/gamesettings/as/sgi.cvg"
printf 'frames 1\ndump\n' > "$WORK/stats.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/stats" --script "$WORK/stats.script" > "$WORK/stats.jsonl"
check "$WORK/stats.jsonl" 'd[0]["statistics"]["_cm"] == 250 and d[0]["statistics"]["_kills"] == 4 and d[0]["statistics"]["_EvKills"] == 1' "menu reads the statistics back"
# A failed sign-in still reaches the menu; one that never answers stays on the start-up screen.
printf 'seconds 4\ndump\n' > "$WORK/signin.script"
"$SKYWAY" --headless --quiet --game-services fail --scene 0 --data-dir "$WORK/fail" --script "$WORK/signin.script" > "$WORK/fail.jsonl"
check "$WORK/fail.jsonl" 'd[0]["scene"] == 1' "a failed sign-in reaches the menu"
"$SKYWAY" --headless --quiet --game-services never-answer --scene 0 --data-dir "$WORK/never" --script "$WORK/signin.script" > "$WORK/never.jsonl"
check "$WORK/never.jsonl" 'd[0]["scene"] == 0' "an unanswered sign-in stays on the start-up screen"
echo "scene_flow: all checks passed"
