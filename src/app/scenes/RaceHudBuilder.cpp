/*
 * Puts the read-outs, key hints and extra buttons on the race canvas and connects them to the
 * components behind them. BuildRaceHud makes the RaceHud component and fills in the labels and
 * buttons that the helpers return or store. No car exists while this runs, so a listener on the
 * spawner hands the car's components to the HUD, the upright control and the pause once the car is
 * placed. It has to run after the parts that fill in the canvas, spawner, boss bar and pop-up.
 * DumpHud reports the pause and touch state.
 */
#include <string>

#include "app/DumpWriter.h"
#include "app/RaceHud.h"
#include "app/TouchControls.h"
#include "core/Translator.h"
#include "app/scenes/BulletTemplates.h"
#include "app/scenes/RaceHudLayout.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/EnergyHP.h"
#include "race/combat/Health.h"
#include "race/combat/PlayerAbilities.h"
#include "race/combat/RacePause.h"
#include "race/combat/Tech.h"
#include "race/player/Car.h"
#include "race/player/RotationSpec.h"
#include "race/player/SpawnPlayer.h"

namespace sky {
namespace {

using namespace race_hud_layout;

// Authored layout of what explains the race screen (1920 x 1080 reference, origin bottom left).
constexpr int kCaptionSize = 26;
constexpr int kNumberSize = 28;
constexpr int kHintSize = 24;
constexpr size_t kTextCapacity = 48;  // the longest read-out the HUD writes
// BossCaption and BossText share this rectangle and stay apart because one is aligned left and the
// other right.
const UiLayout kBossTextLayout = UiLayout::Fill(14.0f);  // inside the boss bar's frame
// Positions are centres: the caption covers x -130 to 70 from the middle and the number 92 to 292,
// leaving 22 units between the right-aligned word and the left-aligned figure.
const UiLayout kDistanceCaptionLayout = UiLayout::At({0.5f, 1.0f}, {-30.0f, -108.0f}, {200.0f, 40.0f});
const UiLayout kDistanceTextLayout = UiLayout::At({0.5f, 1.0f}, {192.0f, -108.0f}, {200.0f, 40.0f});
// Under the abilities, on the right: the control that puts the car upright (key F).
const UiLayout kUprightLayout = UiLayout::At({1.0f, 1.0f}, {-132.0f, -292.0f}, {196.0f, 110.0f});
// Left of the boss bar: the pause button (key P).
const UiLayout kPauseButtonLayout = UiLayout::At({0.5f, 1.0f}, {-430.0f, -44.0f}, {60.0f, 60.0f});
const UiLayout kPauseKeyLayout = UiLayout::At({0.5f, 1.0f}, {-380.0f, -44.0f}, {40.0f, 40.0f});
// The defeat pop-up's way back, beside its advert button, with a line saying what it does.
const UiLayout kMenuButtonLayout = UiLayout::At({0.5f, 0.0f}, {230.0f, 110.0f}, {420.0f, 110.0f});
// The hint is the button's child (it shows with it) and spans the pop-up under both buttons.
const UiLayout kMenuHintLayout = UiLayout::At({0.5f, 0.5f}, {-230.0f, -80.0f}, {900.0f, 36.0f});
// The pause panel, in the middle over everything.
const UiLayout kPausePanelLayout = UiLayout::At({0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 440.0f});
const UiLayout kPauseTitleLayout = UiLayout::At({0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 100.0f});
const UiLayout kPauseHintLayout = UiLayout::At({0.5f, 0.5f}, {0.0f, 10.0f}, {800.0f, 80.0f});
const UiLayout kResumeLayout = UiLayout::At({0.5f, 0.0f}, {-200.0f, 90.0f}, {340.0f, 100.0f});
const UiLayout kPauseMenuLayout = UiLayout::At({0.5f, 0.0f}, {200.0f, 90.0f}, {340.0f, 100.0f});
const Color kPanelColor{0.04f, 0.02f, 0.08f, 0.9f};
const Color kHintColor{0.75f, 0.9f, 1.0f, 0.9f};
// Both tables are read with the same index k. If kCount grew without new entries here, the extra
// ones would be null pointers, from which no std::string can be built.
constexpr const char* kAbilityKeys[PlayerAbilities::kCount] = {"1", "2", "3", "4"};
constexpr const char* kAbilityFallback[PlayerAbilities::kCount] = {"Radar", "Attack", "Fire", "Shield"};

// The text of the chosen language, or the English one when the languages file lacks it.
std::string HudText(size_t index, const char* fallback) {
  // The range check comes first so that the second test never reads past the table. An entry that
  // exists but is empty also gives the fallback.
  if (index < Translator::_translates.size() && !Translator::_translates[index].empty()) {
    return Translator::_translates[index];
  }
  return fallback;
}

Label* MakeText(Engine& e, const std::string& name, Node* parent, const UiLayout& layout, std::string_view text,
                int size, TextAlignment alignment) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, layout, std::string(kTextCapacity, ' '), size);
  label->SetText(text);  // keeps the room, so the read-outs never allocate when their numbers change
  label->alignment = alignment;
  label->wrap = false;
  return label;
}

