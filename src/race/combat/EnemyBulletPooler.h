#pragma once

#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/DataError.h"
#include "platform/engine/Engine.h"

namespace sky {

// Taking a bullet from a pool whose every bullet is in flight.
class NoFreeBullets : public std::runtime_error {
 public:
  NoFreeBullets() : std::runtime_error("No free bullets") {}
};

// A fixed set of copies of one bullet template, made at construction and never grown or
// destroyed by the pool. An element is free exactly when its object is not active in the
// hierarchy; taking one activates it. T is the component the template's root carries.
template <class T>
class EnemyBulletPooler {
 public:
  // Copies are made at the root of the scene.
  EnemyBulletPooler(Engine& engine, Template templ, int count) : EnemyBulletPooler(engine, std::move(templ), count, nullptr) {}
  // Copies are made under `container`.
  EnemyBulletPooler(Engine& engine, Template templ, int count, Node* container)
      : engine_(&engine), template__(std::move(templ)), container_(container) {
    pool_.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    CreatePool(count);
  }

  // The bullet template ("template" is a C++ keyword).
  const Template& template_() const { return template__; }
  // Kept for the callers that set it; nothing reads it, so a pool never grows.
  bool _autoExp() const { return autoExp_; }
  void Set_autoExp(bool on) { autoExp_ = on; }
  Node* _container() const { return container_.get(); }
  // Every element made, in creation order.
  const std::vector<T*>& _pool() const { return pool_; }

  void CreatePool(int count) {
    for (int i = 0; i < count; ++i) CreateObject(false);
  }

  T* CreateObject(bool isActive) {
    GameObject* copy = engine_->Instantiate(template__, container_.get());
    T* element = copy ? copy->GetComponent<T>() : nullptr;
    if (!element) throw DataError("bullet template \"" + template__.name + "\" has no bullet component");
    copy->SetActive(isActive);
    pool_.push_back(element);
    return element;
  }

  // The first element whose object is not active in the hierarchy, activated; false (and
  // `element` null) when every element is in use.
  bool HasFreeElement(T*& element) {
    for (T* candidate : pool_) {
      GameObject& object = candidate->gameObject();
      if (object.activeInHierarchy()) continue;
      object.SetActive(true);
      element = candidate;
      return true;
    }
    element = nullptr;
    return false;
  }

  // As HasFreeElement; throws NoFreeBullets ("No free bullets") when none is free.
  T* GetFreeElement() {
    T* element = nullptr;
    if (!HasFreeElement(element)) throw NoFreeBullets();
    return element;
  }

 private:
  Engine* engine_;
  Template template__;
  NodeRef container_;
  bool autoExp_ = false;
  std::vector<T*> pool_;
};

}  // namespace sky
