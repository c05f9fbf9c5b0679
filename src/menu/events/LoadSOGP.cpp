#include "menu/events/LoadSOGP.h"

// The shop and the upgrades are built beside this component; when they are
// present their change callbacks refresh the money label.
#if __has_include("menu/garage/ShopActive.h") && __has_include("menu/garage/TuningManager.h")
#include "menu/garage/ShopActive.h"
#include "menu/garage/TuningManager.h"
#define SKYWAY_HAS_SHOP_CALLBACKS 1
#endif

namespace sky {

void LoadSOGP::OnStarted() {
  _instance = this;
#ifdef SKYWAY_HAS_SHOP_CALLBACKS
  TuningManager::_SetChange.Subscribe<&LoadSOGP::ReplaceUI>(this);
  ShopActive::Reaction_Buy.Subscribe<&LoadSOGP::ReplaceUI>(this);
  subscribed_ = true;
#endif
  if (!_sogp) return;
  if (_textM) _textM->SetText(_sogp->MoneyText());
  if (_textRT) _textRT->SetText(_sogp->RatingText());
}

void LoadSOGP::OnDestroyed() {
#ifdef SKYWAY_HAS_SHOP_CALLBACKS
  if (subscribed_) {
    TuningManager::_SetChange.Unsubscribe<&LoadSOGP::ReplaceUI>(this);
    ShopActive::Reaction_Buy.Unsubscribe<&LoadSOGP::ReplaceUI>(this);
  }
#endif
  if (_instance.get() == this) _instance = nullptr;
}

void LoadSOGP::ReplaceUI() {
  if (_sogp && _textM) _textM->SetText(_sogp->MoneyText());
}

void LoadSOGP::RefreshMoney() {
  if (LoadSOGP* live = _instance.get()) live->ReplaceUI();
}

}  // namespace sky