// Caption left of a bar and its number right of it, on the bar's row.
Label* LabelBar(Engine& e, Node* root, const char* name, const UiLayout& bar, const std::string& caption) {
  // Only y comes from the bar. The caption spans x 20 to 170, a 460 wide bar centred on 410 spans
  // 180 to 640 and the number 650 to 830, so a bar moved sideways needs kCaptionX and kNumberX
  // moved too.
  float y = bar.position.y;
  MakeText(e, std::string(name) + "Caption", root, UiLayout::At({0.0f, 1.0f}, {kCaptionX, y}, {kCaptionWidth, 40.0f}),
           caption, kCaptionSize, TextAlignment::MiddleRight);
  return MakeText(e, std::string(name) + "Text", root, UiLayout::At({0.0f, 1.0f}, {kNumberX, y}, {kNumberWidth, 40.0f}),
                  "", kNumberSize, TextAlignment::MiddleLeft);
}

void LabelAbilities(Engine& e, Node* root) {
  for (int k = 0; k < PlayerAbilities::kCount; ++k) {
    UiLayout button = AbilityLayout(k, PlayerAbilities::kCount);
    // With the button centred at y -120 and 124 high, the hint lands at -120 - 62 - 22 = -204, its
    // 36 high box starting 4 units below the button. Its width equals the button spacing, so
    // neighbouring hints meet without overlapping.
    UiLayout hint = UiLayout::At(button.anchorMin, {button.position.x, button.position.y - kAbilitySize * 0.5f - 22.0f},
                                 {kAbilityGap, 36.0f});
    std::string text = std::string(kAbilityKeys[k]) + "  " + HudText(hud_text::kAbilityNames + k, kAbilityFallback[k]);
    MakeText(e, "AbilityKey" + std::to_string(k), root, hint, text, kHintSize, TextAlignment::MiddleCenter)->color =
        kHintColor;
  }
}

Button* MakeTextButton(Engine& e, const char* name, Node* parent, const UiLayout& layout, const std::string& caption) {
  return UiBuilder::MakeButton(e, name, parent, layout, "ui/btn_advert", caption);
}

RacePause* BuildPause(Engine& e, Node* root, RaceHud* hud) {
  // RacePause sits on an object of its own, not on the panel, so hiding the panel does not
  // deactivate the object that has to show it again.
  GameObject* holder = e.CreateObject("RacePause");
  auto* pause = holder->AddComponent<RacePause>();

  Button* button = UiBuilder::MakeButton(e, "PauseButton", root, kPauseButtonLayout, "ui/pause");
  button->onClick.AddListener([pause] { pause->Toggle(); });
  MakeText(e, "PauseKey", root, kPauseKeyLayout, "P", kHintSize, TextAlignment::MiddleLeft)->color = kHintColor;

  Image* panel = UiBuilder::MakeImage(e, "PausePanel", root, kPausePanelLayout, "ui/popup", kPanelColor);
  Node* node = &panel->transform();
  MakeText(e, "PauseTitle", node, kPauseTitleLayout, HudText(hud_text::kPaused, "PAUSED"), 72,
           TextAlignment::MiddleCenter);
  Label* hint = UiBuilder::MakeLabel(e, "PauseHint", node, kPauseHintLayout,
                                     HudText(hud_text::kPausedHint, "Press P or tap Resume to race on"), 34);
  hint->color = kHintColor;
  MakeTextButton(e, "ResumeButton", node, kResumeLayout, HudText(hud_text::kResume, "Resume"))
      ->onClick.AddListener([pause] { pause->Resume(); });
  MakeTextButton(e, "PauseMenuButton", node, kPauseMenuLayout, HudText(hud_text::kMenu, "Menu"))
      ->onClick.AddListener([hud] {
        // The car is placed after this button is built, so _tech is read at the click instead of
        // being captured here. While it is null, the click does nothing.
        if (Tech* tech = hud->_tech.get()) tech->ExitWithoutSaving();
      });
  pause->_panel = &panel->gameObject();
  panel->gameObject().SetActive(false);
  return pause;
}

void BuildMenuButton(Engine& e, RaceSceneContext& context, RaceHud* hud) {
  // Without a pop-up there is no menu button, and RaceHud's _adsButton and _menuButton are not
  // set.
  if (!context.popup) return;
  Button* menu = MakeTextButton(e, "MenuButton", &context.popup->transform(), kMenuButtonLayout,
                                HudText(hud_text::kMenu, "Menu"));
  menu->onClick.AddListener([hud] {
    if (Tech* tech = hud->_tech.get()) tech->ExitWithoutSaving();
  });
  // The button sits 230 right of the pop-up's centre and the hint 230 left of the button's, so the
  // line ends up centred on the pop-up.
  MakeText(e, "MenuHint", &menu->transform(), kMenuHintLayout,
           HudText(hud_text::kMenuHint, "Leave for the menu (the run is not saved)"), kHintSize, TextAlignment::MiddleCenter)
      ->color = kHintColor;
  hud->_adsButton = context.adsButton;
  hud->_menuButton = &menu->gameObject();
  menu->gameObject().SetActive(false);
}

