/*
 * Tracks whether its button is held and, through Turn, shifts the object tagged "Player" along x.
 */
#include "race/player/CarDynamic.h"

#include "platform/log/Log.h"

namespace sky {

void CarDynamic::OnStarted() {
  if (GameObject* player = engine().FindWithTag("Player")) _player = &player->transform();
}

void CarDynamic::OnFrame() {
  if (_pressed) Log::Debug("hold");
}

void CarDynamic::Turn(int pos) {
  Node* player = _player.get();
  if (!player) return;
  Vec3 p = player->position();
  // The shift scales with x itself: from x 2, pos 1 and 0.02 s lead to 2.048.
  p.x = p.x + p.x * time().deltaTime * static_cast<float>(pos) * 1.2f;
  player->SetPosition(p);
}

}  // namespace sky
