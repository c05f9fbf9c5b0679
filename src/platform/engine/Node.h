#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

class GameObject;

// The transform of an object: local position, rotation and scale relative to the parent,
// world values through the parents, and the ordered children. The world position, rotation and
// scale are kept once computed, until the node or one of its ancestors changes (a change marks
// the node's whole subtree), so asking for them again costs nothing.
class Node {
 public:
  explicit Node(GameObject* owner) : owner_(owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = q.Normalized();
    Changed();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Changed();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return Quat::Inverse(rotation()) * world; }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());

  // Hierarchy.
  Node* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when worldPositionStays.
  void SetParent(Node* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Node*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Direct child by object name, or a path "a/b/c" of names.
  Node* Find(std::string_view path) const;
  bool IsChildOf(const Node* ancestor) const;
  Node* root();

 private:
  friend class Engine;
  void DetachFromParent();
  // Forgets the kept world values of this node and of everything below it.
  void Changed();

  static constexpr uint8_t kPositionKept = 1;
  static constexpr uint8_t kRotationKept = 2;
  static constexpr uint8_t kScaleKept = 4;

  GameObject* owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable uint8_t kept_ = 0;  // which world values are current
};

}  // namespace sky
