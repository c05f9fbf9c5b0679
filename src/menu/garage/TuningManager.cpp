/*
 * Shows a car's gun upgrades as rows and handles their purchase. GetSelectedID builds the rows
 * from the price table of the car in `_II`; a row's button calls BuyItems, which prepares the
 * pop-up, and the pop-up's button calls ApplyBuy. ApplyBuy marks the upgrade in `_bi`, takes the
 * price and lets SetStats write the records and read them back. `_inst` holds the rows on show,
 * `_bi` the purchase records loaded at start.
 */
#include "menu/garage/TuningManager.h"

#include "core/SaveFiles.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Label.h"

namespace sky {
void TuningManager::OnStarted() { ReloadShopUpgrades(); }

// The result points into `_bi`, so it must not be kept across ApplyBuy or SetStats, which add to
// that list and clear it.
const BuyedItems* TuningManager::RecordOf(int carId) const {
  for (const BuyedItems& record : _bi) {
    if (record._ID == carId) return &record;
  }
  return nullptr;
}

void TuningManager::GetSelectedID() {
  if (!_BoolAction.Empty()) _BoolAction.Raise(false);
  DestroyChildren(engine(), _skinsAndDecals.get());
  // When the rows have already left their parent, the list is emptied too; otherwise the next
  // check would take the page as still built and skip it.
  if (Node* parent = _parent.get(); parent && parent->children().empty()) _inst.clear();
  int carId = _II ? _II->_ID : 0;
  if (_idSelected == carId && !_inst.empty()) return;
  // The old rows must go before new ones are added, because the code below finds row k at
  // `_inst[k]`.
  OpenPage();
  if (!_IP) return;
  const ItemsPrice* table = nullptr;
  int position = 0;
  for (size_t p = 0; p < _IP->_itemsData.size(); ++p) {
    if (_IP->_itemsData[p]._index == carId) {
      table = &_IP->_itemsData[p];
      position = static_cast<int>(p);
      break;
    }
  }
  // `_idSelected` is left unchanged here, so a later call for this car looks for its table again.
  if (!table) return;
  size_t n = table->_damage.size();
  for (size_t k = 0; k < n; ++k) {
    GameObject* row = _prefab ? engine().Instantiate(_prefab, _parent.get()) : nullptr;
    if (row) row->SetName("UpgradeRow" + std::to_string(k));
    if (row && _arrange) _arrange(*row, static_cast<int>(k));
    // A null row is added as well, which keeps the list as long as the damage table.
    _inst.push_back(row);
  }
  const BuyedItems* record = RecordOf(carId);
  for (size_t k = 0; k < n; ++k) {
    GameObject* row = _inst[k].get();
    if (!row) continue;
    std::vector<Label*> labels;
    row->GetComponentsInChildren<Label>(labels, true);
    // The damage list sets the number of rows, and a shorter price or reload list counts as 0:
    // with three damages and two prices, the third row shows "CM: 0".
    float price = k < table->_price.size() ? table->_price[k] : 0.0f;
    float reload = k < table->_timerReload.size() ? table->_timerReload[k] : 0.0f;
    if (labels.size() > 0) labels[0]->SetText(DefaultNumber(table->_damage[k]));
    if (labels.size() > 1) labels[1]->SetText(DefaultNumber(reload));
    if (labels.size() > 2) labels[2]->SetText("CM: " + DefaultNumber(price));
    Button* button = row->GetComponent<Button>();
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    int item = static_cast<int>(k);
    button->onClick.AddListener([this, item, position, button, price] { BuyItems(item, position, button, price); });
    if (record && k < record->_dmageID.size() && record->_dmageID[k] == 1) button->SetInteractable(false);
  }
  _idSelected = carId;
}

void TuningManager::OpenPage() {
  for (const ObjectRef& row : _inst) DetachAndDestroy(engine(), row.get());
  _inst.clear();
}

// Drops only the references; OpenPage is the method that also destroys the row objects.
void TuningManager::ClearListSpawn() { _inst.clear(); }

void TuningManager::BuyItems(int currentItem, int listID, Button* btn, float cr) {
  GameObject* popup = _popupWindow.get();
  if (!popup || !_sogp) return;
  // Switching the pop-up off, rebinding its animator and switching it on again starts its
  // animation afresh, even if it was already open.
  popup->SetActive(false);
  if (Animator* anim = popup->GetComponent<Animator>()) anim->Rebind();
  popup->SetActive(true);
  Button* button = PopupButton(popup);
  Label* text = PopupText(popup);
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (_sogp->_cm >= cr) {
    button->SetInteractable(true);
    if (text) text->SetText(_texts.Text(kConfirmText));
    // The rows can be destroyed while the pop-up is open, so the listener keeps a Ref, not the raw
    // pointer, and ApplyBuy accepts a null button.
    Ref<Button> row = btn;
    button->onClick.AddListener([this, currentItem, listID, row, cr] { ApplyBuy(currentItem, listID, row.get(), cr); });
  } else {
    button->SetInteractable(false);
    if (text) text->SetText(_texts.Text(kNoMoneyText));
  }
}

void TuningManager::ApplyBuy(int currentItem, int listID, Button* btn, float cr) {
  if (btn) btn->SetInteractable(false);
  BuyedItems* record = nullptr;
  for (BuyedItems& r : _bi) {
    if (r._ID == listID) {
      record = &r;
      break;
    }
  }
  if (record) {
    if (currentItem >= 0 && currentItem < static_cast<int>(record->_dmageID.size())) {
      record->_dmageID[static_cast<size_t>(currentItem)] = 1;
    }
  } else if (_IP && listID >= 0 && listID < static_cast<int>(_IP->_itemsData.size())) {
    BuyedItems fresh;
    fresh._ID = listID;
    // A first purchase creates a record with one zero per upgrade and then marks the bought one:
    // four upgrades and item 2 give 0, 0, 1, 0.
    fresh._dmageID.assign(_IP->_itemsData[static_cast<size_t>(listID)]._damage.size(), 0);
    if (currentItem >= 0 && currentItem < static_cast<int>(fresh._dmageID.size())) {
      fresh._dmageID[static_cast<size_t>(currentItem)] = 1;
    }
    _bi.push_back(std::move(fresh));
  }
  if (_sogp) _sogp->_cm -= cr;
  if (!_SetChange.Empty()) _SetChange.Raise();
  if (GameObject* popup = _popupWindow.get()) popup->SetActive(false);
  // Comes last because it writes `_bi`, which must already contain the new mark.
  SetStats();
}

void TuningManager::SetStats() {
  // A failed write keeps the purchase in memory (the next purchase writes it again)
  // instead of reloading the old file over it.
  if (!SaveFiles::SaveUpgrades(_bi)) {
    Log::Warning("TuningManager: the gun upgrades could not be written; kept in memory");
    return;
  }
  // Emptied only after a successful write, so the list then holds just what the file gives back.
  _bi.clear();
  ReloadShopUpgrades();
}

// A missing file leaves `_bi` as it is; a damaged one is logged by the reader and the
// records read before the fault stay.
void TuningManager::ReloadShopUpgrades() { SaveFiles::LoadUpgrades(_bi); }

}  // namespace sky
