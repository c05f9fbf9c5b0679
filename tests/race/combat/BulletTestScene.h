#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/combat/BulletDestroy.h"
#include "race/combat/PlayerBullet.h"

namespace sky::bullet_test {

// Loads a scene of that build index; one frame of 0.02 s runs exactly one physics step.
inline void Load(Engine& engine, int index, std::function<void(Engine&)> build) {
  engine.RegisterScene(index, std::move(build));
  engine.LoadSceneNow(index);
}

inline void Steps(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
}

// A bullet: a 1 kg body without gravity and a small volume (a trigger unless `solid`).
template <class T>
GameObject* BuildBullet(Engine& e, const char* tag, float timer, bool solid) {
  GameObject* root = e.CreateObject(tag);
  root->SetTag(tag);
  auto* body = root->AddComponent<RigidBody>(1.0f, false, false);
  root->AddComponent<SphereCollider>(0.2f, !solid);
  auto* bullet = root->AddComponent<T>();
  bullet->_rb = body;
  bullet->timer = timer;
  return root;
}

inline Template PlayerBulletTemplate(float timer = 3.0f, bool solid = false) {
  return {"TestPlayerBullet", [=](Engine& e) { return BuildBullet<PlayerBullet>(e, "PlayerBullet", timer, solid); }};
}

inline Template EnemyBulletTemplate(float timer = 3.0f, bool solid = false) {
  return {"TestEnemyBullet", [=](Engine& e) { return BuildBullet<BulletDestroy>(e, "bullet", timer, solid); }};
}

}  // namespace sky::bullet_test
