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

// Enemy bullets: 2500 N gives 50 m/s; a lifetime of 1.2 s (60 units) reaches every enemy's
// mark (the boss flies 9 to 16 ahead, traffic is shot at from within 60) and lets the fastest
// turret (0.2 s) have 6 of its 7 pooled bullets in flight, so no shot is lost to the pool.
inline constexpr float kEnemyBulletMass = 1.0f;
inline constexpr float kEnemyBulletLifetime = 1.2f;
inline constexpr float kEnemyBulletRadius = 0.35f;
inline constexpr Vec3 kEnemyBulletLook{0.45f, 0.45f, 0.45f};

// Turret intervals. The turrets turn only about the vertical, so their shots fly level and hit
// a car only at their own height: most of them pass over or under a car that changes height.
// They are set so that a car held still in the middle of the road (no input) takes about 1.5
// hits a second and is wrecked within two and a half to three minutes (the first car's shield
// and health take 252 hits), while a car that keeps moving and lines up with the boss takes
// about 0.8 a second. The boss fires every 0.4 s from its nose; each traffic car every 0.2 s as
// it comes down the road (four to six are out at a time).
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
