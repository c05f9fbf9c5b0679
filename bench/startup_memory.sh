#!/usr/bin/env bash
# Start-up time, headless rate and peak memory of the game binary, on two cores.
#   bench/startup_memory.sh [BUILD_DIR] [RUNS]
# Each figure is the median of RUNS runs (default 5) with a fresh data folder:
# - start: a run straight into the race that stops after its first frame: the time from the start
#   of main to the end of that frame, as the game logs it ("start-up: first frame ..."), beside
#   the wall time of the whole process (exec to exit, shutdown included);
# - rate: a headless 600 s game (the race with the bot playing, then the menu it returns to),
#   as game time over wall time;
# - peak: the largest resident set of the process (GNU time's maximum RSS).
# The window runs need Xvfb (xvfb-run) and use Mesa's software renderer; OpenAL Soft's silent
# output device stands in for a sound card, so the game takes the path of a real device (music
# rendered and uploaded).
set -euo pipefail
build=${1:-build}
runs=${2:-5}
game="$build/skyway"
cores=(taskset -c 0,1)
[[ -x $game ]] || { echo "no game binary at $game" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Prints "seconds kilobytes first-frame-seconds" of one run of the game with the given arguments.
measure() {
  local data first
  data=$(mktemp -d -p "$scratch")
  /usr/bin/time -f "%e %M" -o "$scratch/time" "${cores[@]}" "$@" --data-dir "$data" >/dev/null 2>&1
  first=$(sed -n 's/.*start-up: first frame of scene [0-9]* after \([0-9.]*\) s.*/\1/p' "$data/skyway.log" | head -1)
  echo "$(cat "$scratch/time") ${first:-0}"
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# Runs a case RUNS times; prints its median wall time and median peak memory.
run_case() {
  local label=$1
  shift
  : >"$scratch/runs"
  for ((i = 0; i < runs; ++i)); do measure "$@" >>"$scratch/runs"; done
  local seconds kilobytes first
  seconds=$(cut -d' ' -f1 "$scratch/runs" | median)
  kilobytes=$(cut -d' ' -f2 "$scratch/runs" | median)
  first=$(cut -d' ' -f3 "$scratch/runs" | median)
  printf '%-34s %8.3f s %8.1f MB   first frame after %.3f s\n' "$label" "$seconds" \
    "$(awk -v k="$kilobytes" 'BEGIN {print k / 1024}')" "$first"
  echo "$seconds" >"$scratch/last_seconds"
}

window_cases() {
  run_case "window start to first race frame" "$game" --quiet --scene 2 --frames 1
  run_case "window 20 s race (bot)" "$game" --quiet --scene 2 --autopilot --seconds 20
}

# The window cases run inside one X server, started once (its start-up is not the game's).
if [[ ${SKYWAY_BENCH_IN_X:-} == 1 ]]; then
  window_cases
  exit 0
fi

echo "median of $runs runs, taskset -c 0,1"
run_case "headless start to first race frame" "$game" --headless --quiet --scene 2 --frames 1
run_case "headless 600 s game (bot)" "$game" --headless --quiet --scene 2 --autopilot --seconds 600
awk -v s="$(cat "$scratch/last_seconds")" 'BEGIN {printf "%-34s %8.0f x real time\n", "headless rate", 600 / s}'
run_case "headless 600 s race (no input)" "$game" --headless --quiet --scene 2 --seconds 600
awk -v s="$(cat "$scratch/last_seconds")" 'BEGIN {printf "%-34s %8.0f x real time\n", "headless rate (no input)", 600 / s}'
if command -v xvfb-run >/dev/null; then
  ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 SKYWAY_BENCH_IN_X=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$runs"
else
  echo "xvfb-run not found: window figures skipped"
fi
