/*
 * Ties the race button to car ownership. At start the button is hidden if no car is owned and the
 * purchase callback is subscribed; a purchase then schedules RestartMain by name, which checks
 * ownership again before showing the button.
 */
#include "app/MainButtons.h"

#include "app/ApplicationSettings.h"
#include "menu/garage/UserItems.h"
#include "platform/services/LinkOpener.h"

#include "menu/garage/ShopActive.h"

namespace sky {

// This name must match the one ReloadButton passes to Invoke.
MainButtons::MainButtons() { RegisterOperation("RestartMain", [this] { RestartMain(); }); }

bool MainButtons::OwnsAnyCar() {
  // A missing UserItems instance counts as owning no car.
  UserItems* items = UserItems::_instance.get();
  return items && items->HasOwnedCar();
}

void MainButtons::OnStarted() {
  if (!OwnsAnyCar()) {
    if (GameObject* button = _buttonRace.get()) button->SetActive(false);
  }
  ShopActive::Reaction_Buy.Subscribe<&MainButtons::ReloadButton>(this);
  subscribed_ = true;
}

void MainButtons::OnDestroyed() {
  // The callback holds this object, so it must be released here; the flag skips that if OnStarted
  // never ran.
  if (subscribed_) ShopActive::Reaction_Buy.Unsubscribe<&MainButtons::ReloadButton>(this);
  subscribed_ = false;
}

void MainButtons::ReloadButton() { Invoke("RestartMain", kRestartDelay); }

void MainButtons::RestartMain() {
  if (OwnsAnyCar()) {
    if (GameObject* button = _buttonRace.get()) button->SetActive(true);
  }
  if (UserItems* items = UserItems::_instance.get()) items->SetControlsActive(true);
}

void MainButtons::OpenGamePM() { LinkOpener::OpenURL(ApplicationSettings::Current().storePageUrl); }

}  // namespace sky
