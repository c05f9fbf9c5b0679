#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Authored values of the race's enemies (positions on the rig are relative to the player's z;
// the rig itself rides at the player's start height and x = 0).
namespace enemy_tuning {

inline constexpr Vec3 kEnemyCarHull{2.0f, 1.0f, 4.0f};
inline constexpr Vec3 kInterceptorHull{1.6f, 1.0f, 3.0f};
inline constexpr Vec3 kBossHull{4.0f, 2.0f, 8.0f};
inline constexpr float kBossMass = 5.0f;

// Traffic: released 1.56 left or right of the spawner at 22..25 (relative to the rig), then
// pulled toward the target at _directions.z units/s^2: it swings about the target by
// v^2 / (2 a), about 20 units for the light car.
inline constexpr Vec3 kTrafficSpawnLocal{0.0f, 5.0f, 14.0f};
inline constexpr Vec3 kTrafficTargetLocal{0.0f, 6.0f, 22.0f};
inline constexpr float kTrafficPush = 14.0f;
inline constexpr float kTrafficPushHeavy = 10.0f;
inline constexpr int kTrafficPoolSize = 8;

// Interceptors: three spawn points ahead of the player (the pooled ones use the first two).
inline constexpr Vec3 kInterceptorSpawns[3] = {{-6.0f, 1.0f, 30.0f}, {6.0f, 1.0f, 30.0f}, {0.0f, 4.0f, 45.0f}};
inline constexpr int kInterceptorRounds = 2;  // two rounds of both templates: 4 crafts
inline constexpr Vec3 kSpecialStart{4.0f, 4.0f, 25.0f};  // world
inline constexpr float kObstacleProbePeriod = 0.1f;      // GetDistance schedule

// The escort rides the rig 18 ahead, kinematic while the player is farther than 25.
inline constexpr Vec3 kEscortLocal{-5.0f, 2.0f, 18.0f};
inline constexpr float kEscortSpeed = 3.0f;

// The boss rides the rig too, 15 ahead and 2 above the player, starting at rest on it. Its
// pushes scale with its forward speed on the rig, so it holds its station, picks the road
// pieces' waypoints as it crosses them and keeps its aim fresh (the player is within 17).
inline constexpr Vec3 kBossLocal{0.0f, 2.0f, 15.0f};
inline constexpr Vec3 kBossDrift{0.0f, 0.0f, 0.0f};

}  // namespace enemy_tuning

// The enemy objects of the race. Every one has a trigger hull (its rigid body's shape, also
// the volume that player bullets enter), a "Body" child with a mesh renderer, and the cars a
// "Turret0" child with two muzzles ("Left", "Right") for their guns.

// Pooled traffic (EnemyCar): it homes on `target`, a node that travels with the player.
// The spawner gives it its rigid body. Variant 0 is the light car, 1 the heavy one.
Template MakeTrafficTemplate(int variant, NodeRef target);

// A pooled interceptor (EnemyNPCMove) with its own rigid body.
Template MakeInterceptorTemplate(int variant);

// The scene's interceptor (EnemySpecialController), its renderer bound.
Template MakeSpecialInterceptorTemplate();

// The escort car (EnemyCarController) that the race places beside the player.
Template MakeEscortTemplate();

// The boss (Boss), tagged "Enemy".
Template MakeBossTemplate();

}  // namespace sky
