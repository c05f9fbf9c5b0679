#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class Chunk;

// Streams the road by copying a random chunk template ahead of the player and
// destroying the oldest, so that at most two chunks stay in the world.
class ChunkSpawner : public Component {
 public:
  NodeRef _player;
  std::vector<Template> _chunks;
  std::vector<Chunk*> _spawnedChunks;
  Chunk* _first = nullptr;
  float _PosDist = 0.0f;

  ChunkSpawner() { _spawnedChunks.reserve(4); }
  void OnStarted() override;
  void OnFrame() override;

  void SpawnChunk();
};

}  // namespace sky
