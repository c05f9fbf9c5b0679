/*
 * Keeps a queue of road pieces in `_spawned`, oldest first. Each new piece is placed one pitch
 * beyond the last one, so the order of the vector is also the order along z.
 */
#include "race/world/RoadGenerator.h"

#include "platform/log/Log.h"

namespace sky {

void RoadGenerator::OnStarted() {
  _spawned.reserve(static_cast<size_t>(MaxCountRoad) * 2);
  for (int i = 0; i < MaxCountRoad; ++i) CreateRoad();
}

void RoadGenerator::CreateLevel() {
  for (int i = 0; i < MaxCountRoad; ++i) CreateRoad();
}

void RoadGenerator::CreateRoad() {
  if (_prefabsMap.empty()) {
    Log::Line("RoadGenerator: no road templates");
    return;
  }
  const Template& templ =
      _prefabsMap[static_cast<size_t>(engine().random().Range(0, static_cast<int>(_prefabsMap.size())))];
  // The first piece goes to the origin; if the last one stands at z 420, the next goes to 525.
  Vec3 position = _spawned.empty() ? Vec3{} : _spawned.back()->transform().position() + Vec3{0, 0, kPitch};
  GameObject* piece = engine().Instantiate(templ, position, Quat::Identity(), &transform());
  if (piece) _spawned.push_back(piece);
}

void RoadGenerator::OnFrame() {
  Node* watched = _enemyPos.get();
  if (!watched || _spawned.empty()) return;
  if (watched->position().z < -kPitch) {
    // One piece is exchanged per frame at most.
    engine().Destroy(_spawned.front());
    _spawned.erase(_spawned.begin());
    CreateRoad();
  }
}

}  // namespace sky
