#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Node.h"

namespace sky {

class Component;
class Engine;

// An object in a scene: name, tag, own active flag, a node and components.
// Objects are made and owned by the Engine (Engine::CreateObject, templates).
class GameObject {
 public:
  GameObject(Engine* engine, ObjectHandle handle, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Node& transform() { return node_; }
  const Node& transform() const { return node_; }
  ObjectHandle handle() const { return handle_; }
  Engine& engine() const { return *engine_; }
  // Set once Engine::Destroy was called for it (the object lives until the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Called by Node when the parent changes: the active-in-hierarchy flag may change.
  void OnParentChanged();

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();

  Engine* engine_;
  ObjectHandle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool keepAcrossLoads_ = false;
  bool pendingBuild_ = false;  // made inside a build whose hooks have not run yet
  bool dead_ = false;          // being freed by Engine::DestroyNow
  Node node_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Node* child : node_.children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (Node* child : node_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Node* n = &node_; n; n = n->parent()) {
    if (T* t = n->gameObject().GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace sky
