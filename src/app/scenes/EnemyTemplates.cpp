/*
 * Assembles the enemies of the race: traffic cars, interceptors, the special interceptor, the
 * escort and the boss. The builders share one pattern: a root with a rigid body and a trigger box,
 * a scaled "Body" child for the mesh, a turret for those that have one, the behaviour component
 * with its fields bound, and last the combat decorator for the enemy's kind. The public functions
 * only wrap these builders in named templates, so objects appear when a template is run. Sizes,
 * pushes and drags come from enemy_tuning.
 */
#include "app/scenes/EnemyTemplates.h"
#include "app/scenes/RaceSceneBuilders.h"

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "race/enemies/Boss.h"
#include "race/enemies/EnemyCar.h"
#include "race/enemies/EnemyCarController.h"
#include "race/enemies/EnemyNPCMove.h"
#include "race/enemies/EnemySpecialController.h"

namespace sky {
namespace {

using namespace enemy_tuning;

// Authored look of an enemy: mesh, scale of the body, surface and glow colours.
struct EnemyLook {
  // Doubles as the key in the material library, so two looks with the same name would end up with
  // the colours of whichever was built first.
  const char* material;
  const char* mesh;
  Vec3 scale;
  Color body;
  Color glow;
};

constexpr EnemyLook kTrafficLooks[] = {
    {"enemy_traffic_light", "car_c", {0.9f, 0.9f, 0.9f}, {0.06f, 0.05f, 0.08f, 1}, {1.0f, 0.25f, 0.1f, 1}},
    {"enemy_traffic_heavy", "car_d", {1.1f, 1.0f, 1.1f}, {0.08f, 0.06f, 0.04f, 1}, {1.0f, 0.75f, 0.1f, 1}},
};
constexpr EnemyLook kInterceptorLooks[] = {
    {"enemy_interceptor_red", "cone", {1.4f, 0.8f, 2.6f}, {0.1f, 0.02f, 0.04f, 1}, {1.0f, 0.1f, 0.3f, 1}},
    {"enemy_interceptor_violet", "cone", {1.2f, 0.9f, 2.8f}, {0.06f, 0.02f, 0.1f, 1}, {0.7f, 0.2f, 1.0f, 1}},
};
constexpr EnemyLook kSpecialLook{"enemy_special", "sphere", {1.6f, 1.0f, 2.4f}, {0.02f, 0.08f, 0.08f, 1}, {0.1f, 1.0f, 0.7f, 1}};
constexpr EnemyLook kEscortLook{"enemy_escort", "car_a", {1.0f, 1.0f, 1.0f}, {0.05f, 0.05f, 0.05f, 1}, {0.2f, 0.5f, 1.0f, 1}};
constexpr EnemyLook kBossLook{"enemy_boss", "car_d", {2.0f, 1.6f, 2.0f}, {0.1f, 0.02f, 0.02f, 1}, {1.0f, 0.05f, 0.05f, 1}};

// Defines the material on first use and finds it afterwards, so pooled copies of one look share a
// single material.
Material& LookMaterial(const EnemyLook& look) {
  if (Material* m = MaterialLibrary::Find(look.material)) return *m;
  Material m(look.material);
  m.color = look.body;
  m.emissionColor = look.glow;
  return MaterialLibrary::Define(m);
}

// Only the child is scaled, so colliders and turrets on the root keep their own measures. The
// renderer is returned for callers that have to bind it, as BuildSpecial does.
MeshRenderer* AddBody(Engine& e, GameObject& root, const EnemyLook& look) {
  GameObject* body = e.CreateObject("Body", &root.transform());
  body->transform().SetLocalScale(look.scale);
  auto* renderer = body->AddComponent<MeshRenderer>(look.mesh);
  renderer->SetSharedMaterial(&LookMaterial(look));
  return renderer;
}

// The gun mount: a turret on the roof with two muzzles pointing forward.
void AddTurret(Engine& e, GameObject& root, float roof, float spread) {
  GameObject* turret = e.CreateObject("Turret0", &root.transform());
  turret->transform().SetLocalPosition({0, roof, 0});
  GameObject* left = e.CreateObject("Left", &turret->transform());
  // The muzzles are children of the turret, so their positions add to its own: with a roof of 0.8
  // and a spread of 0.5 the left one sits at (-0.5, 0.8, 1.0) from the root.
  left->transform().SetLocalPosition({-spread, 0, 1.0f});
  GameObject* right = e.CreateObject("Right", &turret->transform());
  right->transform().SetLocalPosition({spread, 0, 1.0f});
}

GameObject* BuildTraffic(Engine& e, int variant, const NodeRef& target) {
  // Even variants are light and odd ones heavy. The name, the look and the push are picked by the
  // same parity, so they cannot disagree.
  const EnemyLook& look = kTrafficLooks[variant % 2];
  GameObject* root = e.CreateObject(variant % 2 == 0 ? "TrafficLight" : "TrafficHeavy");
  // The spawner would give a bare car a body; this one brings its own, for its drag.
  root->AddComponent<RigidBody>(1.0f, false, false)->SetDrag(kTrafficDrag, 0.05f);
  // The hull follows the body's scale here: the light car gets 1.8 x 0.9 x 3.6 and the heavy one
  // 2.2 x 1.0 x 4.4.
  root->AddComponent<BoxCollider>(Vec3::Scale(kEnemyCarHull, look.scale), true);
  AddBody(e, *root, look);
  // The roof height scales with the body, 0.72 for the light car and 0.8 for the heavy one, so the
  // turret stays on the roof.
  AddTurret(e, *root, 0.8f * look.scale.y, 0.5f);
  auto* car = root->AddComponent<EnemyCar>();
  car->_directions = {0.0f, 0.0f, variant % 2 == 0 ? kTrafficPush : kTrafficPushHeavy};
  // The node is looked up when a copy is built, not when the template is made.
  car->_waypoint = target.get();
  DecorateEnemyCombat(e, *root, EnemyKind::Traffic);
  return root;
}

GameObject* BuildInterceptor(Engine& e, int variant) {
  const EnemyLook& look = kInterceptorLooks[variant % 2];
  GameObject* root = e.CreateObject(variant % 2 == 0 ? "InterceptorRed" : "InterceptorViolet");
  auto* body = root->AddComponent<RigidBody>(1.0f, false, false);
  // Both looks share one unscaled hull, so the two variants are equally easy to hit although their
  // bodies differ in shape.
  root->AddComponent<BoxCollider>(kInterceptorHull, true);
  AddBody(e, *root, look);
  auto* move = root->AddComponent<EnemyNPCMove>();
  move->_RB = body;
  DecorateEnemyCombat(e, *root, EnemyKind::Interceptor);
  return root;
}

GameObject* BuildSpecial(Engine& e) {
  GameObject* root = e.CreateObject("SpecialInterceptor");
  auto* body = root->AddComponent<RigidBody>(1.0f, false, false);
  root->AddComponent<BoxCollider>(kInterceptorHull, true);
  MeshRenderer* renderer = AddBody(e, *root, kSpecialLook);
  auto* special = root->AddComponent<EnemySpecialController>();
  special->_RB = body;
  // This controller needs the renderer as well as the body, so both are handed over here.
  special->_render = renderer;
  // The special craft takes the same combat setup as the pooled interceptors.
  DecorateEnemyCombat(e, *root, EnemyKind::Interceptor);
  return root;
}

GameObject* BuildEscort(Engine& e) {
  GameObject* root = e.CreateObject("Escort");
  // The last argument is true for the escort alone; the other enemies here pass false and are
  // moved by pushes or by their own controllers.
  auto* body = root->AddComponent<RigidBody>(1.0f, false, true);
  root->AddComponent<BoxCollider>(kEnemyCarHull, true);
  AddBody(e, *root, kEscortLook);
  AddTurret(e, *root, 0.8f, 0.5f);
  auto* car = root->AddComponent<EnemyCarController>();
  car->_rb = body;
  car->_floatSpeed = kEscortSpeed;
  // The escort counts as traffic for its combat setup.
  DecorateEnemyCombat(e, *root, EnemyKind::Traffic);
  return root;
}

GameObject* BuildBoss(Engine& e) {
  GameObject* root = e.CreateObject("Boss");
  root->SetTag("Enemy");
  // Drag and drift belong together: the drift of 3.8 * 11 = 41.8 against a drag of 3.8 settles at
  // a speed of 11, so changing the drag alone changes the cruising speed.
  root->AddComponent<RigidBody>(kBossMass, false, false)->SetDrag(kBossDrag, kBossAngularDrag);
  root->AddComponent<BoxCollider>(kBossHull, true);
  AddBody(e, *root, kBossLook);
  // A nose turret at the hull's middle height: its shots fly level, so a car lined up to hit
  // the boss is in its line of fire too.
  AddTurret(e, *root, 0.0f, 0.8f);
  auto* boss = root->AddComponent<Boss>();
  boss->_directions = kBossDrift;
  DecorateEnemyCombat(e, *root, EnemyKind::Boss);
  return root;
}

}  // namespace

// Both values are captured by copy, so the template does not depend on the caller's variables.
Template MakeTrafficTemplate(int variant, NodeRef target) {
  return {"Traffic" + std::to_string(variant), [variant, target](Engine& e) { return BuildTraffic(e, variant, target); }};
}

Template MakeInterceptorTemplate(int variant) {
  return {"Interceptor" + std::to_string(variant), [variant](Engine& e) { return BuildInterceptor(e, variant); }};
}

// These builders take nothing but the engine, so the plain function serves and no capture is
// needed.
Template MakeSpecialInterceptorTemplate() { return {"SpecialInterceptor", BuildSpecial}; }

Template MakeEscortTemplate() { return {"Escort", BuildEscort}; }

Template MakeBossTemplate() { return {"Boss", BuildBoss}; }

}  // namespace sky
