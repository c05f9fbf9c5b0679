/*
 * Carries its node along with the player in z, from the start on; without a player it stays put.
 */
#include "race/enemies/FollowPlayerZ.h"

namespace sky {

void FollowPlayerZ::OnStarted() { Follow(); }

void FollowPlayerZ::OnPhysicsStep() { Follow(); }

void FollowPlayerZ::Follow() {
  Node* player = _player.get();
  if (!player) return;
  Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, player->position().z + _offsetZ});
}

}  // namespace sky
