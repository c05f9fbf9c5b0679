#!/usr/bin/env bash
# A 90-second race in the real race scene: traffic, interceptors, the escort and the boss.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{
  echo "frames 1"
  echo "dump"
  for i in $(seq 1 45); do
    echo "seconds 2"
    echo "dump"
  done
} > "$WORK/race.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/race.script" > "$WORK/out.jsonl"
OUT="$WORK/out.jsonl"

check "$OUT" 'd[0]["enemies"]["spawns"]["traffic"][0]["time"] == 0.0' "traffic released at once"
check "$OUT" 'all(min(abs(g - 1.16), abs(g - 2.12)) < 0.021 for t in [d[-1]["enemies"]["spawns"]["traffic"]] for g in [b["time"] - a["time"] for a, b in zip(t, t[1:])])' "traffic then every 1.16 or 2.12 s"
check "$OUT" 'd[-1]["enemies"]["spawns"]["trafficTotal"] >= 90 / 2.12' "traffic kept coming for the whole race"
check "$OUT" 'not any(n["kind"] == "interceptor" for x in d if x["time"] < 29.9 for n in x["enemies"]["npcs"])' "no interceptor before 30 s"
check "$OUT" 'abs(d[-1]["enemies"]["spawns"]["interceptors"][0]["time"] - 30) < 0.05 and d[-1]["enemies"]["spawns"]["interceptors"][0]["point"] in (0, 1)' "first interceptor 30 s in at one of the first two spawn points"
check "$OUT" 'all(s["point"] in (0, 1) for s in d[-1]["enemies"]["spawns"]["interceptors"])' "interceptors never at the last spawn point"
check "$OUT" 'any(n["kind"] == "interceptor" for n in d[15]["enemies"]["npcs"])' "an interceptor in play at 30 s"
check "$OUT" 'len({(n["target"]["piece"], n["target"]["name"]) for x in d for n in x["enemies"]["npcs"] if n["kind"] == "interceptor" and n["target"] and n["target"]["piece"].startswith("Chunk")}) >= 3' "interceptors steer to waypoints of the chunks"
check "$OUT" 'len({x["enemies"]["boss"]["target"]["piece"] for x in d if x["enemies"]["boss"]["target"]}) >= 3' "the boss picks waypoints of the chunks it crosses"
check "$OUT" 'len({(x["enemies"]["special"]["target"] or {}).get("piece") for x in d} - {None}) >= 2' "the special interceptor steers to chunk waypoints"
check "$OUT" 'sum(1 for x in d if x["enemies"]["boss"]["distance"] < 40) >= 0.8 * len(d)' "the boss within 40 units of the player for most of the race"
check "$OUT" 'sum(1 for x in d for n in x["enemies"]["npcs"] if n["kind"] == "traffic" and abs(n["dz"]) < 100) >= 0.8 * sum(1 for x in d for n in x["enemies"]["npcs"] if n["kind"] == "traffic")' "traffic stays around the player"
check "$OUT" 'all(n["dz"] > -20 for x in d for n in x["enemies"]["npcs"] if n["kind"] == "interceptor")' "interceptors keep pace"
check "$OUT" 'all(x["enemies"]["escort"]["distance"] < 40 for x in d)' "the escort stays near"
check "$OUT" 'd[-1]["tags"].get("Enemy", 0) >= 1' "the boss is tagged Enemy"
check "$OUT" 'abs(d[-1]["player"]["position"][2] - 900) < 1.5' "the player flew on undisturbed"
echo "race_enemies: all checks passed"
