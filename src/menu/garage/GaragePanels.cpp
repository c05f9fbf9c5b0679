/*
 * Switches the menu's panels, tabs and slide-outs by activating objects or setting animator flags.
 * Tab headers register with their set on start and pass clicks to it, and the home button acts
 * through the same set. The garage toggle and the slide-out panels remember their state in their
 * own flags, while the car picker pages through its child objects and publishes the position in
 * GlobalSettings.
 */
#include "menu/garage/GaragePanels.h"

namespace sky {
namespace {

void SetShown(const ObjectRef& ref, bool shown) {
  if (GameObject* o = ref.get()) o->SetActive(shown);
}

bool Shown(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o && o->activeSelf();
}

}  // namespace

void TabGrpoup::Subscribe(TabButtons* button) { tabButtons.push_back(button); }

void TabGrpoup::OnTabSelected(TabButtons* button) {
  selectedTab = button;
  // Pages are matched by the header's place among its siblings, not by registration order: the
  // header at position 2 shows _tabs[2]. A position past the last page hides them all.
  int s = button->transform().GetSiblingIndex();
  for (size_t i = 0; i < _tabs.size(); ++i) SetShown(_tabs[i], static_cast<int>(i) == s);
  for (const ObjectRef* panel : {&_userPanel, &_mainShopPanel, &_select}) {
    if (Shown(*panel)) SetShown(*panel, false);
  }
}

void TabGrpoup::CloseAllTabs() {
  for (const ObjectRef& page : _tabs) SetShown(page, false);
  selectedTab = nullptr;
}

// Only registered headers are searched; with no match the selection stays unchanged.
void TabGrpoup::SelectTab(int position) {
  for (TabButtons* button : tabButtons) {
    if (button->transform().GetSiblingIndex() == position) {
      OnTabSelected(button);
      return;
    }
  }
}

void TabButtons::OnStarted() {
  if (tabGrpoup) tabGrpoup->Subscribe(this);
}

void TabButtons::OnPointerClicked(const PointerEvent&) {
  if (tabGrpoup) tabGrpoup->OnTabSelected(this);
}

void Homebutton::BackToHome() {
  // With no tab selected there is nothing to go back from, so the panels stay as they are.
  if (!_tabGrpoup || !_tabGrpoup->selectedTab) return;
  _tabGrpoup->CloseAllTabs();
  if (!Shown(_userPanel)) {
    SetShown(_userPanel, true);
    SetShown(_spawnManager, true);
    SetShown(_mainShopPanel, true);
  }
}

void GarageActive::OnEnabled() { SetShown(_MyCars, true); }

void GarageActive::OnDisabled() { SetShown(_MyCars, false); }

void OpenGarageUI::OpenGarage() {
  if (Shown(_shopCars)) SetShown(_shopCars, false);
  // True here means the garage is showing, so this press returns to the home panel; from the
  // initial false, the first press opens the garage.
  if (_isClosed) {
    SetShown(_userPanel, true);
    SetShown(_myCars, false);
    _isClosed = false;
  } else {
    SetShown(_userPanel, false);
    SetShown(_myCars, true);
    _isClosed = true;
  }
}

void ShopButton::OpenShop() {
  if (Shown(_myCars)) SetShown(_myCars, false);
  SetShown(_shopCars, true);
}

void RotatePodium::OnFrame() { transform().Rotate({0.0f, _speed, 0.0f}); }

void UICarSettingsAndUpd::OpenLeft() {
  if (!_lft) {
    _lft = true;
    if (Animator* a = _LEFT.get()) a->SetBool(kLeftBool, true);
    return;
  }
  _lft = false;
  if (Animator* a = _LEFT.get()) a->SetBool(kLeftBool, false);
  // The right panel may be open only beside the left one, so closing the left closes it too.
  if (_rgt) {
    _rgt = false;
    if (Animator* a = _RIGHT.get()) a->SetBool(kRightBool, false);
  }
}

void UICarSettingsAndUpd::OpenRight() {
  // Opens only if closed while the left is open; any other combination gives false.
  _rgt = !_rgt && _lft;
  if (Animator* a = _RIGHT.get()) a->SetBool(kRightBool, _rgt);
}

void CarSelector::OnStarted() {
  _carList.clear();
  for (Node* child : transform().children()) {
    _carList.push_back(&child->gameObject());
    child->gameObject().SetActive(false);
  }
  if (!_carList.empty() && _carList[0]) _carList[0]->SetActive(true);
}

void CarSelector::Step(int step) {
  int n = static_cast<int>(_carList.size());
  if (n == 0) return;
  SetShown(_carList[static_cast<size_t>(index)], false);
  // Adding n keeps the remainder from going negative: with 3 cars, stepping back from 0 gives (-1
  // + 3) % 3 = 2.
  index = ((index + step) % n + n) % n;
  SetShown(_carList[static_cast<size_t>(index)], true);
  GlobalSettings::_playerSelectedCar = index;
}

void CarSelector::BackView() { Step(-1); }

void CarSelector::NextView() { Step(+1); }

}  // namespace sky
