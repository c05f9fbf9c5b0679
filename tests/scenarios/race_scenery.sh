#!/usr/bin/env bash
# 70 s of the race scene: the fog drifts between the authored colours and restarts its cycle
# at 60 s, the neon signs blink every 1.4 s, the rings tumble (and ease while frozen).
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{
  echo "frames 1"
  echo "dump"
  for _ in $(seq 140); do
    echo "seconds 0.5"
    echo "dump"
  done
} > "$WORK/scenery.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/scenery.script" > "$WORK/out.jsonl"

check "$WORK/out.jsonl" 'len(d) == 141 and all("scenery" in x for x in d)' "every dump has a scenery section"
check "$WORK/out.jsonl" 'd[0]["scenery"]["skybox"] in ("Sky_NeonDusk", "Sky_CyberNight", "Sky_VioletHaze") and len(set(x["scenery"]["skybox"] for x in d)) == 1' "one authored sky for the whole run"

# The fog is always the blend of the cycle's two colours by (t - start) / 15, clamped.
check "$WORK/out.jsonl" '
all(
  (lambda s, t: all(abs(s["fogColor"][i] - (s["sky"]["colors"][s["sky"]["indexC"]][i] +
      (s["sky"]["colors"][s["sky"]["indexB"]][i] - s["sky"]["colors"][s["sky"]["indexC"]][i]) *
      min(1.0, max(0.0, (t - s["sky"]["startTime"]) / 15.0)))) < 2e-3 for i in range(3)))(x["scenery"], x["time"])
  for x in d)' "fog colour follows the 15 s blend between the cycle's colours"
check "$WORK/out.jsonl" 'all(abs(x["scenery"]["sky"]["startTime"] - (0.0 if x["time"] < 59.99 else 60.0)) < 0.02 for x in d)' "the fog cycle restarts at 60 s"
check "$WORK/out.jsonl" '
(lambda cycles: len(set(tuple(x["scenery"]["fogColor"]) for x in d)) > 10 if any(c != b for c, b in cycles) else True)(
  set((x["scenery"]["sky"]["indexC"], x["scenery"]["sky"]["indexB"]) for x in d))' "fog colour changes over time (unless every cycle drew one colour twice)"
check "$WORK/out.jsonl" 'len(set(x["scenery"]["sky"]["startTime"] for x in d)) == 2' "exactly one restart in 70 s"

# Signs: offsets are 1 or 0.495; the start piece's signs begin at 1 and flip every 1.4 s.
check "$WORK/out.jsonl" 'all(abs(s["x"] - 1.0) < 1e-6 or abs(s["x"] - 0.495) < 1e-6 for x in d for s in x["scenery"]["signs"])' "sign offsets are 1 or 0.495"
check "$WORK/out.jsonl" 'len(d[0]["scenery"]["signs"]) >= 6 and all(abs(s["x"] - 1.0) < 1e-6 for s in d[0]["scenery"]["signs"][:6])' "start signs show offset 1 first"
check "$WORK/out.jsonl" '
all(
  (lambda seq: abs(sum(1 for a, b in zip(seq, seq[1:]) if a != b) - 70.0 / 1.4) <= 1)(
    [next(s["x"] for s in x["scenery"]["signs"] if s["id"] == sid) for x in d])
  for sid in [s["id"] for s in d[0]["scenery"]["signs"][:6]])' "start signs flip 50 times in 70 s"
check "$WORK/out.jsonl" '
(lambda ids: len(ids) > 6 and all(
  len(set(s["x"] for x in d for s in x["scenery"]["signs"] if s["id"] == i)) == 2 for i in ids))(
  set(s["id"] for x in d[10:] for s in x["scenery"]["signs"]))' "signs of streamed pieces blink too"

# Rings: they tumble, and a frozen ring only comes nearer to the identity.
check "$WORK/out.jsonl" 'len(set(round(r["angle"], 3) for x in d for r in x["scenery"]["rings"] if r["tumbling"])) > 20' "rings tumble"
check "$WORK/out.jsonl" '
all(
  b["angle"] <= a["angle"] + 1e-3
  for x, y in zip(d, d[1:])
  for a in x["scenery"]["rings"] for b in y["scenery"]["rings"]
  if a["id"] == b["id"] and not a["tumbling"] and not b["tumbling"])' "frozen rings only ease toward the identity"
echo "race_scenery: all checks passed"
