/*
 * Reports attached components, active flag changes and parent changes to the engine, and works out
 * the hierarchy flag from the parent's.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace sky {

GameObject::GameObject(Engine* engine, ObjectHandle handle, std::string name)
    : engine_(engine), handle_(handle), name_(std::move(name)), node_(this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner is set before the engine is told, so the component can already reach its object.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  engine_->OnComponentAttached(this, raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->OnActiveChanged(this);
}

void GameObject::OnParentChanged() { engine_->OnActiveChanged(this); }

void GameObject::RefreshActiveInHierarchy() {
  const Node* parent = node_.parent();
  // Reads the parent's stored flag instead of walking up, so a parent must be refreshed before its
  // children.
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
}

}  // namespace sky
