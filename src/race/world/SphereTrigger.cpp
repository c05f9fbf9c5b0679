/*
 * Keeps a list of the enemy colliders inside the volume and switches the rings' tumbling as that
 * list fills and empties. Enter adds and freezes, stay eases the rings, exit removes; the physics
 * step and disabling cover enemies that leave without an exit.
 */
#include "race/world/SphereTrigger.h"

#include "platform/physics/Collider.h"
#include "race/world/RandomRotation.h"

namespace sky {

void SphereTrigger::OnPhysicsStep() {
  if (insideCount_ == 0) return;
  int kept = 0;
  for (int i = 0; i < insideCount_; ++i) {
    // Compacts in place: kept never passes i, so no entry is overwritten before it has been
    // examined.
    if (StillInside(inside_[static_cast<size_t>(i)])) inside_[static_cast<size_t>(kept++)] = inside_[static_cast<size_t>(i)];
  }
  if (kept == insideCount_) return;
  insideCount_ = kept;
  if (enemiesInside() == 0) SetTumbling(true);
}

void SphereTrigger::OnDisabled() {
  // Must be read before the counters are cleared, or the rings would not be released.
  const bool wasFrozen = enemiesInside() > 0;
  insideCount_ = 0;
  overflow_ = 0;
  if (wasFrozen) SetTumbling(true);
}

void SphereTrigger::OnTriggerEnter(const ContactInfo& info) {
  if (!IsEnemy(info)) return;
  Add(info.other);
  SetTumbling(false);
}

void SphereTrigger::OnTriggerStay(const ContactInfo& info) {
  if (!IsEnemy(info)) return;
  for (Node* circle : _circles) {
    if (circle) circle->SetRotation(Quat::Lerp(circle->rotation(), Quat::Identity(), kEase));
  }
}

void SphereTrigger::OnTriggerExit(const ContactInfo& info) {
  if (!IsEnemy(info)) return;
  Remove(info.other);
  if (enemiesInside() == 0) SetTumbling(true);
}

bool SphereTrigger::IsEnemy(const ContactInfo& info) {
  return info.other && info.other->gameObject().CompareTag("Enemy");
}

void SphereTrigger::Add(Collider* collider) {
  for (int i = 0; i < insideCount_; ++i) {
    // A collider already listed is not counted twice.
    if (inside_[static_cast<size_t>(i)].collider == collider) return;
  }
  if (insideCount_ == kMaxInside) {
    ++overflow_;
    return;
  }
  inside_[static_cast<size_t>(insideCount_++)] = Inside{collider, collider->gameObject().handle()};
}

void SphereTrigger::Remove(Collider* collider) {
  for (int i = 0; i < insideCount_; ++i) {
    if (inside_[static_cast<size_t>(i)].collider == collider) {
      // The order of entries has no meaning, so the last one fills the gap.
      inside_[static_cast<size_t>(i)] = inside_[static_cast<size_t>(--insideCount_)];
      return;
    }
  }
  if (overflow_ > 0) --overflow_;
}

// The handle is tested first, because the collider pointer may dangle once its object is gone.
bool SphereTrigger::StillInside(const Inside& entry) const {
  // A live handle means the collider pointer is still its object's component.
  return engine().IsAlive(entry.object) && entry.collider->isActiveAndEnabled();
}

void SphereTrigger::SetTumbling(bool on) {
  for (RandomRotation* rr : _RR) {
    if (rr) rr->SetEnabled(on);
  }
}

}  // namespace sky
