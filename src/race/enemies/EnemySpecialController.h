#pragma once

#include "platform/physics/Collider.h"
#include "race/enemies/InterceptorBase.h"

namespace sky {

class MeshRenderer;

// The scene's own interceptor: no health, and it also relocates when it gets more than 100
// units ahead of the player or out of every camera's view. GetDistance is its obstacle
// probe: it lifts the craft over (or dips it under) an "Obstacle" straight ahead.
class EnemySpecialController : public InterceptorBase {
 public:
  static constexpr float kAheadLimit = 100.0f;
  static constexpr float kRelocationMargin = 2.2f;
  static constexpr float kProbeLength = 10.0f;

  MeshRenderer* _render = nullptr;  // authored
  bool _detect = false;
  bool _Up = false;
  bool _Down = false;
  Ref<Collider> _coll;
  Vec3 cloestPoint;

  EnemySpecialController();

  void ChangePos() override;
  void Reset() override;
  void GetDistance();

 protected:
  void CheckMoreRelocations(float aheadOfPlayer) override;

 private:
  void ProbeAhead(const Vec3& origin);
  void ProbeGround(const Vec3& origin);
};

}  // namespace sky
