/*
 * Gives the scene's interceptor its extra reasons to relocate and an obstacle probe. The probe
 * works through _vert, which the base class turns into climb or descent in forward flight. Each
 * GetDistance run looks ahead first and at the ground last, and _detect holds the chosen _vert
 * until the craft's height has passed it.
 */
#include "race/enemies/EnemySpecialController.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

EnemySpecialController::EnemySpecialController() {
  RegisterOperation("GetDistance", [this] { GetDistance(); });
}

void EnemySpecialController::CheckMoreRelocations(float aheadOfPlayer) {
  if (aheadOfPlayer > kAheadLimit && !_chengedPos) ScheduleRelocation();
  // Reads _chengedPos again because the check above may just have set it; a craft that is both too
  // far ahead and unseen is scheduled once.
  if (_render && !_render->isVisible() && !_chengedPos) ScheduleRelocation();
}

void EnemySpecialController::ChangePos() {
  if (!_chengedPos) return;
  if (_RB) _RB->SetVelocity(Vec3::Zero());
  if (Node* point = PickSpawnPoint()) {
    if (_RB) {
      _RB->MovePosition(point->position());
    } else {
      transform().SetPosition(point->position());
    }
  }
  percentage = CruiseSpeed() + kRelocationMargin;
  Invoke("Reset", kRelocationDelay);
}

void EnemySpecialController::Reset() {
  _chengedPos = false;
  Log::Line("changepos");
}

void EnemySpecialController::GetDistance() {
  Node& node = transform();
  Vec3 origin = node.position() + node.up();
  ProbeAhead(origin);
  if (node.position().y > _vert && _detect) {
    _detect = false;
    _vert = 0.0f;
  }
  // Runs last, so the _Up and _Down set here steer the ProbeAhead of the next run.
  ProbeGround(origin);
}

void EnemySpecialController::ProbeAhead(const Vec3& origin) {
  RaycastResult hit;
  if (!PhysicsBridge::Of(engine()).Raycast(origin, Vec3::Forward(), kProbeLength, hit) || !hit.collider) return;
  if (!hit.collider->gameObject().CompareTag("Obstacle")) return;
  _coll = hit.collider;
  cloestPoint = _coll->ClosestPoint(transform().position());
  // While an obstacle is already being handled only the closest point is refreshed; _vert keeps
  // its first value.
  if (_detect) return;
  Bounds b = _coll->bounds();
  if (_Up && !_Down) {
    // A top at y 5 hit at y 3 gives 5 - 3 + 1.25 = 3.25.
    _vert = b.Max().y - hit.point.y + 1.25f;  // climb over it
  } else if (_Down) {
    _vert = b.Min().y - hit.point.y - 2.0f;  // dive under it
  }
  _detect = true;
}

void EnemySpecialController::ProbeGround(const Vec3& origin) {
  RaycastResult hit;
  if (!PhysicsBridge::Of(engine()).Raycast(origin, Vec3::Down(), kProbeLength, hit)) return;
  // The ray starts one unit above the node, so for an upright craft this means ground less than
  // one unit below it. A miss leaves both flags as they were.
  _Up = hit.distance < 2.0f;
  _Down = !_Up;
}

}  // namespace sky
