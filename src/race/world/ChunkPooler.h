#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/RingQueue.h"

namespace sky {

class Chunk;

// Streams the road from instances made once at start: each placement lifts the instance
// at the head of the pool's queue, moves it after the last chunk and puts it back at the
// tail, so N templates are reused in a fixed cycle.
class ChunkPooler : public Component {
 public:
  struct Pool {
    std::string tag;
    std::vector<Template> _chunk;
    int size = 0;  // not used: a pool holds one instance per template
  };

  NodeRef _player;
  std::vector<Chunk*> _spawnedChunks;
  Chunk* _first = nullptr;
  float _PosDist = 0.0f;
  std::vector<Pool> pools;
  std::map<std::string, RingQueue<GameObject*>, std::less<>> _poolDictionary;

  ChunkPooler() { _spawnedChunks.reserve(4); }
  void OnStarted() override;
  void OnFrame() override;

  GameObject* SpawnFromPool(std::string_view tag);
};

}  // namespace sky