RotationSpec* BuildUpright(Engine& e, Node* root) {
  std::string caption = HudText(hud_text::kUpright, "Upright") + "\n[F]";
  Button* button = MakeTextButton(e, "UprightButton", root, kUprightLayout, caption);
  if (Label* text = button->gameObject().GetComponentInChildren<Label>()) text->fontSize = kHintSize;
  auto* rotation = button->gameObject().AddComponent<RotationSpec>();
  button->onClick.AddListener([rotation] { rotation->SetRotationCar(); });
  return rotation;
}

// The steering controls of the touch screen: the turn arrows and the swipe pad.
void HideTouchControlsUntilTouched(Engine& e, Node* root) {
  auto* touch = e.CreateObject("TouchControls")->AddComponent<TouchControls>();
  // Looks only at direct children and picks them by exact name, so these three names must match
  // the ones the controls were created with. The controls must be on the canvas before this runs,
  // as the list is not filled again here.
  for (Node* child : root->children()) {
    const std::string& name = child->gameObject().name();
    if (name == "TurnLeft" || name == "TurnRight" || name == "SwipePad") {
      touch->_controls.push_back(child->gameObject().GetComponent<Image>());
    }
  }
}

void DumpHud(Engine& engine, nlohmann::json& out) {
  // In any other scene the dump gets no "hud" entry; in the race it gets one even if neither
  // component is found, as an empty object.
  if (engine.activeSceneIndex() != 2) return;
  nlohmann::json h = nlohmann::json::object();
  if (RacePause* pause = engine.FindObjectOfType<RacePause>()) {
    h["paused"] = pause->paused();
    h["defeatHolds"] = pause->defeatHolds();
  }
  if (TouchControls* touch = engine.FindObjectOfType<TouchControls>()) {
    h["touchControls"] = touch->shown();
    nlohmann::json alpha = nlohmann::json::object();  // how opaque each control is drawn
    for (const Ref<Image>& image : touch->_controls) {
      if (const Image* i = image.get()) alpha[i->gameObject().name()] = i->color.a;
    }
    h["touchAlpha"] = alpha;
  }
  out["hud"] = h;
}

}  // namespace

void BuildRaceHud(Engine& e, RaceSceneContext& context) {
  Node* root = context.canvas ? &context.canvas->transform() : nullptr;
  auto* hud = e.CreateObject("RaceHud")->AddComponent<RaceHud>();
  hud->_shieldText = LabelBar(e, root, "Shield", kShieldBarLayout, HudText(hud_text::kShield, "SHIELD"));
  hud->_healthText = LabelBar(e, root, "Health", kHealthBarLayout, HudText(hud_text::kHealth, "HEALTH"));
  hud->_energyText = LabelBar(e, root, "Energy", kEnergyBarLayout, HudText(hud_text::kEnergy, "ENERGY"));
  hud->_energy = context.energyBar;
  hud->_distanceUnit = HudText(hud_text::kDistanceUnit, "m");
  MakeText(e, "DistanceCaption", root, kDistanceCaptionLayout, HudText(hud_text::kDistance, "DISTANCE"), kCaptionSize,
           TextAlignment::MiddleRight);
  hud->_distanceText = MakeText(e, "DistanceText", root, kDistanceTextLayout, "", kNumberSize, TextAlignment::MiddleLeft);

  // The boss bar is looked up once, now, so it must already be built. If there is none, _boss and
  // _bossText are not set.
  if (EnemyUI* boss = e.FindObjectOfType<EnemyUI>()) {
    Node* frame = boss->transform().parent();  // the boss bar's frame
    hud->_boss = boss;
    MakeText(e, "BossCaption", frame, kBossTextLayout, HudText(hud_text::kBoss, "BOSS"), kCaptionSize,
             TextAlignment::MiddleLeft);
    hud->_bossText = MakeText(e, "BossText", frame, kBossTextLayout, "", kCaptionSize, TextAlignment::MiddleRight);
  }
  LabelAbilities(e, root);
  RotationSpec* upright = BuildUpright(e, root);
  BuildMenuButton(e, context, hud);
  RacePause* pause = BuildPause(e, root, hud);
  // This step walks the canvas's children, so it is skipped when there is no canvas.
  if (root) HideTouchControlsUntilTouched(e, root);

  // Runs when the car is placed, after the builder has returned. It captures the component
  // pointers by value because the context is a local of BuildRaceScene and is gone by then;
  // capturing it by reference would dangle.
  context.spawner->AddPlacedListener([hud, upright, pause](GameObject& car) {
    hud->_car = car.GetComponent<EnergyHP>();
    hud->_tech = car.GetComponent<Tech>();
    upright->_player = car.GetComponent<Car>();
    pause->_car = car.GetComponent<EnergyHP>();
  });
  DumpWriter::AddSection("hud", DumpHud);
}

}  // namespace sky
