#include <string_view>

#include "app/DumpWriter.h"
#include "app/scenes/BulletTemplates.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/UiBuilder.h"
#include "race/combat/EnemyGUN.h"
#include "race/combat/EnemyTrigger.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/PlayerBullet.h"
#include "race/combat/PlayerGun.h"
#include "race/player/SpawnPlayer.h"
#include "race/enemies/EnemyCarController.h"
#include "race/enemies/EnemyNPCMove.h"

namespace sky {
namespace {

using namespace combat_tuning;
using Json = nlohmann::json;

GameObject* ChildNamed(GameObject& root, std::string_view name) {
  for (Node* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

// A sound source on its own child, so that the gun's shots do not share a source with
// whatever else the object plays.
AudioSource* AddShotSound(Engine& e, GameObject& root, const char* name) {
  GameObject* holder = e.CreateObject(name, &root.transform());
  return holder->AddComponent<AudioSource>();
}

// A turret gun on the enemy's "Turret0", firing from its "Left" and "Right" muzzles.
EnemyGUN* AddTurretGun(Engine& e, GameObject& enemyRoot, float interval, bool findsPlayerByName) {
  GameObject* turret = ChildNamed(enemyRoot, "Turret0");
  if (!turret || turret->GetComponent<EnemyGUN>()) return nullptr;
  auto* gun = turret->AddComponent<EnemyGUN>();
  gun->_left = ChildNamed(*turret, "Left");
  gun->right = ChildNamed(*turret, "Right");
  gun->count = interval;
  gun->isNPC = findsPlayerByName;
  gun->_prefabBullet = MakeEnemyBulletTemplate();
  gun->_as = AddShotSound(e, *turret, "TurretSound");
  gun->_shoot = ClipLibrary::Shared().Get("enemy_shot");
  return gun;
}

void AddBossShield(Engine& e, GameObject& boss) {
  GameObject* shield = e.CreateObject("Shield", &boss.transform());
  shield->transform().SetLocalScale(kBossShieldScale);
  auto* mesh = shield->AddComponent<MeshRenderer>("sphere");
  if (Material* m = MaterialLibrary::Find("boss_shield")) {
    mesh->SetSharedMaterial(m);
  } else {
    Material material("boss_shield", ShaderKind::Additive);
    material.color = {0.3f, 0.6f, 1.0f, 0.35f};
    material.emissionColor = {0.3f, 0.7f, 1.0f, 1.0f};
    mesh->SetSharedMaterial(&MaterialLibrary::Define(material));
  }
  mesh->SetEnabled(false);
}

void DecorateBoss(Engine& e, GameObject& boss) {
  if (boss.GetComponent<EnemyTrigger>()) return;
  auto* trigger = boss.AddComponent<EnemyTrigger>();
  GameData& data = GameData::Instance();
  trigger->_sogp = &data.player;
  trigger->_eventBase = &data.eventsDataBase;
  AddBossShield(e, boss);
  // The boss is made with the scene, so the mediator's hand-over reaches its turret.
  AddTurretGun(e, boss, kBossTurretInterval, false);
}

// The boss's health bar on the race screen, its explosion beside it in the scene, and the
// health component that ties them to the boss.
void BuildBossHealth(Engine& e, RaceSceneContext& context, GameObject& boss) {
  Node* canvas = context.canvas ? &context.canvas->transform() : nullptr;
  Image* frame = UiBuilder::MakeImage(e, "BossHealthFrame", canvas, kBossBarFrameLayout, "", {0.05f, 0.02f, 0.05f, 0.7f});
  Image* bar = UiBuilder::MakeImage(e, "BossHealthBar", &frame->transform(), kBossBarLayout, "", {1.0f, 0.1f, 0.2f, 0.95f});
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(1.0f);

  GameObject* blast = e.CreateObject("BossExplosion", boss.transform().parent());
  blast->transform().SetPosition(boss.transform().position());
  auto* explosion = blast->AddComponent<ParticleEffect>("explosion");

  auto* health = bar->gameObject().AddComponent<EnemyUI>();
  health->_enemyHP = bar;
  health->_enemy = &boss;
  health->_PS = explosion;
  if (GameObject* shield = ChildNamed(boss, "Shield")) health->_MR = shield->GetComponent<MeshRenderer>();
}

float PlayerBulletDamage(GameObject& bullet) {
  const PlayerBullet* shot = bullet.GetComponent<PlayerBullet>();
  return shot ? shot->_damage : 0.0f;
}

Json GunJson(const PlayerGun& gun) {
  int inFlight = 0;
  Json bullets = Json::array();
  if (gun._pool) {
    for (const PlayerBullet* b : gun._pool->_pool()) {
      if (!b->gameObject().activeInHierarchy()) continue;
      ++inFlight;
      Vec3 p = b->transform().position();
      bullets.push_back(Json::array({p.x, p.y, p.z}));
    }
  }
  return {{"count", gun.count},         {"damage", gun._bulletDamage}, {"shotsFired", gun.shotsFired},
          {"shotsLost", gun.shotsLost}, {"inFlight", inFlight},        {"lowEnergy", gun._lowEnergy},
          {"activity", gun._activityGuns}, {"bullets", bullets}};
}

// The "combat" section of the driver's dump.
void DumpCombat(Engine& engine, Json& root) {
  if (engine.activeSceneIndex() != 2) return;
  Json out;
  if (auto* gun = engine.FindObjectOfType<PlayerGun>()) out["gun"] = GunJson(*gun);
  if (auto* boss = engine.FindObjectOfType<EnemyUI>()) {
    GameObject* enemy = boss->_enemy.get();
    out["boss"] = {{"health", boss->realHelth},
                   {"fullHealth", boss->_enemyHealth},
                   {"bar", boss->_enemyHP ? boss->_enemyHP->fillAmount() : -1.0f},
                   {"alive", enemy && enemy->activeInHierarchy()},
                   {"winsRaised", boss->winsRaised},
                   {"explosion", boss->_PS && boss->_PS->isPlaying()}};
  }
  std::vector<EnemyGUN*> turrets;
  engine.FindObjectsOfType(turrets);
  int turretShots = 0;
  for (const EnemyGUN* t : turrets) turretShots += t->shotsFired;
  out["turrets"] = {{"active", turrets.size()}, {"shotsFired", turretShots}};
  root["combat"] = out;
}

}  // namespace

void BuildRaceCombat(Engine& e, RaceSceneContext& context) {
  EnemyNPCMove::bulletDamage = PlayerBulletDamage;
  if (GameObject* boss = context.boss) {
    DecorateBoss(e, *boss);
    BuildBossHealth(e, context, *boss);
  }
  if (auto* escort = e.FindObjectOfType<EnemyCarController>()) {
    AddTurretGun(e, escort->gameObject(), kTrafficTurretInterval, false);
  }
  // The gun belongs to the car the race placed (the fallback car too), and bought upgrades
  // add to that car's own damage, so every upgrade makes the gun stronger than before.
  SpawnPlayer* spawner = context.spawner;
  if (spawner) {
    spawner->AddPlacedListener([spawner](GameObject& car) {
      PlayerGun* gun = car.GetComponent<PlayerGun>();
      if (!gun) return;
      gun->_carId = spawner->raceCarId();
      const auto& cars = GameData::Instance().carBase._bdCar;
      if (gun->_carId < static_cast<int>(cars.size())) gun->_bulletDamage = cars[static_cast<size_t>(gun->_carId)]._startDamage;
    });
  }
  DumpWriter::AddSection("combat", DumpCombat);
}

// The road pieces carry no combat objects.
void DecorateChunkCombat(Engine&, GameObject&, int) {}

// Interceptors take player bullets themselves (their hit reads PlayerBullet::_damage through
// EnemyNPCMove::bulletDamage, set by BuildRaceCombat); traffic is enabled from its pool after
// the mediator's hand-over, so its turret looks the player up by name.
void DecorateEnemyCombat(Engine& e, GameObject& enemyRoot, EnemyKind kind) {
  switch (kind) {
    case EnemyKind::Boss:
      DecorateBoss(e, enemyRoot);
      break;
    case EnemyKind::Traffic:
      AddTurretGun(e, enemyRoot, kTrafficTurretInterval, true);
      break;
    case EnemyKind::Interceptor:
      break;
  }
}

// The gun with its two muzzles, its shot sound, and an aim point named "Player" at the car's
// centre (turrets enabled after the race began find the car by that name).
void DecoratePlayerCarCombat(Engine& e, GameObject& carRoot) {
  auto* gun = carRoot.AddComponent<PlayerGun>();
  for (const char* name : {"Muzzle0", "Muzzle1"}) {
    if (GameObject* muzzle = ChildNamed(carRoot, name)) gun->_pos.push_back(&muzzle->transform());
  }
  GameData& data = GameData::Instance();
  gun->_IP = &data.itemPrice;
  gun->_carBase = &data.carBase;
  gun->_prefabBullet = MakePlayerBulletTemplate();
  gun->_as = AddShotSound(e, carRoot, "GunSound");
  gun->_shoot = ClipLibrary::Shared().Get("gun_shot");
  e.CreateObject("Player", &carRoot.transform());
}

}  // namespace sky
