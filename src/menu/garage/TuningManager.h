#pragma once

#include <string>
#include <vector>

#include "core/BuyedItems.h"
#include "core/GunUpgrades.h"
#include "core/Identificator.h"
#include "core/ItemPrice.h"
#include "core/SOGamePlayer.h"
#include "core/StaticCallback.h"
#include "menu/garage/GarageText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace sky {

// The gun-upgrade page of the car on show: one row per upgrade of the car's price table,
// each bought once in any order after a confirmation. A purchase takes the money, raises
// _SetChange (the statistics are saved) and writes the owned upgrades to
// /gamesettings/gd/opt.cvg, which the race's gun reads.
class TuningManager : public Component {
 public:
  static constexpr size_t kConfirmText = 14;
  static constexpr size_t kNoMoneyText = 15;

  static inline StaticCallback<bool> _BoolAction;
  static inline StaticCallback<> _SetChange;

  NodeRef _parent;            // parent of the rows
  Template _prefab;           // row: a button with three labels (damage, reload, price)
  NodeRef _skinsAndDecals;    // parent of the skin and decal buttons
  std::vector<ObjectRef> _inst;
  ItemPrice* _IP = nullptr;
  std::vector<BuyedItems> _bi;
  std::string path = "/gamesettings/gd/";
  Identificator* _II = nullptr;  // the id of the car on show
  int _idSelected = 0;
  SOGamePlayer* _sogp = nullptr;
  ObjectRef _popupWindow;        // the label register's pop-up
  GarageTexts _texts;
  ArrangeItem _arrange;          // scene wiring: where the k-th row sits

  void OnStarted() override;

  void GetSelectedID();
  void OpenPage();
  void ClearListSpawn();
  void BuyItems(int currentItem, int listID, Button* btn, float cr);
  void ApplyBuy(int currentItem, int listID, Button* btn, float cr);
  void SetStats();
  void ReloadShopUpgrades();

  // The record of car `carId` in `_bi`, or null.
  const BuyedItems* RecordOf(int carId) const;
};

// Authored upgrade records; no behaviour.
class UpgradeGunItems : public Component {
 public:
  std::vector<GunUpgrades> _ShopGunUpgrade;
};

}  // namespace sky
