/*
 * Configures the game services, signs in, and moves on to the menu after a delay. Control runs
 * from SignIn through the asynchronous answer to OnSignInAnswer, which schedules LoadGame by name.
 */
#include "app/GoogleServices.h"

#include "core/GlobalSettings.h"
#include "platform/services/GameServices.h"

namespace sky {

// The name must match the string given to Invoke in OnSignInAnswer.
GoogleServices::GoogleServices() { RegisterOperation("LoadGame", [this] { LoadGame(); }); }

std::string GoogleServices::VersionText() { return std::string(kVersionPrefix) + SKYWAY_VERSION; }

void GoogleServices::OnCreated() {
  GameServicesConfiguration configuration;
  configuration.savedGames = true;
  GameServices::InitializeInstance(configuration);
  GameServices::Activate();
}

void GoogleServices::OnStarted() {
  if (Label* label = _version.get()) label->SetText(VersionText());
  if (_signInAtStart) SignIn();
}

void GoogleServices::SignIn() {
  // The callback holds a Ref instead of this, so an answer arriving after the component is gone is
  // dropped.
  Ref<GoogleServices> self = this;
  GameServices::Authenticate(SignInInteractivity::CanPromptOnce, [self](bool success) {
    // The answer may come after the scene has gone.
    if (GoogleServices* live = self.get()) live->OnSignInAnswer(success);
  });
}

// Success only sets the logged-in flag.
void GoogleServices::OnSignInAnswer(bool success) {
  if (success) GlobalSettings::_isLogged = true;
  Invoke("LoadGame", kLoadDelay);
}

void GoogleServices::LoadGame() { engine().LoadScene(kMenuScene); }

}  // namespace sky
