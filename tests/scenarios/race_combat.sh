#!/usr/bin/env bash
# The player's gun destroys the boss: the autopilot lines the default car up with the weaving
# boss and collects energy balls for the gun. The boss's health falls hit by hit, the boss is
# removed with its explosion, WIN is raised once, and the won run credits the damage and a kill.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{
  echo "frames 30"
  echo "dump"
  # Dumps 0.25 s apart: the won run leaves for the menu 0.3 s after the boss's death.
  for _ in $(seq 1 600); do
    echo "seconds 0.25"
    echo "dump"
  done
  echo "seconds 1"
  echo "dump"
} > "$WORK/combat.script"
"$SKYWAY" --headless --quiet --autopilot --seed 3 --scene 2 --data-dir "$WORK/data" --script "$WORK/combat.script" > "$WORK/out.jsonl"

# Race dumps carry the combat section; the last one is taken while the boss lies destroyed.
# No car is selected in a fresh data folder, so the race flies the first catalogue car.
RACE='[x for x in d if x["scene"] == 2 and "combat" in x]'
CAR="json.load(open('$SRC/assets/cars.json'))['_bdCar'][0]"
check "$WORK/out.jsonl" "abs(d[0]['combat']['boss']['health'] - 1.1 * $CAR['_HP']) < 1e-3 and d[0]['combat']['boss']['fullHealth'] == d[0]['combat']['boss']['health']" "boss starts at 1.1 x the car's health"
check "$WORK/out.jsonl" "abs(d[0]['combat']['gun']['count'] - $CAR['_startReload']) < 1e-6 and d[0]['combat']['gun']['damage'] == $CAR['_startDamage']" "gun set up from the car's starting values"
check "$WORK/out.jsonl" "all(a['combat']['boss']['health'] >= b['combat']['boss']['health'] for a, b in zip($RACE, $RACE[1:]))" "boss health never rises"
check "$WORK/out.jsonl" "len({x['combat']['boss']['health'] for x in $RACE}) >= 6" "boss health falls hit by hit"
check "$WORK/out.jsonl" "all(abs(x['combat']['boss']['bar'] - x['combat']['boss']['health'] / x['combat']['boss']['fullHealth']) < 1e-4 for x in $RACE if x['combat']['boss']['health'] > 0)" "health bar follows the health"
check "$WORK/out.jsonl" "$RACE[-1]['combat']['boss']['health'] <= 0 and not $RACE[-1]['combat']['boss']['alive']" "boss destroyed"
check "$WORK/out.jsonl" "$RACE[-1]['combat']['boss']['winsRaised'] == 1 and $RACE[-1]['combat']['boss']['explosion']" "WIN raised once, explosion playing"
# While the boss lives, every hit so far has credited its damage and 0.05 money.
ALIVE="[x for x in $RACE if x['combat']['boss']['alive']]"
check "$WORK/out.jsonl" "all(abs(x['statistics']['_damage'] - (x['combat']['boss']['fullHealth'] - x['combat']['boss']['health'])) < 1e-3 for x in $ALIVE)" "each hit credited its damage"
check "$WORK/out.jsonl" "all(abs(x['statistics']['_cm'] - d[0]['statistics']['_cm'] - 0.05 * x['statistics']['_damage'] / $CAR['_startDamage']) < 0.01 for x in $ALIVE)" "each hit credited 0.05 money"
check "$WORK/out.jsonl" "$RACE[-1]['combat']['gun']['shotsLost'] == 0" "no shot lost to an empty pool"
check "$WORK/out.jsonl" "d[-1]['scene'] == 1 and d[-1]['statistics']['_kills'] == 1" "won run ends in the menu with one kill"
echo "race_combat: all checks passed"
