/*
 * Both engine callbacks are overridden with empty bodies.
 */
#include "race/combat/EnemyShootBullet.h"

namespace sky {

void EnemyShootBullet::OnStarted() {}

void EnemyShootBullet::OnFrame() {}

}  // namespace sky
