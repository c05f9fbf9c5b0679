#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "race/combat/BulletDestroy.h"
#include "race/combat/EnemyBulletPooler.h"

namespace sky {

class AudioClip;
class AudioSource;

// The race's enemy turret (the object it sits on turns): once its left muzzle is active it
// turns about the vertical axis toward the player's car every frame and fires an enemy
// bullet from one of its two muzzles every `count` seconds, in the first physics step after
// the frame that made the shot due.
class EnemyGUN : public Component {
 public:
  static constexpr int kRaceScene = 2;
  static constexpr float kCheckPeriod = 0.1f;
  static constexpr float kPushForce = 2500.0f;

  ObjectRef _left;               // muzzles, children of the turret (authored)
  ObjectRef right;
  std::vector<NodeRef> _pos;     // left, then right; filled when first active
  NodeRef _target;               // the player's car
  bool _activityGuns = false;    // the left muzzle was seen active
  bool shot = false;             // a shot is due in the next physics step
  float timer = 0.0f;            // time since the last shot became due
  float count = 0.94f;           // firing interval, seconds
  int _poolCount = 7;
  Template _prefabBullet;        // bullet template (authored)
  std::optional<EnemyBulletPooler<BulletDestroy>> _pool;
  bool isNPC = false;            // look the player up by the name "Player" whenever enabled
  AudioSource* _as = nullptr;    // shot sound (authored)
  const AudioClip* _shoot = nullptr;

  // Diagnostics for the dump and tests.
  int shotsFired = 0;

  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void SetPlayerTransform(Node* node);
  Routine ChekGuns();

  // The local rotation that turns a turret at `from` toward `to` about the vertical axis only.
  static Quat YawToward(const Vec3& from, const Vec3& to);

 private:
  bool InRace() const;
};

}  // namespace sky
