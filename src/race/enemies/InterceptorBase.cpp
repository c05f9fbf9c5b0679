/*
 * Flies an interceptor relative to the player's cruise speed and runs its relocation cycle. A
 * repeating refresh sets the speed margin and watches the distance, while the physics step turns
 * margin and cruise speed into velocity, toward a waypoint or straight ahead depending on
 * _trigger. Relocation is a chain of delayed calls by name, ScheduleRelocation to "ChangePos" to
 * "Reset", and _chengedPos marks that it is under way. Derived classes supply the last two steps
 * and must clear the flag in Reset.
 */
#include "race/enemies/InterceptorBase.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/enemies/EnemySteering.h"
#include "race/player/Car.h"

namespace sky {

using namespace enemy_steering;

InterceptorBase::InterceptorBase() {
  _spawnPoint.reserve(kSpawnPointCapacity);  // filled when a pooled craft first starts, mid-race
  RegisterOperation("GetDataFromPlayer", [this] { GetDataFromPlayer(); });
  RegisterOperation("ChangePos", [this] { ChangePos(); });
  RegisterOperation("Reset", [this] { Reset(); });
}

void InterceptorBase::OnStarted() {
  transform().SetRotation(Quat::Euler(returnRotation));
  InvokeRepeating("GetDataFromPlayer", 1.0f, 0.3f);
}

float InterceptorBase::CruiseSpeed() const {
  Car* car = _pm.get();
  return car ? car->_speedConstanta : 0.0f;
}

void InterceptorBase::GetDataFromPlayer() {
  Car* car = _pm.get();
  if (!car) return;
  float s = car->_speedConstanta;
  // Cruise 10 with _coeff 5 gives a margin of 0.5, so the craft flies at 10.5. During a relocation
  // the margin is left alone, which keeps the value ChangePos sets until Reset.
  if (!_chengedPos) percentage = s / 100.0f * _coeff;
  float ahead = transform().position().z - car->transform().position().z;
  if (ahead < kBehindLimit && !_chengedPos) ScheduleRelocation();
  CheckMoreRelocations(ahead);
}

void InterceptorBase::ScheduleRelocation() {
  // Set before the delay starts, because the refresh comes round several times within those 3 s
  // and would otherwise schedule further relocations.
  _chengedPos = true;
  Invoke("ChangePos", kRelocationDelay);
}

Node* InterceptorBase::PickSpawnPoint() {
  if (_spawnPoint.empty()) return nullptr;
  int index = engine().random().Range(0, static_cast<int>(_spawnPoint.size()));
  return _spawnPoint[static_cast<size_t>(index)].get();
}

void InterceptorBase::OnPhysicsStep() {
  // Without a body or a player no velocity is written, so the last one stays in force.
  if (!_RB || !_pm) return;
  float speed = CruiseSpeed() + percentage;
  if (_trigger) {
    FlyToWaypoint(speed);
  } else {
    FlyForward(speed, time().deltaTime);
  }
}

void InterceptorBase::FlyToWaypoint(float speed) {
  _RB->SetVelocity((_centerWP - _RB->position()).Normalized() * speed);
  Node& node = transform();
  Vec3 e = node.eulerAngles();
  // Banking toward a target of -roll - angle settles the roll at half the angle.
  BlendToward(node, Quat::Euler(e.x, e.y, -e.z - _Angle * _horizontal), kBlend);
}

void InterceptorBase::FlyForward(float speed, float dt) {
  Node& body = _RB->transform();
  // _vert is a factor on the speed, not a speed: at 1 the craft climbs as fast as it flies
  // forward.
  _RB->SetVelocity(body.forward() * speed + body.up() * _vert * speed);
  body.SetRotation(Quat::Slerp(body.rotation(), Quat::Euler(returnRotation), dt * speedRotation));
}

void InterceptorBase::OnTriggerEnter(const ContactInfo& info) {
  if (!info.other) return;
  GameObject& other = info.other->gameObject();
  if (other.CompareTag("ChekWaypoint")) {
    TakeWaypoint(*info.other);
  } else if (other.CompareTag("waypoint")) {
    _waypoint = NodeRef();
    _trigger = false;
    // Forward flight reads _vert, so a value left over from the waypoint would keep the craft
    // climbing or sinking.
    _vert = 0.0f;
  }
}

void InterceptorBase::TakeWaypoint(const Collider& volume) {
  _waypointDetect = true;
  Node* picked = PickWaypoint(engine(), volume);
  // The flight mode and old target stay unchanged when the road piece has no waypoint.
  if (!picked) return;
  _waypoint = picked;
  _centerWP = WaypointCentre(*picked);
  _trigger = true;
  Vec3 from = _RB ? _RB->position() : transform().position();
  Vec3 d = picked->position() - from;
  // The signs follow the offset's x and y: a waypoint at (3, 2, 40) from the craft gives
  // _horizontal +1 and _vert +1, one to the left and below gives -1 for both.
  _horizontal = SignedAngleSign(d, Vec3::Up(), Vec3::Forward());
  _vert = SignedAngleSign(d, Vec3::Forward(), Vec3::Right());
}

void InterceptorBase::OnTriggerExit(const ContactInfo& info) {
  if (info.other && info.other->gameObject().CompareTag("ChekWaypoint")) _waypointDetect = false;
}

}  // namespace sky
