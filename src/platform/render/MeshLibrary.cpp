/*
 * Hands out shared meshes by name, building the known shapes the first time they are asked for.
 * Get looks in the map, then falls back on Build and stores the result; Add puts in a mesh made
 * elsewhere. The map owns each mesh through a unique_ptr, so returned pointers survive later
 * insertions.
 */
#include "platform/render/MeshLibrary.h"

#include <set>

#include "platform/log/Log.h"
#include "platform/render/MeshBuilder.h"

namespace sky {

namespace {

// Builds a mesh for a known name; false for an unknown one.
bool Build(std::string_view name, Mesh& out) {
  if (name == "box") {
    out = MeshBuilder::Box();
  } else if (name == "sphere") {
    out = MeshBuilder::Sphere(16, 24);
  } else if (name == "cylinder") {
    out = MeshBuilder::Cylinder(24);
  } else if (name == "cone") {
    out = MeshBuilder::Cone(24);
  } else if (name == "torus" || name == "ring") {
    out = MeshBuilder::Torus(0.5f, 0.05f, 48, 8);
  } else if (name == "quad") {
    out = MeshBuilder::Quad();
  } else if (name == "plane") {
    out = MeshBuilder::Plane();
  } else if (name == "road") {
    out = MeshBuilder::Road();
  } else if (name == "car") {
    out = MeshBuilder::Car(0);
  } else if (name.size() == 5 && name.substr(0, 4) == "car_" && name[4] >= 'a' && name[4] <= 'd') {
    // The letter gives the variant: "car_c" is 2. "car" and "car_a" have the same shape but are
    // stored as separate meshes.
    out = MeshBuilder::Car(name[4] - 'a');
  } else {
    return false;
  }
  // Replaces the builder's own name, so that a mesh requested as "ring" is not called "torus" and
  // its name matches its map key.
  out.name.assign(name);
  return true;
}

}  // namespace

std::map<std::string, std::unique_ptr<Mesh>, std::less<>>& MeshLibrary::Meshes() {
  static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
  return meshes;
}

const Mesh* MeshLibrary::Get(std::string_view name) {
  auto& meshes = Meshes();
  auto it = meshes.find(name);
  if (it != meshes.end()) return it->second.get();
  auto mesh = std::make_unique<Mesh>();
  if (!Build(name, *mesh)) {
    static std::set<std::string, std::less<>> reported;
    // insert reports true only for a new name, so a repeated request logs once. The failure is not
    // stored in the map, and a later Add of that name still works.
    if (reported.insert(std::string(name)).second) {
      Log::Format("unknown mesh \"%.*s\"", static_cast<int>(name.size()), name.data());
    }
    return nullptr;
  }
  const Mesh* raw = mesh.get();
  meshes.emplace(std::string(name), std::move(mesh));
  return raw;
}

bool MeshLibrary::IsKnown(std::string_view name) {
  if (Meshes().count(name)) return true;
  // A known shape not yet in the map is built in full and thrown away, so this check is costly but
  // neither fills the map nor logs.
  Mesh scratch;
  return Build(name, scratch);
}

const Mesh* MeshLibrary::Add(Mesh mesh) {
  auto& meshes = Meshes();
  // Built-in names are not reserved: a mesh added as "box" before the first Get of "box" is the
  // one Get returns.
  auto it = meshes.find(mesh.name);
  if (it != meshes.end()) {
    // Renderers hold the first mesh of a name; it stays.
    Log::Format("mesh \"%s\" already exists; kept the first", mesh.name.c_str());
    return it->second.get();
  }
  // The name is copied first because the mesh, including its name, is moved from on the next line.
  std::string name = mesh.name;
  auto owned = std::make_unique<Mesh>(std::move(mesh));
  const Mesh* raw = owned.get();
  meshes.emplace(std::move(name), std::move(owned));
  return raw;
}

}  // namespace sky
