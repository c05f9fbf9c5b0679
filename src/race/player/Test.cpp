/*
 * The frame samples the axis and the physics step acts on it: above zero pushes, exactly zero
 * makes the body kinematic, and below zero leaves it non-kinematic without a push.
 */
#include "race/player/Test.h"

#include "platform/physics/RigidBody.h"

namespace sky {

void Test::OnStarted() {
  Node* obj = _obj.get();
  if (!obj) return;
  offset = -obj->up() * (obj->localScale().z * 0.5f);
  pos = obj->position() + offset;
}

void Test::OnFrame() { button = engine().input().GetAxis("Vertical"); }

void Test::OnPhysicsStep() {
  if (!_rb) return;
  Node* obj = _obj.get();
  if (button > 0.0f && obj) _rb->AddForceAtPosition(transform().up() * 5.0f, obj->position());
  _rb->SetKinematic(button == 0.0f);
}

}  // namespace sky
