/*
 * Builds a queue of inactive instances per tag at start, then moves one piece to the road's end
 * whenever the player comes within `_PosDist` of it. `_spawnedChunks` holds just the latest piece,
 * whose `_end` is where the next one attaches. `_first` must be set, as its end is read without a
 * check.
 */
#include "race/world/ChunkPooler.h"

#include "platform/log/Log.h"
#include "race/world/Chunk.h"

namespace sky {

void ChunkPooler::OnStarted() {
  _spawnedChunks.clear();
  _spawnedChunks.push_back(_first);
  for (const Pool& pool : pools) {
    RingQueue<GameObject*> queue;
    queue.Reserve(pool._chunk.size());
    for (const Template& templ : pool._chunk) {
      GameObject* instance = engine().Instantiate(templ);
      if (!instance) continue;
      instance->SetActive(false);
      queue.Enqueue(instance);
    }
    // Tags must be unique: a repeated one replaces the queue built before it.
    _poolDictionary[pool.tag] = std::move(queue);
  }
}

void ChunkPooler::OnFrame() {
  Node* player = _player.get();
  if (!player || _spawnedChunks.empty()) return;
  // With the end at z 100 and `_PosDist` 30, a piece is placed once the player is past z 70.
  if (player->position().z > _spawnedChunks.back()->_end->position().z - _PosDist) SpawnFromPool("chunk");
}

GameObject* ChunkPooler::SpawnFromPool(std::string_view tag) {
  auto it = _poolDictionary.find(tag);
  if (it == _poolDictionary.end() || it->second.empty()) return nullptr;
  RingQueue<GameObject*>& queue = it->second;
  GameObject* instance = queue.Dequeue();
  instance->SetActive(true);
  Chunk* chunk = instance->GetComponent<Chunk>();
  Chunk* last = _spawnedChunks.back();
  if (chunk) {
    // For an unrotated piece, an end at z 100 and a `_begin` at local z -5 put the root at 105, so
    // the joints meet at 100.
    instance->transform().SetLocalPosition(last->_end->position() - chunk->_begin->localPosition());
    instance->transform().SetRotation(transform().rotation());
    _spawnedChunks.push_back(chunk);
    if (_spawnedChunks.size() > 1) _spawnedChunks.erase(_spawnedChunks.begin());
  } else {
    Log::Format("ChunkPooler: pooled object \"%s\" has no Chunk", instance->name().c_str());
  }
  // Returned even without a Chunk, so the queue keeps its length.
  queue.Enqueue(instance);
  return instance;
}

}  // namespace sky
