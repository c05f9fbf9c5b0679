/*
 * Converts between local and world space along the parent chain and keeps the tree links. Local
 * values are the stored truth: world getters derive from the parent on demand and mark the result
 * current in kept_, while world setters convert to local values and call Changed to drop what was
 * kept. A root keeps nothing, since its local values are its world values.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/GameObject.h"

namespace sky {

Vec3 Node::position() const {
  if (!parent_) return localPosition_;
  if ((kept_ & kPositionKept) == 0) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    kept_ |= kPositionKept;
  }
  return worldPosition_;
}

Quat Node::rotation() const {
  if (!parent_) return localRotation_;
  if ((kept_ & kRotationKept) == 0) {
    worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
    kept_ |= kRotationKept;
  }
  return worldRotation_;
}

Vec3 Node::lossyScale() const {
  if (!parent_) return localScale_;
  if ((kept_ & kScaleKept) == 0) {
    worldScale_ = Vec3::Scale(parent_->lossyScale(), localScale_);
    kept_ |= kScaleKept;
  }
  return worldScale_;
}

void Node::Changed() {
  // Every kept value below depends on this node's values, so the whole subtree forgets.
  kept_ = 0;
  for (Node* child : children_) child->Changed();
}

Vec3 Node::TransformPoint(const Vec3& local) const {
  // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse. With scale 2, no
  // rotation and position (10, 0, 0), the point (1, 0, 0) becomes (12, 0, 0).
  Vec3 scaled = Vec3::Scale(local, localScale_);
  Vec3 inParent = localPosition_ + localRotation_ * scaled;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 unrotated = Quat::Inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero cannot be inverted, so it yields 0 instead of infinity or NaN.
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Node::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Node::SetRotation(const Quat& q) {
  localRotation_ = parent_ ? (Quat::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
  Changed();
}

void Node::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Node::LookAt(const Vec3& worldTarget, const Vec3& up) {
  Vec3 dir = worldTarget - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
  // it is.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

void Node::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Changed();
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  assert(parent != this && "a node cannot be its own parent");
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before detaching, while they still follow from the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even after DetachFromParent, which returns early for a former root whose descendants
  // may hold values computed without the new parent.
  Changed();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3; under a zero parent scale the world
    // value is taken over unchanged.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    Changed();
  }
  owner_->OnParentChanged();
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, so the size is the last valid slot: among 3 siblings, index 3 becomes
  // 2 and the node ends up last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    // The first child with a matching name wins and there is no backtracking: "a/b" fails if the
    // first "a" has no "b", even when a second one does. An empty path returns this node.
    for (Node* c : current->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(current);
}

// The walk starts at the node itself, so a node counts as its own child; SetParent's cycle check
// thus also refuses the node itself. A null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

}  // namespace sky
