#!/usr/bin/env bash
# The engine's frame profile in the dump, and music and sound made only for a device that plays
# them: headless nothing is synthesised; in a window with a sound device one race track is made
# (ahead, off the main thread) and the clips the device holds are not kept twice.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# 1. Headless: ten seconds of a race (the music would have started after its one-second gap).
printf 'seconds 10\ndump\n' > "$WORK/race.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/headless" --script "$WORK/race.script" > "$WORK/headless.jsonl"
check "$WORK/headless.jsonl" "d[-1]['profile']['frames'] == 600 and d[-1]['profile']['physicsSteps'] == 500" \
  "the profile counts the race's 600 frames and 500 physics steps"
check "$WORK/headless.jsonl" "set(d[-1]['profile']['phases']) == {'start', 'physics', 'input', 'frameHooks', 'routines', 'lateHooks', 'render', 'destroy', 'sceneLoad'}" \
  "the profile has every phase of the frame"
check "$WORK/headless.jsonl" "(lambda p: p['phases']['physics']['meanMicros'] > 0 and p['meanFrameMicros'] >= p['phases']['physics']['meanMicros'] and p['maxFrameMicros'] >= p['meanFrameMicros'])(d[-1]['profile'])" \
  "the physics phase takes time and the frame holds it"
check "$WORK/headless.jsonl" "d[-1]['audio']['backend'] == 'null' and d[-1]['audio']['clipsKnown'] > 0" \
  "headless: the race knows its clips"
check "$WORK/headless.jsonl" "d[-1]['audio']['renders'] == {} and d[-1]['audio']['clipsInMemory'] == []" \
  "headless: no clip was synthesised"

# 2. In a window with OpenAL Soft's silent output device standing in for a sound card.
if [ -n "${SKYWAY_NO_WINDOW:-}" ]; then
  echo "engine_profile_audio: window part skipped (SKYWAY_NO_WINDOW)"
  exit 0
fi
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
printf 'seconds 4\ndump\n' > "$WORK/window.script"
xvfb-run -a -s "-screen 0 1280x720x24" "$SKYWAY" --quiet --scene 2 --data-dir "$WORK/window" \
  --script "$WORK/window.script" > "$WORK/window.jsonl"
if ! python3 -c "import json,sys; d=[json.loads(l) for l in open(sys.argv[1]) if l.startswith('{')]; sys.exit(d[-1]['audio']['backend'] != 'openal')" "$WORK/window.jsonl"; then
  echo "engine_profile_audio: no OpenAL device here; window part skipped"
  exit 0
fi
check "$WORK/window.jsonl" "[n for n in d[-1]['audio']['renders'] if n.startswith('music_')] == [n for n in d[-1]['audio']['renders'] if n.startswith('music_race_')] and len([n for n in d[-1]['audio']['renders'] if n.startswith('music_')]) == 1" \
  "window: one race track was made"
check "$WORK/window.jsonl" "all(v == 1 for v in d[-1]['audio']['renders'].values()) and d[-1]['audio']['uploads'] >= 1" \
  "window: each clip made once and handed to the device"
check "$WORK/window.jsonl" "not any(n.startswith('music_') for n in d[-1]['audio']['clipsInMemory'])" \
  "window: the playing track is not kept beside the device's copy"
echo "engine_profile_audio: all checks passed"
