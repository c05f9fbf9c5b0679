#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// The start-up scene's game-services sign-in and the move to the main menu. The services
// are configured (saved games on), initialised and made the active social platform once
// when the object is created; the version label shows "VER." and the application's
// version when the component starts. Whatever the sign-in answers, the menu is loaded
// 3 s after the answer.
class GoogleServices : public Component {
 public:
  static constexpr const char* kVersionPrefix = "VER.";
  static constexpr float kLoadDelay = 3.0f;
  static constexpr int kMenuScene = 1;

  Ref<Label> _version;
  // Set by the scene: sign in as soon as the component starts, without waiting for the
  // sign-in control.
  bool _signInAtStart = false;

  GoogleServices();

  void OnCreated() override;
  void OnStarted() override;

  // Asks the services to sign in, prompting the user at most once. Bound to the sign-in
  // control.
  void SignIn();
  // Loads the main menu; invoked by name after the sign-in answer.
  void LoadGame();

  // "VER." followed by the application's version string.
  static std::string VersionText();

 private:
  void OnSignInAnswer(bool success);
};

}  // namespace sky
