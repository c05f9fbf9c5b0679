/*
 * Each callback is raised once at start, so listeners must be registered before then.
 */
#include "race/player/ReferenceMediator.h"

namespace sky {

void ReferenceMediator::OnStarted() {
  if (!_SetPlayer.Empty()) _SetPlayer.Raise(_player.get());
  if (!_SetEnemy.Empty()) _SetEnemy.Raise(_enemy.get());
}

}  // namespace sky
