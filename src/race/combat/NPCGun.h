#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "race/combat/BulletDestroy.h"
#include "race/combat/EnemyBulletPooler.h"

namespace sky {

// The menu scene's turret: EnemyGUN's behaviour with slower, weaker fire and no sound. It
// finds its target once, by the tag "Player", when it starts, and keeps no velocity reset
// before a push. In other scenes it does nothing.
class NPCGun : public Component {
 public:
  static constexpr int kMenuScene = 1;
  static constexpr float kCheckPeriod = 0.1f;
  static constexpr float kPushForce = 1500.0f;

  ObjectRef _left;
  ObjectRef right;
  std::vector<NodeRef> _pos;
  NodeRef _target;
  bool _activityGuns = false;
  bool shot = false;
  float timer = 0.0f;
  float count = 1.7f;
  int _poolCount = 5;
  Template _prefabBullet;
  std::optional<EnemyBulletPooler<BulletDestroy>> _pool;

  int shotsFired = 0;

  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  Routine ChekGuns();

 private:
  bool InMenu() const;
};

}  // namespace sky
