#!/usr/bin/env bash
# What a player sees of the garage and the shop in the window, in English and in Russian: the
# shop with a car's card, characteristics and price, its purchase confirmation, the garage
# with the car on the lit podium, its gun-upgrade page and its skin list; choosing the gold
# skin turns the car on the podium gold.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
skip_without_window window_garage
SAVE="$(dirname "$SKYWAY")/skyway-save"
SHOTS="$(dirname "$SKYWAY")/screenshots"
mkdir -p "$SHOTS"

for L in en ru; do
  mkdir -p "$WORK/$L/gamesettings/as"
  echo '{"_params": [1000, 3.5, 0, 0, 0, 0, 0, 0]}' | "$SAVE" write as/sgi.cvg "$WORK/$L/gamesettings/as/sgi.cvg"
  # The loading picture goes after 3 s; the garage's rebuild comes 1 s after a purchase.
  printf '%s\n' 'seconds 4' 'click WelcomeOk' 'click ShopTab' 'frames 3' 'click BuyButton' 'click Confirm' \
    'click ShopCard2' 'frames 10' 'dump' "screenshot $WORK/shop_$L.png" 'click BuyButton' 'frames 3' 'dump' "screenshot $WORK/confirm_$L.png" \
    'click Popup2Cancel' 'click GarageTab' 'frames 80' 'dump' "screenshot $WORK/garage_$L.png" \
    'click UpgradeButton' 'frames 3' 'dump' "screenshot $WORK/upgrades_$L.png" \
    'click SkinsButton' 'frames 3' 'dump' "screenshot $WORK/skins_$L.png" 'click SkinItem1' 'frames 3' "screenshot $WORK/gold_$L.png" \
    > "$WORK/$L.script"
done
LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 run_window --quiet --scene 1 --data-dir "$WORK/en" --script "$WORK/en.script" > "$WORK/en.jsonl"
LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 run_window --quiet --scene 1 --data-dir "$WORK/ru" --script "$WORK/ru.script" > "$WORK/ru.jsonl"

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[2])
from pngstats import Picture
w = sys.argv[1]
def at(pic, element):
    cx, cy = element["centre"]
    return int(cx), pic.height - 1 - int(cy)
def lettering(pic, element, half_w=100, half_h=18):
    x, y = at(pic, element)
    return sum(1 for p in pic.region(x - half_w, y - half_h, x + half_w, y + half_h, 1) if min(p) > 190)
for lang, garage_tab, cancel in (("en", "Garage", "Cancel"), ("ru", "Гараж", "Отмена")):
    shop_d, confirm_d, garage_d, upgrades_d, skins_d = [json.loads(l) for l in open(f"{w}/{lang}.jsonl") if l.startswith("{")]
    assert garage_d["ui"]["GarageTab"]["text"] == garage_tab, garage_d["ui"]["GarageTab"]
    shop = Picture(f"{w}/shop_{lang}.png")
    assert lettering(shop, shop_d["ui"]["ShopCard2"]) > 40, f"{lang}: the card's name is not drawn"
    assert shop_d["ui"]["PriceCars"]["text"] == "400CM"
    assert confirm_d["ui"]["Popup2Cancel"]["text"] == cancel, confirm_d["ui"]["Popup2Cancel"]
    confirm = Picture(f"{w}/confirm_{lang}.png")
    assert lettering(confirm, confirm_d["ui"]["Message"], 250, 20) > 80, f"{lang}: the confirmation text is not drawn"
    garage = Picture(f"{w}/garage_{lang}.png")
    middle = garage.mean(420, 280, 860, 500)
    glowing = sum(1 for p in garage.region(420, 280, 860, 500, 2) if max(p) > 150)
    assert glowing > 300, f"{lang}: no car glowing on the podium ({glowing} bright pixels)"
    upgrades = Picture(f"{w}/upgrades_{lang}.png")
    assert lettering(upgrades, upgrades_d["ui"]["UpgradeRow0"], 100, 16) > 30, f"{lang}: the upgrade row is not drawn"
    assert "SkinItem1" in skins_d["ui"], f"{lang}: the skin list is empty"
    # Viper's cyan skin, then the gold one: the car on the podium changes colour.
    gold = Picture(f"{w}/gold_{lang}.png").mean(420, 280, 860, 500)
    assert middle[2] > middle[0] and gold[0] > gold[2], f"{lang}: the gold skin does not show ({middle} -> {gold})"
    print(f"ok: {lang}: shop card, confirmation, car on the podium {tuple(round(v) for v in middle)}, upgrade rows, skin list; gold skin {tuple(round(v) for v in gold)}")
PY
for L in en ru; do
  for f in shop confirm garage upgrades skins; do cp "$WORK/${f}_$L.png" "$SHOTS/${f}_$L.png"; done
done
echo "window_garage: all checks passed"
