#include "race/world/MapCreator.h"

namespace sky {

void MapCreator::CreateEmpty() {
  GameObject* empty = engine().CreateObject("GameObject");
  // Copying an empty object gives another empty object; the copy is the one kept.
  Template copyOfEmpty{"GameObject", [name = empty->name()](Engine& e) { return e.CreateObject(name); }};
  GameObject* copy = engine().Instantiate(copyOfEmpty, Vec3{}, Quat::Identity());
  copy->SetName("newRoad");
  _parent = copy;
}

}  // namespace sky
