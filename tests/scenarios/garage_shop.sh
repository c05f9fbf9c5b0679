#!/usr/bin/env bash
# The loop a player lives in, driven by clicks on the menu's controls: a fresh player gets
# the free first car in the shop and wins a race with it (the money label follows); a richer
# player buys car 2, selects it in the garage, buys two gun upgrades, dresses a skin and a
# decal, and the race takes all of it from car 2; a restart keeps the cars, the selection,
# the dressing and the money.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
SAVE="$(dirname "$SKYWAY")/skyway-save"
ASSETS="$SRC/assets"

# 1. A fresh player: shop, the first card's car, confirm; the race button comes 1 s later.
{ printf 'frames 2\nclick WelcomeOk\nclick ShopTab\nframes 1\nclick ShopCard0\nclick BuyButton\nframes 1\ndump\nclick Confirm\nseconds 1.2\ndump\nclick RaceButton\nframes 1\ndump\n'
  for i in $(seq 1 150); do echo "seconds 1"; echo dump; done; } > "$WORK/first.script"
"$SKYWAY" --headless --quiet --autopilot --seed 7 --scene 1 --data-dir "$WORK/fresh" --script "$WORK/first.script" > "$WORK/first.jsonl"
check "$WORK/first.jsonl" 'd[0]["ui"]["Message"]["text"] == "Buy this car for 0?" and d[0]["ui"]["Money"]["text"] == "CM: 100.00"' "the first car is free and the menu shows the real money"
check "$WORK/first.jsonl" 'd[1]["garage"]["owned"] == [0] and d[1]["selectedCar"]["_CarNameSelected"] == "Viper" and d[1]["ui"]["RaceButton"]["usable"] and not d[1]["ui"]["BuyButton"]["usable"]' "bought: owned, selected, race button shown, buy button spent"
check "$WORK/first.jsonl" 'd[2]["scene"] == 2 and d[2]["garage"]["raceCar"]["name"] == "Viper"' "the race runs the bought car"
check "$WORK/first.jsonl" '(lambda m: m["ui"]["Money"]["text"] == "CM: %.2f" % m["statistics"]["_cm"] and m["statistics"]["_cm"] > 150 and m["ui"]["Rating"]["text"] == "Rating: %.2f" % m["statistics"]["_rating"])([x for x in d[3:] if x["scene"] == 1][0])' "back in the menu after the win: the money label shows the prize"
"$SAVE" dump "$WORK/fresh/data/bat.mv" | python3 -c 'import json,sys; assert json.load(sys.stdin)["value"]["index"] == [0]' || fail "the owned-cars file lists car 0"

# 2. Money through the statistics file; buy car 0 and car 2, select car 2, two upgrades,
#    a skin and a decal, then race.
mkdir -p "$WORK/rich/gamesettings/as"
echo '{"_params": [1000, 0, 0, 0, 0, 0, 0, 0]}' | "$SAVE" write as/sgi.cvg "$WORK/rich/gamesettings/as/sgi.cvg"
printf '%s\n' 'frames 2' 'click WelcomeOk' 'click ShopTab' 'frames 1' 'click BuyButton' 'click Confirm' \
  'click ShopCard2' 'click BuyButton' 'frames 1' 'dump' 'click Confirm' 'seconds 1.2' 'click GarageTab' 'frames 2' 'dump' \
  'click GarageNext' 'frames 1' 'dump' 'click SelectButton' 'click UpgradeButton' 'frames 1' \
  'click UpgradeRow1' 'frames 1' 'click Confirm' 'frames 1' 'click UpgradeRow0' 'frames 1' 'click Confirm' 'frames 1' 'dump' \
  'click SkinsButton' 'frames 1' 'click SkinItem1' 'click DecalsButton' 'frames 1' 'click DecalItem1' 'frames 1' 'dump' \
  'click RaceButton' 'frames 2' 'dump' > "$WORK/rich.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/rich" --script "$WORK/rich.script" > "$WORK/rich.jsonl"
