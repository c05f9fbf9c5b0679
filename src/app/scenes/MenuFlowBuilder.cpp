/*
 * Builds the menu's race button, welcome window, loading picture and sound, and the objects that
 * connect the owned cars and the player's data to them. The helpers create objects under the
 * content node and hand their components pointers to each other, while BuildMenuFlow fixes the
 * order. Pointers into GameData are null when it cannot be loaded, and the objects are created all
 * the same. refs._upgradeButton is read here, so the code that fills it must run first.
 */
#include "app/FirstStep.h"
#include "app/GameSource.h"
#include "app/MainButtons.h"
#include "app/MainUI.h"
#include "app/PopUp.h"
#include "app/ScreenLoaderLevel.h"
#include "app/UIReferences.h"
#include "app/scenes/SoundBuilders.h"
#include "app/scenes/StartupScene.h"
#include "core/GameData.h"
#include "menu/garage/UserItems.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

const Color kPanelColor{0.03f, 0.02f, 0.10f, 0.92f};

// Anchors and pivot are all zero, so the position is the distance from the parent's lower-left
// corner to the element's own.
UiLayout BottomLeft(Vec2 position, Vec2 size) {
  return {{0.0f, 0.0f}, {0.0f, 0.0f}, position, size, {0.0f, 0.0f}};
}

// Between the upgrade button and the car panel, under the settings panel.
Button* BuildRaceButton(Engine& e, Node* content, MainUI& mainUI) {
  // Spans x 480 to 860 (480 + 380), which leaves 40 units on each side: the garage page's back
  // button ends at 440 and its previous-car button starts at 900.
  Button* race = UiBuilder::MakeButton(e, "RaceButton", content, BottomLeft({480, 30}, {380, 110}), "ui/button",
                                       "\u25B6");
  // The handler keeps a reference to MainUI, so that component has to live as long as the button;
  // both hang under the same content node.
  race->onClick.AddListener([&mainUI] { mainUI.GoRace(); });
  return race;
}

void BuildWelcomeWindow(Engine& e, Node* content) {
  Image* window = UiBuilder::MakeImage(e, "WelcomeWindow", content, UiLayout::At({0.5f, 0.5f}, {0, 0}, {1000, 520}),
                                       "ui/popup", kPanelColor);
  Node* p = &window->transform();
  Label* text = UiBuilder::MakeLabel(e, "WelcomeText", p, UiLayout::At({0.5f, 0.62f}, {0, 0}, {900, 280}), {}, 40);
  Button* ok = UiBuilder::MakeButton(e, "WelcomeOk", p, UiLayout::At({0.5f, 0.16f}, {0, 0}, {320, 90}), "ui/button",
                                     "OK");
  auto* anim = window->gameObject().AddComponent<Animator>();
  auto* popUp = window->gameObject().AddComponent<PopUp>();
  popUp->_anim = anim;

  // FirstStep sits on its own object beside the window, so it stays active when the window is
  // switched off.
  auto* firstStep = e.CreateObject("FirstStep", content)->AddComponent<FirstStep>();
  firstStep->_welcome = text;
  firstStep->_FirstWindow = &window->gameObject();
  ok->onClick.AddListener([firstStep] { firstStep->OkFirstStep(); });
}

void BuildLoadingPicture(Engine& e, Node* content, GameData* data) {
  GameObject* loading = UiBuilder::MakeGroup(e, "LoadingPicture", content, UiLayout::Fill());
  auto* picture = loading->AddComponent<RawImage>();
  // It hides the menu while the menu settles but lets the pointer through to it.
  picture->raycastTarget = false;
  auto* loader = loading->AddComponent<ScreenLoaderLevel>();
  loader->_SB = data ? &data->screenBase : nullptr;
  loader->_background = picture;
}

}  // namespace

void BuildMenuFlow(Engine& e, Node* content, UIReferences& refs) {
  // Null when the catalogues cannot be read: the menu is still built, and what needs the data idles.
  GameData* data = GameData::TryInstance();
  auto* mainUI = e.CreateObject("MainUI", content)->AddComponent<MainUI>();
  Button* race = BuildRaceButton(e, content, *mainUI);

  // The owned cars are loaded before the race button's owner looks at them.
  auto* items = e.CreateObject("UserItems", content)->AddComponent<UserItems>();
  items->_CBI = data ? &data->carBase : nullptr;
  items->_MyBuyedCars = data ? &data->buyedCars : nullptr;
  items->_textures = data ? &data->textureBase : nullptr;
  items->_UIinteract = {&race->gameObject(), refs._upgradeButton};

  auto* buttons = e.CreateObject("MainButtons", content)->AddComponent<MainButtons>();
  buttons->_buttonRace = &race->gameObject();

  auto* source = e.CreateObject("GameSource", content)->AddComponent<GameSource>();
  source->_sogp = data ? &data->player : nullptr;

  BuildWelcomeWindow(e, content);
  BuildLoadingPicture(e, content, data);
  BuildMenuSound(e, content);
}

}  // namespace sky
