/*
 * Each physics step copies the body's position and velocity, passes each axis through Keep, and
 * writes back only what changed. The x and y walls stand still, while the z walls move with the
 * followed body when there is one. Without a body the step does nothing.
 */
#include "race/player/FlightCorridor.h"

#include "platform/physics/RigidBody.h"

namespace sky {

void FlightCorridor::OnStarted() {
  if (!_rb) _rb = GetComponent<RigidBody>();
}

bool FlightCorridor::Contains(const Vec3& point, float followZ) const {
  float z = _follow.get() ? point.z - followZ : point.z;
  return point.x >= _min.x && point.x <= _max.x && point.y >= _min.y && point.y <= _max.y && z >= _min.z &&
         z <= _max.z;
}

void FlightCorridor::Keep(float& position, float& velocity, float lo, float hi, float wallSpeed, float dt,
                          bool& moved) {
  if (position < lo) {
    position = lo;
    moved = true;
  } else if (position > hi) {
    position = hi;
    moved = true;
  }
  // Relative to the walls, the step may not carry the body past one of them.
  float relative = velocity - wallSpeed;
  // At position 9 with velocity 10, a still wall at 10 and dt 0.5, `next` would be 14, so the
  // velocity is cut to (10 - 9) / 0.5 = 2.
  float next = position + relative * dt;
  if (next < lo) relative = (lo - position) / dt;
  if (next > hi) relative = (hi - position) / dt;
  velocity = relative + wallSpeed;
}

void FlightCorridor::OnPhysicsStep() {
  if (!_rb) return;
  float dt = time().deltaTime;
  // Keep divides by dt, so a zero step must not reach it.
  if (dt <= 0.0f) return;
  Vec3 p = _rb->position();
  Vec3 v = _rb->velocity();
  Vec3 before = v;
  bool moved = false;
  Keep(p.x, v.x, _min.x, _max.x, 0.0f, dt, moved);
  Keep(p.y, v.y, _min.y, _max.y, 0.0f, dt, moved);
  if (RigidBody* follow = _follow.get()) {
    float z = follow->position().z;
    float relative = p.z - z;
    // The position goes in relative to the followed body, but v.z stays a world velocity: Keep
    // takes the wall speed off and adds it back.
    Keep(relative, v.z, _min.z, _max.z, follow->velocity().z, dt, moved);
    p.z = z + relative;
  } else {
    Keep(p.z, v.z, _min.z, _max.z, 0.0f, dt, moved);
  }
  if (moved) _rb->MovePosition(p);
  if (!v.ExactlyEquals(before)) _rb->SetVelocity(v);
}

}  // namespace sky
