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

// Traffic rides the rig, so its velocity is its speed relative to the player. It is released
// 1.56 left or right of the spawner 55 ahead of the player at 22..25 forward, and steers (own
// axes, push _directions.z) toward a target 30 behind the player, its light and heavy kinds to
// one either side of the middle. Against its drag the push settles at push / drag relative to
// the player (10.8 light, 8.5 heavy), so a car runs on some 10 units, turns and comes back
// down the road through the player's lanes: seen from 55 to 65 ahead for 6 to 8 seconds, time
// to dodge it. Steering pitches a car 15 degrees, which bends its path below the line to its
// target, so the targets sit 10 and 12 above the player's height, which keeps the cars over the
// deck: they pass the player low (0 to 4 high), under a car that climbs, into one that dives. A pool of 6 (a release every 1.16 or 2.12 s) recycles each car about 10 s
// after its release, soon after it has passed the player, so few are ever behind the camera.
inline constexpr Vec3 kTrafficSpawnLocal{0.0f, 0.0f, 55.0f};
inline constexpr Vec3 kTrafficTargetLocal[2] = {{-3.0f, 10.0f, -30.0f}, {3.0f, 12.0f, -30.0f}};
inline constexpr float kTrafficPush = 14.0f;
inline constexpr float kTrafficPushHeavy = 11.0f;
inline constexpr float kTrafficDrag = 1.3f;
inline constexpr int kTrafficPoolSize = 6;

// Interceptors: three spawn points ahead of the player (the pooled ones use the first two).
inline constexpr Vec3 kInterceptorSpawns[3] = {{-6.0f, 1.0f, 30.0f}, {6.0f, 1.0f, 30.0f}, {0.0f, 4.0f, 45.0f}};
inline constexpr int kInterceptorRounds = 2;  // two rounds of both templates: 4 crafts
inline constexpr Vec3 kSpecialStart{4.0f, 4.0f, 25.0f};  // world
inline constexpr float kObstacleProbePeriod = 0.1f;      // GetDistance schedule

// The escort flies with the boss: it cruises at the player's speed (its velocity is set, not
// pushed) and its box of air runs from 5 behind to 5 ahead of the boss, so it is at least
// 4 ahead of the player, and within 25 of the player (awake) while both are near the road's
// middle. Its lateral speed is none: it changes lanes only by steering to waypoints.
inline constexpr Vec3 kEscortStartAhead{-5.0f, 1.0f, 14.0f};  // from the player's start
inline constexpr float kEscortSpeed = 10.0f;
inline constexpr Vec3 kEscortBoxMin{-11.0f, 1.5f, -5.0f};
inline constexpr Vec3 kEscortBoxMax{11.0f, 9.0f, 5.0f};

// The boss flies free. Its drift push D against its drag k settles at D / k; while it steers
// to a waypoint its push is its own forward speed in km/h along the aim, 3.6 v per unit of
// aim, so with k a little above 3.6 the steering slowly bleeds speed and the drift between
// waypoints wins it back.
inline constexpr Vec3 kBossStartAhead{0.0f, 2.0f, 15.0f};  // from the player's start
inline constexpr Vec3 kBossStartVelocity{0.0f, 0.0f, 10.0f};
inline constexpr float kBossDrag = 3.8f;
inline constexpr float kBossAngularDrag = 0.05f;
inline constexpr Vec3 kBossDrift{0.0f, 0.0f, 3.8f * 11.0f};
// The box of air the boss flies in: over the deck, between the lowest and highest waypoints'
// reach, and 9 to 16 ahead of the player (z relative to the car), so that it stays within the
// 17 units at which it refreshes its aim and well inside the guns' 40-unit reach.
inline constexpr Vec3 kBossBoxMin{-11.0f, 1.5f, 9.0f};
inline constexpr Vec3 kBossBoxMax{11.0f, 9.0f, 16.0f};

}  // namespace enemy_tuning

// The enemy objects of the race. Every one has a trigger hull (its rigid body's shape, also
// the volume that player bullets enter), a "Body" child with a mesh renderer, and the cars a
// "Turret0" child with two muzzles ("Left", "Right") for their guns.

// Pooled traffic (EnemyCar): it homes on `target`, a node that travels with the player. It
// brings its own rigid body with its drag. Variant 0 is the light car, 1 the heavy one.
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
