#pragma once

#include <array>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class Collider;
class RandomRotation;

// A trigger volume around rings: while an object tagged "Enemy" is inside, the rings' tumbling
// (`_RR`) is switched off and every physics step the ring nodes (`_circles`) ease toward the
// identity orientation by 3 % of what remains; when the last enemy has left, they tumble again.
//
// An enemy that is deactivated or destroyed inside the volume sends no exit; the volume
// checks those it holds every physics step and lets them go, so the rings never stay frozen.
// Disabling the volume (or deactivating its road piece) forgets who was inside and lets the
// rings tumble again: an enemy still inside when it comes back is reported by a new enter.
class SphereTrigger : public Component {
 public:
  static constexpr float kEase = 0.03f;
  static constexpr int kMaxInside = 16;  // enemies tracked at once; more still count as "inside"

  std::vector<RandomRotation*> _RR;
  std::vector<Node*> _circles;

  void OnPhysicsStep() override;
  void OnDisabled() override;
  void OnTriggerEnter(const ContactInfo& info) override;
  void OnTriggerStay(const ContactInfo& info) override;
  void OnTriggerExit(const ContactInfo& info) override;

  // How many enemies are inside now.
  int enemiesInside() const { return insideCount_ + overflow_; }

 private:
  struct Inside {
    Collider* collider;
    ObjectHandle object;
  };
  static bool IsEnemy(const ContactInfo& info);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  bool StillInside(const Inside& entry) const;
  void SetTumbling(bool on);

  std::array<Inside, kMaxInside> inside_{};
  int insideCount_ = 0;
  int overflow_ = 0;  // enemies beyond kMaxInside: only counted
};

}  // namespace sky
