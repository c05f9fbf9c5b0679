#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"

namespace sky {

// Authored values of the race's combat.
namespace combat_tuning {

// Player bullets: the gun's push of 3250 N over one 0.02 s step gives 65 m/s to a 1 kg bullet,
// 55 m/s faster than the car cruises, so the boss 15 ahead is reached in about 0.2 s. A
// lifetime of 0.75 s (about 40 units ahead of the car) frees each of the 5 pooled bullets
// before the gun wants it again at the shortest authored interval (5 x 0.16 s = 0.8 s), so a
// gun that misses never runs dry.
inline constexpr float kPlayerBulletMass = 1.0f;
inline constexpr float kPlayerBulletLifetime = 0.75f;
inline constexpr float kPlayerBulletRadius = 0.3f;
inline constexpr Vec3 kPlayerBulletLook{0.22f, 0.22f, 1.1f};

// Enemy bullets: 2500 N gives 50 m/s; they keep the default 3 s lifetime (150 units), and a
// turret firing every 0.94 s has at most 4 of its 7 bullets in flight.
inline constexpr float kEnemyBulletMass = 1.0f;
inline constexpr float kEnemyBulletLifetime = 1.2f;
inline constexpr float kEnemyBulletRadius = 0.35f;
inline constexpr Vec3 kEnemyBulletLook{0.45f, 0.45f, 0.45f};

// Turret intervals: the boss keeps the turret's default; traffic fires more slowly, since up
// to eight traffic cars are out at a time.
inline constexpr float kBossTurretInterval = 0.4f;
inline constexpr float kTrafficTurretInterval = 0.2f;

// The boss's shield mesh: a glowing shell around its 4 x 2 x 8 hull.
inline constexpr Vec3 kBossShieldScale{5.0f, 3.0f, 9.0f};

// The boss's health bar, top centre of the race screen (1920 x 1080 reference).
const UiLayout kBossBarFrameLayout = UiLayout::At({0.5f, 1.0f}, {0.0f, -60.0f}, {720.0f, 36.0f});
const UiLayout kBossBarLayout = UiLayout::Fill(4.0f);

}  // namespace combat_tuning

// The player's bullet: tag "PlayerBullet", a 1 kg body without gravity, a small trigger sphere
// (it passes through other trigger volumes and reports them), and PlayerBullet.
Template MakePlayerBulletTemplate();

// The enemies' bullet: tag "bullet", the same kind of body and volume, and BulletDestroy.
Template MakeEnemyBulletTemplate();

}  // namespace sky
