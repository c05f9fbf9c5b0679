#include "platform/physics/PhysicsBridge.h"

namespace sky {

PhysicsBridge::PhysicsBridge(Engine& engine) : engine_(engine) {}
PhysicsBridge::~PhysicsBridge() = default;

void PhysicsBridge::Step(float) {}
void PhysicsBridge::DispatchEvents() {}
void PhysicsBridge::OnObjectsDestroyed(const std::vector<GameObject*>&) {}

}  // namespace sky
