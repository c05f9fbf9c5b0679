#include <string>

#include "app/DumpWriter.h"
#include "app/RunReport.h"
#include "app/Language.h"
#include "app/StartingMainGlobal.h"
#include "core/Translator.h"
#include "app/scenes/RaceHudLayout.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "app/scenes/SoundBuilders.h"
#include "core/GameData.h"
#include "core/GlobalSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/PackageReader.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AdsProvider.h"
#include "platform/ui/UiBuilder.h"
#include "race/combat/ContinueADS.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/EnergyBall.h"
#include "race/combat/EnergyHP.h"
#include "race/combat/Health.h"
#include "race/combat/PlayerAbilities.h"
#include "race/combat/Tech.h"
#include "race/combat/TriggerObstacles.h"
#include "race/player/SpawnPlayer.h"
#include "race/world/NearCameraFade.h"

namespace sky {
namespace {

using namespace race_hud_layout;

// Authored layout of the race screen's survival HUD (1920 x 1080 reference, origin bottom
// left): the three bars top left under the frame-rate read-out, the ability buttons top
// right above the swipe pad, the end-of-run pop-up in the middle, over everything else.
const UiLayout kPopupLayout = UiLayout::At({0.5f, 0.5f}, {0.0f, 60.0f}, {980.0f, 520.0f});
const UiLayout kTitleLayout = UiLayout::At({0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 110.0f});
const UiLayout kLineLayout = UiLayout::At({0.5f, 0.5f}, {0.0f, 10.0f}, {900.0f, 140.0f});
// The advert button and, beside it, the way back to the menu (the RaceHud part adds it).
const UiLayout kAdsButtonLayout = UiLayout::At({0.5f, 0.0f}, {-230.0f, 110.0f}, {420.0f, 110.0f});
const Color kShieldColor{0.2f, 0.6f, 1.0f, 0.9f};
const Color kHealthColor{0.2f, 1.0f, 0.45f, 0.9f};
const Color kEnergyColor{1.0f, 0.85f, 0.2f, 1.0f};
const Color kFrameColor{0.05f, 0.05f, 0.1f, 0.6f};
const Color kFillColor{0.0f, 0.0f, 0.0f, 0.55f};
const Color kPopupColor{0.04f, 0.02f, 0.08f, 0.88f};

constexpr int kEnergyPictures = 12;
// The gun starts with a little over half its energy: 55 shots, close to the 50 hits the first
// car's boss takes, so a player who misses some (the boss weaves) also has to fly for energy
// balls, which are spent at once (the gun fires automatically).
// With 60 the bot won some races in a quarter of a minute; with 50 it lost some in three.
constexpr int kStartEnergy = Health::kFull * 11 / 20;
constexpr const char* kAbilityNames[PlayerAbilities::kCount] = {"AbilityRadar", "AbilityAttack", "AbilityFire",
                                                                "AbilityShield"};
constexpr const char* kAbilityPictures[PlayerAbilities::kCount] = {"ui/ability_radar", "ui/ability_attack",
                                                                   "ui/ability_fire", "ui/ability_shield"};

// Energy balls of each chunk, in chunk-local coordinates: two per piece (every 40 units, some
// 4 seconds of flight apart), shifted per variant so that the road does not repeat them in one
// line, and each at least 4 to the side of the road's middle, where a car that is not steered
// flies (at x = 0, 3 high): a ball has to be flown for. Both lie within the car's corridor and
// within half their distance of the previous one sideways, which the car can always reach.
struct BallLayout {
  Vec3 points[2];
};
constexpr BallLayout kBallLayouts[] = {
    {{{5, 3, 30}, {-5, 5, 70}}},
    {{{-6, 4, 20}, {6, 3, 60}}},
    {{{4, 6, 25}, {-4, 2, 65}}},
    {{{7, 4, 30}, {-5, 3, 70}}},
    {{{-4, 6, 15}, {5, 2, 55}}},
};
constexpr float kBallRadius = 1.6f;
constexpr float kBallScale = 1.1f;
// Balls begin to shrink a little before they reach the car (about 9.5 from the camera), so one
// passing beside the camera never fills a corner of the view.
constexpr float kBallFadeStart = 12.0f;
constexpr float kBallFadeEnd = 4.0f;
constexpr float kShieldScale = 1.25f;

Material& GlowMaterial(const char* name, Color glow) {
  if (Material* m = MaterialLibrary::Find(name)) return *m;
  Material m(name);
  m.color = Color{0.05f, 0.05f, 0.05f, 0.6f};
  m.emissionColor = glow;
  return MaterialLibrary::Define(m);
}

Image* MakeBar(Engine& e, const char* name, Node* root, const UiLayout& layout, const char* picture, Color color) {
  UiBuilder::MakeImage(e, std::string(name) + "Frame", root, layout, "ui/bar_frame", kFrameColor)->raycastTarget = false;
  Image* bar = UiBuilder::MakeImage(e, name, root, layout, picture, color);
  bar->fillMethod = FillMethod::Horizontal;
  bar->raycastTarget = false;
  return bar;
}

// The race can be started on its own (the headless driver), before the menu loaded the
// interface texts that the pop-up shows: then the race settles the language first, as the
// menu would (the stored choice, or the system's language on the first start, stored), and
// loads the texts of that language, so the menu later appends the same language after them.
void EnsureInterfaceTexts() {
  if (Translator::_translates.size() >= Language::kTextCount) return;
  if (Translator::_translates.empty()) StartingMainGlobal::ChooseLanguage();
  PackageReader::Result read = PackageReader::Read(PackageReader::LocationOf("languages.json"));
  Language language;
  std::string error;
  if (!read.ok || !Language::Parse(read.text, read.path, language, error)) {
    Log::Warning("Race: the interface texts could not be loaded: %s", read.ok ? error.c_str() : read.error.c_str());
    return;
  }
  const std::vector<std::string>& texts = GlobalSettings::_language == "RU" ? language.RU : language.EN;
  for (size_t i = Translator::_translates.size(); i < texts.size(); ++i) Translator::_translates.push_back(texts[i]);
}

struct SurvivalHud {
  Image* shield = nullptr;
  Image* health = nullptr;
  GameObject* popup = nullptr;
  GameObject* adsButton = nullptr;
  Label* title = nullptr;
  Label* line = nullptr;
};

Health* BuildEnergyBar(Engine& e, Node* root) {
  Image* image = MakeBar(e, EnergyBall::kIndicatorName, root, kEnergyBarLayout, "ui/energy_00", kEnergyColor);
  image->fillMethod = FillMethod::None;  // the pictures show the level
  auto* health = image->gameObject().AddComponent<Health>();
  for (int i = 0; i < kEnergyPictures; ++i) {
    char picture[32];
    std::snprintf(picture, sizeof picture, "ui/energy_%02d", i);
    health->_health.emplace_back(picture);
  }
  health->_healthLev = kStartEnergy;
  return health;
}

void BuildAbilities(Engine& e, Node* root) {
  GameObject* group = UiBuilder::MakeGroup(e, "Abilities", root, UiLayout::Fill());
  auto* abilities = group->AddComponent<PlayerAbilities>();
  abilities->_as = group->AddComponent<AudioSource>();
  Ref<Button>* buttons[] = {&abilities->_firstAb, &abilities->_secondAb, &abilities->_thirdAb, &abilities->_fourAb};
  Ref<Image>* fills[] = {&abilities->_filFirst, &abilities->_filSecond, &abilities->_filThird, &abilities->_filFour};
  for (int k = 0; k < PlayerAbilities::kCount; ++k) {
    UiLayout layout = AbilityLayout(k, PlayerAbilities::kCount);
    Button* button = UiBuilder::MakeButton(e, kAbilityNames[k], &group->transform(), layout, kAbilityPictures[k]);
    Image* fill = UiBuilder::MakeImage(e, std::string(kAbilityNames[k]) + "Fill", &button->transform(),
                                       UiLayout::Fill(), "ui/ability_fill", kFillColor);
    fill->fillMethod = FillMethod::Radial360;
    fill->raycastTarget = false;
    *buttons[k] = button;
    *fills[k] = fill;
  }
  abilities->_firstAb->onClick.AddListener([abilities] { abilities->GetRadar(); });
  abilities->_secondAb->onClick.AddListener([abilities] { abilities->Attacking(); });
  abilities->_thirdAb->onClick.AddListener([abilities] { abilities->FireAttacking(); });
  abilities->_fourAb->onClick.AddListener([abilities] { abilities->EnergyShielded(); });
}

void BuildPopup(Engine& e, Node* root, SurvivalHud& hud, ContinueADS* ads) {
  Image* panel = UiBuilder::MakeImage(e, "WinPopup", root, kPopupLayout, "ui/popup", kPopupColor);
  Node* node = &panel->transform();
  hud.popup = &panel->gameObject();
  hud.title = UiBuilder::MakeLabel(e, "WinDieInfo", node, kTitleLayout, "", 72);
  hud.line = UiBuilder::MakeLabel(e, "DieInfo", node, kLineLayout, "", 40);
  Button* button = UiBuilder::MakeButton(e, "AdsButton", node, kAdsButtonLayout, "ui/btn_advert", "AD  >>");
  button->onClick.AddListener([ads] { ads->UserChoseToWatchAd(); });
  hud.adsButton = &button->gameObject();
  hud.adsButton->SetActive(false);
  hud.popup->SetActive(false);
}

void DumpSurvival(Engine& engine, nlohmann::json& out) {
  if (engine.activeSceneIndex() != 2) return;
  nlohmann::json s = nlohmann::json::object();
  if (EnergyHP* car = engine.FindObjectOfType<EnergyHP>()) {
    s["shield"] = car->_energyHP;
    s["health"] = car->_health;
    s["absorbed"] = car->count;
    s["defeated"] = car->defeated();
    s["won"] = car->won();
  }
  if (Health* energy = engine.FindObjectOfType<Health>()) {
    s["energy"] = energy->_healthLev;
    s["energyPicture"] = energy->_index;
  }
  if (Tech* tech = engine.FindObjectOfType<Tech>()) s["distance"] = tech->Sum;
  if (EnemyUI* boss = engine.FindObjectOfType<EnemyUI>()) s["bossHealth"] = {boss->realHelth, boss->_enemyHealth};
  if (PlayerAbilities* abilities = engine.FindObjectOfType<PlayerAbilities>()) {
    s["abilityCounters"] = abilities->_counter;
  }
  nlohmann::json ads = {{"mode", AdsProvider::NameOf(AdsProvider::mode())},
                        {"loads", AdsProvider::counters().loads},
                        {"shows", AdsProvider::counters().shows},
                        {"rewards", AdsProvider::counters().rewards}};
  engine.ForEachObject([&](GameObject& o) {
    if (ContinueADS* c = o.GetComponent<ContinueADS>(); c && c->rewardedAd) {
      ads["advert"] = AdsRewardedAd::NameOf(c->rewardedAd->state());
      ads["active"] = o.activeSelf();
    }
  });
  s["ads"] = ads;
  out["survival"] = s;
}

}  // namespace

void BuildRaceSurvival(Engine& e, RaceSceneContext& context) {
  EnsureInterfaceTexts();
  Node* root = context.canvas ? &context.canvas->transform() : nullptr;
  SurvivalHud hud;
  hud.shield = MakeBar(e, "ShieldBar", root, kShieldBarLayout, "ui/bar", kShieldColor);
  hud.health = MakeBar(e, "HealthBar", root, kHealthBarLayout, "ui/bar", kHealthColor);
  context.energyBar = BuildEnergyBar(e, root);
  BuildAbilities(e, root);

  auto* ads = e.CreateObject("SecondChance")->AddComponent<ContinueADS>();
  BuildPopup(e, root, hud, ads);
  context.popup = hud.popup;
  context.adsButton = hud.adsButton;

  SpawnPlayer* spawner = context.spawner;
  context.spawner->AddPlacedListener([hud, spawner](GameObject& car) {
    EnergyHP* protection = car.GetComponent<EnergyHP>();
    if (!protection) return;
    protection->_energyLevel = hud.shield;
    protection->_healthLevel = hud.health;
    protection->_winPOPUP = hud.popup;
    protection->_adsButton = hud.adsButton;
    protection->_windie_Info = hud.title;
    protection->_dieInfo = hud.line;
    protection->_carId = spawner->raceCarId();
    // The boss's health component, wherever the combat part put it.
    if (Engine* engine = Engine::Current()) protection->_getEnemyHealth = engine->FindObjectOfType<EnemyUI>();
  });
  DumpWriter::AddSection("survival", DumpSurvival);
  BuildRaceSound(e);
}

void DecorateChunkSurvival(Engine& e, GameObject& chunkRoot, int variant) {
  const BallLayout& layout = kBallLayouts[variant % static_cast<int>(std::size(kBallLayouts))];
  Material& glow = GlowMaterial("energy_ball", kEnergyColor);
  for (size_t i = 0; i < std::size(layout.points); ++i) {
    GameObject* ball = e.CreateObject("EnergyBall" + std::to_string(i), &chunkRoot.transform());
    ball->transform().SetLocalPosition(layout.points[i]);
    ball->AddComponent<SphereCollider>(kBallRadius, true);
    GameObject* mesh = e.CreateObject("Glow", &ball->transform());
    mesh->transform().SetLocalScale({kBallScale, kBallScale, kBallScale});
    auto* fade = mesh->AddComponent<NearCameraFade>();
    fade->fullScale = {kBallScale, kBallScale, kBallScale};
    fade->fadeStart = kBallFadeStart;
    fade->fadeEnd = kBallFadeEnd;
    auto* renderer = mesh->AddComponent<MeshRenderer>("sphere");
    renderer->SetSharedMaterial(&glow);
    ball->AddComponent<EnergyBall>()->_MR = renderer;
  }
}

void DecoratePlayerCarSurvival(Engine& e, GameObject& carRoot) {
  GameObject* shield = e.CreateObject("Shield", &carRoot.transform());
  shield->transform().SetLocalScale({2.4f * kShieldScale, 1.4f * kShieldScale, 4.4f * kShieldScale});
  auto* mesh = shield->AddComponent<MeshRenderer>("sphere");
  mesh->SetSharedMaterial(&GlowMaterial("player_shield", kShieldColor));
  mesh->SetEnabled(false);

  auto* flash = carRoot.AddComponent<TriggerObstacles>();
  flash->_MR = mesh;
  auto* protection = carRoot.AddComponent<EnergyHP>();
  protection->_carBase = &GameData::Instance().carBase;
  auto* tech = carRoot.AddComponent<Tech>();
  tech->_sogp = &GameData::Instance().player;
  tech->_eventBase = &GameData::Instance().eventsDataBase;
  carRoot.AddComponent<RunReport>()->_sogp = &GameData::Instance().player;
  DecoratePlayerCarSound(e, carRoot);
}

}  // namespace sky
