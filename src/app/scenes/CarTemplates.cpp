/*
 * Builds the player's car objects from a table of looks, in two depths: a bare model with a root
 * and a coloured body mesh, and a race car that adds physics, a camera pivot, muzzles and motion
 * to that same model. The model name picks the look and also names the root object and the
 * template. Registration walks the car catalogue in GameData and stores both templates per car, so
 * GameData must be loadable by then. Nothing is created in the scene until a template's function
 * is run with an engine.
 */
#include "app/scenes/CarTemplates.h"

#include <array>

#include "app/scenes/RaceSceneBuilders.h"
#include "app/scenes/RaceTuning.h"
#include "core/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "race/player/Car.h"
#include "race/player/FlightCorridor.h"

namespace sky {
namespace {

// Authored look of each car model: body mesh, proportions, body and glow colours, and where its
// guns sit. A model without an entry gets the first look.
struct CarLook {
  const char* model;
  const char* mesh;
  Vec3 scale;
  Color body;
  Color glow;
  // In the car root's space, not the body mesh's: the scale goes on the "Body" child, so changing
  // it does not move the muzzles and they have to be adjusted by hand.
  std::array<Vec3, 2> muzzles;
};

constexpr CarLook kLooks[] = {
    {"Viper", "car_a", {1.0f, 1.0f, 1.0f}, {0.08f, 0.08f, 0.12f, 1}, {0.0f, 0.9f, 1.0f, 1}, {{{-0.7f, 0.1f, 2.1f}, {0.7f, 0.1f, 2.1f}}}},
    {"Raptor", "car_b", {1.1f, 0.9f, 1.1f}, {0.10f, 0.05f, 0.10f, 1}, {1.0f, 0.2f, 0.8f, 1}, {{{-0.8f, 0.0f, 2.3f}, {0.8f, 0.0f, 2.3f}}}},
    {"Nova", "car_c", {1.0f, 1.1f, 1.2f}, {0.06f, 0.10f, 0.08f, 1}, {0.3f, 1.0f, 0.4f, 1}, {{{-0.6f, 0.3f, 2.5f}, {0.6f, 0.3f, 2.5f}}}},
    {"Titan", "car_d", {1.3f, 1.1f, 1.2f}, {0.12f, 0.08f, 0.04f, 1}, {1.0f, 0.6f, 0.1f, 1}, {{{-1.0f, 0.2f, 2.4f}, {1.0f, 0.2f, 2.4f}}}},
    {"Specter", "car_b", {0.9f, 0.8f, 1.3f}, {0.05f, 0.05f, 0.15f, 1}, {0.6f, 0.4f, 1.0f, 1}, {{{-0.5f, 0.0f, 2.7f}, {0.5f, 0.0f, 2.7f}}}},
};

// Compares names exactly, case included. The reference points into the static table, so it stays
// valid for as long as the program runs.
const CarLook& LookOf(const std::string& model) {
  for (const CarLook& look : kLooks) {
    if (model == look.model) return look;
  }
  return kLooks[0];
}

// The material is keyed by the look's name, not the requested one: an unlisted model falls back to
// the first look and so shares "car_body_Viper". Cars of one look share one material, so a change
// to it shows on them all.
Material& DefaultBodyMaterial(const CarLook& look) {
  std::string name = std::string("car_body_") + look.model;
  if (Material* m = MaterialLibrary::Find(name)) return *m;
  Material m(name);
  m.color = look.body;
  m.emissionColor = look.glow;
  return MaterialLibrary::Define(m);
}

// The look of the car: its root and body mesh. The garage and the shop show this; the race
// builds its car on it.
GameObject* BuildCarModel(Engine& e, const std::string& model) {
  const CarLook& look = LookOf(model);
  GameObject* car = e.CreateObject(model);
  GameObject* mesh = e.CreateObject("Body", &car->transform());
  // Scaling the child rather than the root keeps the pivot and the muzzles, which hang on the
  // root, unscaled.
  mesh->transform().SetLocalScale(look.scale);
  auto* renderer = mesh->AddComponent<MeshRenderer>(look.mesh);
  renderer->SetSharedMaterial(&DefaultBodyMaterial(look));
  return car;
}

GameObject* BuildCar(Engine& e, const std::string& model) {
  using namespace race_tuning;
  const CarLook& look = LookOf(model);
  GameObject* car = BuildCarModel(e, model);
  car->SetTag("Player");
  auto* body = car->AddComponent<RigidBody>(1.0f, false, false);
  // The root itself is unscaled, so the box has to be multiplied by the look's scale to follow the
  // mesh: for Titan it grows to 1.3 times the width, 1.1 times the height and 1.2 times the
  // length.
  car->AddComponent<BoxCollider>(Vec3::Scale(kPlayerBodySize, look.scale), true);

  GameObject* pivot = e.CreateObject("CameraPivot", &car->transform());
  pivot->transform().SetLocalPosition(kCameraPivotLocal);
  for (size_t i = 0; i < look.muzzles.size(); ++i) {
    GameObject* muzzle = e.CreateObject("Muzzle" + std::to_string(i), &car->transform());
    muzzle->transform().SetLocalPosition(look.muzzles[i]);
  }

  auto* motion = car->AddComponent<Car>();
  motion->_rb = body;
  motion->pivot = pivot;
  auto* corridor = car->AddComponent<FlightCorridor>();  // after Car: it bounds what Car sets
  corridor->_rb = body;
  corridor->_min = kCorridorMin;
  corridor->_max = kCorridorMax;
  // Called last, when the body, the muzzles and the motion components are already on the car.
  DecoratePlayerCarCombat(e, *car);
  DecoratePlayerCarSurvival(e, *car);
  return car;
}

}  // namespace

// The name is captured by value, because the function runs long after the caller's string may be
// gone.
Template MakeCarTemplate(const std::string& model) {
  return Template{"Cars/" + model, [model](Engine& e) { return BuildCar(e, model); }};
}

Template MakeCarModelTemplate(const std::string& model) {
  return Template{"Models/" + model, [model](Engine& e) { return BuildCarModel(e, model); }};
}

void RegisterCarTemplates(Engine& engine) {
  for (const CarBaseInfo& car : GameData::Instance().carBase._bdCar) {
    engine.RegisterResource("Cars/" + car._carBase, MakeCarTemplate(car._carBase));
    engine.RegisterResource("Models/" + car._carBase, MakeCarModelTemplate(car._carBase));
  }
}

}  // namespace sky
