/*
 * Each frame compares the player's z with the end of the last piece and adds at most one random
 * piece there. `_spawnedChunks` runs from oldest to newest: the back is where the next piece
 * attaches, and the front is the next to be destroyed.
 */
#include "race/world/ChunkSpawner.h"

#include "platform/log/Log.h"
#include "race/world/Chunk.h"

namespace sky {

void ChunkSpawner::OnStarted() {
  _spawnedChunks.clear();
  _spawnedChunks.push_back(_first);
}

void ChunkSpawner::OnFrame() {
  Node* player = _player.get();
  if (!player || _spawnedChunks.empty()) return;
  if (player->position().z > _spawnedChunks.back()->_end->position().z - _PosDist) SpawnChunk();
}

void ChunkSpawner::SpawnChunk() {
  if (_chunks.empty()) {
    Log::Line("ChunkSpawner: no chunk templates");
    return;
  }
  const Template& templ = _chunks[static_cast<size_t>(engine().random().Range(0, static_cast<int>(_chunks.size())))];
  GameObject* copy = engine().Instantiate(templ);
  Chunk* chunk = copy ? copy->GetComponent<Chunk>() : nullptr;
  if (!chunk) {
    Log::Format("ChunkSpawner: template \"%s\" has no Chunk", templ.name.c_str());
    return;
  }
  Chunk* last = _spawnedChunks.back();
  // The joint is `_begin`, not the root, so its local offset is taken off: an end at z 50 and a
  // begin at -10 put the root at 60.
  copy->transform().SetPosition(last->_end->position() - chunk->_begin->localPosition());
  _spawnedChunks.push_back(chunk);
  // The third piece pushes out the oldest, which the first time is `_first` itself.
  if (_spawnedChunks.size() > 2) {
    engine().Destroy(&_spawnedChunks.front()->gameObject());
    _spawnedChunks.erase(_spawnedChunks.begin());
  }
}

}  // namespace sky
