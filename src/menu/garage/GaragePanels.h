#pragma once

#include <vector>

#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"

namespace sky {

class TabButtons;

// The menu's tab set: selecting a header shows the page at the header's sibling position
// and hides the home panels; CloseAllTabs hides every page.
class TabGrpoup : public Component {
 public:
  std::vector<TabButtons*> tabButtons;
  TabButtons* selectedTab = nullptr;
  std::vector<ObjectRef> _tabs;
  ObjectRef _userPanel, _select, _mainShopPanel;

  void Subscribe(TabButtons* button);
  void OnTabSelected(TabButtons* button);
  void CloseAllTabs();
  // Selects the header at sibling position `position` (keyboard and scene wiring).
  void SelectTab(int position);
};

// One tab header: registers with its set when it starts; a click selects it.
class TabButtons : public Component {
 public:
  TabGrpoup* tabGrpoup = nullptr;
  void OnStarted() override;
  void OnPointerClicked(const PointerEvent& e) override;
};

// Back to the home view: closes the tab pages and shows the home panels.
class Homebutton : public Component {
 public:
  TabGrpoup* _tabGrpoup = nullptr;
  ObjectRef _userPanel, _spawnManager, _mainShopPanel;
  void BackToHome();
};

// Shows the garage object while itself enabled.
class GarageActive : public Component {
 public:
  ObjectRef _MyCars;
  void OnEnabled() override;
  void OnDisabled() override;
};

// Garage toggle: hides the shop and switches between the home panel and the garage.
class OpenGarageUI : public Component {
 public:
  ObjectRef _userPanel, _myCars, _shopCars;
  bool _isClosed = false;
  void OpenGarage();
};

// Opens the car shop over the garage.
class ShopButton : public Component {
 public:
  ObjectRef _myCars, _shopCars;
  void OpenShop();
};

// Turns its node by a fixed step every frame.
class RotatePodium : public Component {
 public:
  float _speed = 0.3f;  // degrees per frame
  void OnFrame() override;
};

// The two slide-out car panels: the left one (skins and decals) and the right one (gun
// upgrades), which opens only while the left one is open.
class UICarSettingsAndUpd : public Component {
 public:
  static constexpr const char* kLeftBool = "OpenCarSettings";
  static constexpr const char* kRightBool = "OpenCarUpdates";
  Ref<Animator> _LEFT, _RIGHT;
  bool _lft = false, _rgt = false;
  void OpenLeft();
  void OpenRight();
};

// A picker over its own children; paging sets the selected car id to the position.
class CarSelector : public Component {
 public:
  std::vector<ObjectRef> _carList;
  int index = 0;
  void OnStarted() override;
  void BackView();
  void NextView();

 private:
  void Step(int step);
};

}  // namespace sky
