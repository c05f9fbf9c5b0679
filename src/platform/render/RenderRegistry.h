#pragma once

#include <cstddef>
#include <vector>

namespace sky {

class Camera;
class MeshRenderer;
class LineRenderer;
class ParticleEffect;

// The enabled render components on active objects, in the order they were enabled.
// Components add themselves when enabled and leave when disabled or destroyed, so a
// renderer walks these lists instead of searching the scene each frame.
class RenderRegistry {
 public:
  static std::vector<Camera*>& cameras();
  static std::vector<MeshRenderer*>& meshRenderers();
  static std::vector<LineRenderer*>& lineRenderers();
  static std::vector<ParticleEffect*>& particleEffects();

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    for (T* t : list) {
      if (t == item) return;
    }
    if (list.capacity() == list.size()) list.reserve(list.size() * 2 + 64);
    list.push_back(item);
  }
  // Room for `count` entries (the renderers that exist), so that enabling one of them later,
  // e.g. a pooled object released mid-race, allocates nothing.
  template <class T>
  static void MakeRoom(std::vector<T*>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(count * 2 + 64);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
};

}  // namespace sky
