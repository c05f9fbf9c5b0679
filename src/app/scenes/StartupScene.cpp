#include "app/scenes/StartupScene.h"

#include "app/scenes/MenuEventsBuilder.h"

#include "app/GoogleServices.h"
#include "app/KeyboardFocus.h"
#include "app/ShellTexts.h"
#include "app/ScreenLoaderLevel.h"
#include "core/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};

}  // namespace

void BuildStartupScene(Engine& e) {
  e.CreateObject("EventSystem")->AddComponent<UiSystem>();
  GameObject* canvas = UiBuilder::MakeCanvas(e, "StartupCanvas");
  Node* c = &canvas->transform();
  UiBuilder::MakeImage(e, "Background", c, UiLayout::Fill(), "ui/menu_background")->raycastTarget = false;

  // The loading picture first, so that the title and the version are drawn over it.
  GameObject* loading = UiBuilder::MakeGroup(e, "LoadingPicture", c, UiLayout::Fill());
  auto* picture = loading->AddComponent<RawImage>();
  auto* loader = loading->AddComponent<ScreenLoaderLevel>();
  GameData* data = GameData::TryInstance();
  loader->_SB = data ? &data->screenBase : nullptr;  // unreadable catalogues: the picture stays blank
  loader->_background = picture;

  Label* title = UiBuilder::MakeLabel(e, "Title", c, UiLayout::At({0.5f, 0.6f}, {0, 0}, {1400, 200}), "NEON SKYWAY", 120);
  title->color = kNeonPink;
  Label* version = UiBuilder::MakeLabel(e, "VersionLabel", c,
                                        {{1.0f, 0.0f}, {1.0f, 0.0f}, {-40, 40}, {500, 60}, {1.0f, 0.0f}}, {}, 32);
  version->color = kNeonCyan;
  version->alignment = TextAlignment::MiddleRight;

  auto* services = e.CreateObject("GoogleServices")->AddComponent<GoogleServices>();
  services->_version = version;
  // The sign-in starts with the scene; the control asks again (after a refusal, or when the
  // services never answered).
  services->_signInAtStart = true;
  Button* signIn = UiBuilder::MakeButton(e, "SignInButton", c, UiLayout::At({0.5f, 0.3f}, {0, 0}, {420, 100}),
                                         "ui/button", ShellTexts::FromPackage(ShellTexts::kSignIn, "Sign in"));
  signIn->onClick.AddListener([services] { services->SignIn(); });
  e.CreateObject("KeyboardFocus")->AddComponent<KeyboardFocus>();
  BuildBuffCountdown(e, c);
}

}  // namespace sky