python3 - "$WORK/rich.jsonl" "$ASSETS" <<'PY' || fail "car 2 bought, selected, upgraded and dressed; the race takes it all"
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
cars = json.load(open(sys.argv[2] + "/cars.json"))["_bdCar"]
table = json.load(open(sys.argv[2] + "/prices.json"))["_itemsData"][2]
nova = cars[2]
assert d[0]["ui"]["Message"]["text"] == "Buy this car for %g?" % nova["_price"], d[0]["ui"]["Message"]
assert d[1]["garage"]["owned"] == [0, 2], d[1]["garage"]
assert d[1]["selectedCar"]["_CarNameSelected"] == "Viper", "a later purchase keeps the selection"
assert d[1]["garage"]["shown"] == "Viper" and not d[1]["ui"]["SelectButton"]["usable"]
assert d[2]["garage"]["shown"] == "Nova" and d[2]["garage"]["shownId"] == 2 and d[2]["ui"]["SelectButton"]["usable"]
money = 1000 - nova["_price"] - table["_price"][1] - table["_price"][0]
assert abs(d[3]["statistics"]["_cm"] - money) < 1e-3, (d[3]["statistics"], money)
assert d[3]["ui"]["Money"]["text"] == "CM: %.2f" % money
assert d[3]["garage"]["upgrades"] == {"2": [1, 1, 0, 0]}, d[3]["garage"]["upgrades"]
assert d[3]["selectedCar"] == {"_playerSelectedCar": 2, "_CarNameSelected": "Nova"}
assert d[4]["garage"]["dressed"]["2"] == {"skin": "nova_body_lime", "decal": "decal_stars"}, d[4]["garage"]["dressed"]
race = d[5]
assert race["scene"] == 2 and race["garage"]["raceCar"]["name"] == "Nova" and race["garage"]["raceCar"]["id"] == 2
assert race["survival"]["health"] == nova["_HP"] and race["survival"]["shield"] == nova["_shield"], race["survival"]
gun = race["combat"]["gun"]
assert abs(gun["damage"] - (nova["_startDamage"] + table["_damage"][0] + table["_damage"][1])) < 1e-4, gun
assert abs(gun["count"] - table["_timerReload"][1]) < 1e-6, gun
assert race["garage"]["raceCar"]["material"].startswith("nova_body_lime") and race["garage"]["raceCar"]["emissionMap"] == "decal_stars", race["garage"]
print("ok: car 2 bought, selected, upgraded and dressed; the race takes it all")
PY

# 3. A restart with the same data folder.
printf '%s\n' 'frames 1' 'dump' 'click GarageTab' 'frames 2' 'dump' 'key down A' 'frames 1' 'key up A' 'frames 1' 'dump' \
  'key down Return' 'frames 1' 'key up Return' 'frames 1' 'dump' 'key down Right' 'frames 1' 'key up Right' 'frames 1' 'dump' > "$WORK/again.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/rich" --script "$WORK/again.script" > "$WORK/again.jsonl"
check "$WORK/again.jsonl" 'd[0]["garage"]["owned"] == [0, 2] and d[1]["selectedCar"]["_CarNameSelected"] == "Nova" and d[1]["garage"]["shown"] == "Nova"' "after a restart car 2 is still owned, selected and on show"
check "$WORK/again.jsonl" 'd[0]["statistics"]["_cm"] == [x for x in [json.loads(l) for l in open(sys.argv[1].replace("again", "rich"))]][-2]["statistics"]["_cm"]' "the money after the purchases survives the restart"
check "$WORK/again.jsonl" 'd[1]["garage"]["dressed"]["2"] == {"skin": "nova_body_lime", "decal": "decal_stars"}' "the dressing survives the restart"
check "$WORK/again.jsonl" 'd[2]["garage"]["shown"] == "Viper" and d[3]["selectedCar"]["_CarNameSelected"] == "Viper" and d[4]["garage"]["shown"] == "Nova"' "A pages back, Enter selects, Right pages on"

# 4. Not enough money, and Escape closes the pop-up before it means Back.
printf '%s\n' 'frames 2' 'click WelcomeOk' 'click ShopTab' 'frames 1' 'click ShopCard3' 'click BuyButton' 'frames 1' 'dump' \
  'key down Escape' 'frames 1' 'key up Escape' 'frames 1' 'dump' 'key down Escape' 'frames 1' 'key up Escape' 'frames 1' 'dump' \
  'click ShopTab' 'frames 1' 'click ShopBack' 'frames 1' 'dump' 'seconds 1.5' 'dump' > "$WORK/poor.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/poor" --script "$WORK/poor.script" > "$WORK/poor.jsonl"
check "$WORK/poor.jsonl" 'd[0]["ui"]["Message"]["text"].startswith("Not enough money") and not d[0]["ui"]["Confirm"]["usable"]' "not enough money: the message and an unusable button"
check "$WORK/poor.jsonl" '"Message" not in d[1]["ui"] and "ShopCard3" in d[1]["ui"]' "the first Escape closes the pop-up"
check "$WORK/poor.jsonl" '"ShopCard3" not in d[2]["ui"] and "SettingsButton" in d[2]["ui"]' "the second Escape goes home"
check "$WORK/poor.jsonl" '"ShopCard3" not in d[3]["ui"] and "SettingsButton" in d[3]["ui"]' "the page's Back button goes home too"
check "$WORK/poor.jsonl" 'len(d) == 5' "Escape used by the menu does not close the game"
echo "garage_shop: all checks passed"
