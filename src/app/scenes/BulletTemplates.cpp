/*
 * Builds the two kinds of bullet for the race. Each template pairs a name with a builder function.
 * Both builders use AddBody for the physics body, trigger sphere and visible mesh, then attach
 * their own bullet component and give it that body and a lifetime from combat_tuning.
 */
#include "app/scenes/BulletTemplates.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "race/combat/BulletDestroy.h"
#include "race/combat/PlayerBullet.h"
#include "race/world/NearCameraFade.h"

namespace sky {
namespace {

using namespace combat_tuning;

// Looks the material up by name first, so bullets of one kind share it; the glow colour counts
// only on the call that defines it.
Material& GlowMaterial(const char* name, Color glow) {
  if (Material* m = MaterialLibrary::Find(name)) return *m;
  Material m(name, ShaderKind::Additive);
  m.color = glow;
  m.emissionColor = glow;
  return MaterialLibrary::Define(m);
}

RigidBody* AddBody(Engine& e, GameObject& root, float mass, float radius, const Vec3& look, Material& material) {
  auto* body = root.AddComponent<RigidBody>(mass, false, false);
  root.AddComponent<SphereCollider>(radius, true);
  // The mesh sits on a child so that its scale leaves the root's trigger alone: the player's shot
  // is stretched to 1.1 along z while its collider radius stays 0.3.
  GameObject* mesh = e.CreateObject("Look", &root.transform());
  mesh->transform().SetLocalScale(look);
  mesh->AddComponent<NearCameraFade>()->fullScale = look;  // a shot passing the camera does not blot out the view
  mesh->AddComponent<MeshRenderer>("sphere")->SetSharedMaterial(&material);
  return body;
}

GameObject* BuildPlayerBullet(Engine& e) {
  GameObject* root = e.CreateObject("PlayerBullet");
  root->SetTag("PlayerBullet");
  Material& glow = GlowMaterial("player_bullet", {0.2f, 1.0f, 1.0f, 1.0f});
  RigidBody* body = AddBody(e, *root, kPlayerBulletMass, kPlayerBulletRadius, kPlayerBulletLook, glow);
  auto* bullet = root->AddComponent<PlayerBullet>();
  bullet->_rb = body;
  bullet->timer = kPlayerBulletLifetime;
  return root;
}

GameObject* BuildEnemyBullet(Engine& e) {
  GameObject* root = e.CreateObject("EnemyBullet");
  // Unlike the player's bullet, the tag differs from the object's name, so tag checks must use
  // "bullet".
  root->SetTag("bullet");
  Material& glow = GlowMaterial("enemy_bullet", {1.0f, 0.25f, 0.1f, 1.0f});
  RigidBody* body = AddBody(e, *root, kEnemyBulletMass, kEnemyBulletRadius, kEnemyBulletLook, glow);
  auto* bullet = root->AddComponent<BulletDestroy>();
  bullet->_rb = body;
  bullet->timer = kEnemyBulletLifetime;
  return root;
}

}  // namespace

Template MakePlayerBulletTemplate() { return {"PlayerBullet", BuildPlayerBullet}; }

Template MakeEnemyBulletTemplate() { return {"EnemyBullet", BuildEnemyBullet}; }

}  // namespace sky
