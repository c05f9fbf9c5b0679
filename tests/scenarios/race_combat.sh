#!/usr/bin/env bash
# The player's gun destroys the boss: the default car climbs for a moment so that its guns
# line up with the boss riding 2 units above it, then flies straight. The boss's health falls
# hit by hit, the boss is removed with its explosion, WIN is raised once, and the won run
# credits the damage and a kill.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{
  echo "frames 30"
  echo "dump"
  echo "key down Up"
  echo "frames 12"
  echo "key up Up"
  for _ in $(seq 1 60); do
    echo "seconds 0.1"
    echo "dump"
  done
  echo "seconds 1"
  echo "dump"
} > "$WORK/combat.script"
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/combat.script" > "$WORK/out.jsonl"

# Race dumps carry the combat section; the last one is taken while the boss lies destroyed.
RACE='[x for x in d if x["scene"] == 2 and "combat" in x]'
check "$WORK/out.jsonl" "d[0]['combat']['boss']['health'] == d[0]['combat']['boss']['fullHealth'] == 110" "boss starts at 1.1 x the car's health"
check "$WORK/out.jsonl" "d[0]['combat']['gun']['count'] > 0.29 and d[0]['combat']['gun']['damage'] == 10" "gun set up from the car's starting values"
check "$WORK/out.jsonl" "all(a['combat']['boss']['health'] >= b['combat']['boss']['health'] for a, b in zip($RACE, $RACE[1:]))" "boss health never rises"
check "$WORK/out.jsonl" "len({x['combat']['boss']['health'] for x in $RACE}) >= 6" "boss health falls hit by hit"
check "$WORK/out.jsonl" "all(abs(x['combat']['boss']['bar'] - x['combat']['boss']['health'] / 110) < 1e-4 for x in $RACE if x['combat']['boss']['health'] > 0)" "health bar follows the health"
check "$WORK/out.jsonl" "$RACE[-1]['combat']['boss']['health'] <= 0 and not $RACE[-1]['combat']['boss']['alive']" "boss destroyed"
check "$WORK/out.jsonl" "$RACE[-1]['combat']['boss']['winsRaised'] == 1 and $RACE[-1]['combat']['boss']['explosion']" "WIN raised once, explosion playing"
check "$WORK/out.jsonl" "$RACE[-1]['statistics']['_damage'] >= 110 and $RACE[-1]['statistics']['_cm'] >= 100 + 11 * 0.05 - 1e-3" "hits credited damage and money"
check "$WORK/out.jsonl" "$RACE[-1]['combat']['gun']['shotsLost'] == 0" "no shot lost to an empty pool"
check "$WORK/out.jsonl" "d[-1]['scene'] == 1 and d[-1]['statistics']['_kills'] == 1" "won run ends in the menu with one kill"
echo "race_combat: all checks passed"
