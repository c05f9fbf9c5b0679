#include <array>
#include <cmath>

#include "app/DumpWriter.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "race/world/AutoRotate.h"
#include "race/world/DynamicSkybox.h"
#include "race/world/EmissionTextures.h"
#include "race/world/LineRenderControl.h"
#include "race/world/NeonSibgnsTile.h"
#include "race/world/OnStarting.h"
#include "race/world/RandAnimations.h"
#include "race/world/RandomRotation.h"
#include "race/world/SphereTrigger.h"
#include "race/world/TestListener.h"

namespace sky {
namespace {

// ---------------------------------------------------------------------------------------
// Authored scene data of the race's neon scenery. These are the scene's own choices (what a
// level designer would set in the editor), kept in one place. Chunk-local coordinates: x
// across the road (the deck is x -14..14; the car flies in x -11..11, y 1..10), y up, z along
// the piece 0..80. Everything stands well outside the road and high over it: the boss may fly
// at one edge of the corridor a few units ahead of a car at the other, and nothing may stand
// in the sight from the camera to either (tests/scenarios/race_view.sh measures it).

// Sky and fog.
struct SkyLook {
  const char* name;
  Color zenith;
  Color horizon;
  float stars;  // "_StarDensity"
};
constexpr SkyLook kSkies[] = {
    {"Sky_NeonDusk", {0.02f, 0.0f, 0.08f}, {0.55f, 0.05f, 0.45f}, 0.6f},
    {"Sky_CyberNight", {0.0f, 0.02f, 0.06f}, {0.0f, 0.35f, 0.5f}, 0.8f},
    {"Sky_VioletHaze", {0.03f, 0.0f, 0.1f}, {0.35f, 0.1f, 0.6f}, 0.4f},
};
constexpr Color kFogColors[] = {
    {0.45f, 0.05f, 0.4f},  // magenta
    {0.0f, 0.35f, 0.45f},  // cyan
    {0.3f, 0.08f, 0.55f},  // violet
    {0.0f, 0.4f, 0.32f},   // teal
};
constexpr float kFogStart = 40.0f;
constexpr float kFogEnd = 320.0f;

// Neon signs: both sides of the road, turned toward the oncoming car.
constexpr float kSignX = 24.0f;
constexpr float kSignY = 6.0f;
constexpr float kSignZ[] = {12.0f, 36.0f, 60.0f};
constexpr float kSignYaw = 60.0f;                // degrees; the face turns inward and back
constexpr Vec3 kSignScale{7.0f, 2.5f, 1.0f};     // quad: 7 wide, 2.5 high
constexpr Vec2 kSignTextureScale{0.5f, 1.0f};    // shows one of the texture's two frames
constexpr const char* kSignMaterials[] = {"NeonSign_Cyan", "NeonSign_Pink"};
constexpr Color kSignTints[] = {{0.6f, 1.0f, 1.0f}, {1.0f, 0.6f, 0.9f}};

// Ring gates: two per piece, beside the flight corridor and above the signs, so that they
// never come between the camera and the car or the boss (tumbling rings in the corridor
// hid both). Variant v uses kRingGates[v % 5]; the side alternates so the road does not
// show them in one line. An enemy that strays into a gate's volume still freezes its rings.
constexpr Vec3 kRingGates[][2] = {
    {{-34.0f, 10.0f, 30.0f}, {34.0f, 11.0f, 66.0f}},
    {{34.0f, 10.0f, 18.0f}, {-34.0f, 12.0f, 52.0f}},
    {{-34.0f, 11.0f, 8.0f}, {34.0f, 10.0f, 42.0f}},
    {{34.0f, 12.0f, 30.0f}, {-34.0f, 10.0f, 66.0f}},
    {{-34.0f, 10.0f, 40.0f}, {34.0f, 11.0f, 4.0f}},
};
constexpr float kRingDiameters[] = {5.5f, 4.0f};  // outer and inner ring of a gate
constexpr float kGateTriggerRadius = 4.5f;
constexpr std::array<float, 4> kRingTimers{2.0f, 3.5f, 5.0f, 8.0f};  // seconds per speed choice

// Pylons with spinning prisms on top, and a beam between the two tops high over the road.
constexpr float kPylonX = 26.0f;
constexpr float kPylonHeight = 20.0f;
constexpr float kPylonZ[] = {24.0f, 56.0f};
constexpr Vec3 kPrismScale{1.8f, 1.8f, 1.8f};
constexpr float kPrismSpeeds[] = {40.0f, 65.0f};  // degrees per second
constexpr float kBeamWidth = 0.35f;

// Hovering drones with an idle animation, started at a random phase.
constexpr Vec3 kDronePositions[] = {{-31.0f, 8.0f, 46.0f}, {31.0f, 9.0f, 74.0f}};
constexpr float kDroneScale = 1.5f;
constexpr float kDroneCycle = 2.4f;  // seconds per hover cycle
// The objects above that draw something, by name (the driver's dump lists them).
constexpr const char* kPropNames[] = {"NeonSign", "Ring", "Pylon", "Prism", "PylonTop", "HoloDrone"};
// ---------------------------------------------------------------------------------------

void DefineSkies(std::vector<Material*>& out) {
  for (const SkyLook& s : kSkies) {
    Material m(s.name, ShaderKind::Skybox);
    m.color = s.zenith;
    m.emissionColor = s.horizon;
    m.SetMainTexture("sky_stars");
    m.SetFloat("_StarDensity", s.stars);
    out.push_back(&MaterialLibrary::Define(m));
  }
}

Material& SignMaterial(int which) {
  if (Material* m = MaterialLibrary::Find(kSignMaterials[which])) return *m;
  Material m(kSignMaterials[which], ShaderKind::Additive);
  m.SetMainTexture("neon_sign");
  m.SetMainTextureScale(kSignTextureScale);
  m.color = kSignTints[which];
  m.emissionColor = kSignTints[which];
  m.SetTexture(Material::kEmissionMap, "neon_sign");
  return MaterialLibrary::Define(m);
}

Material& NamedMaterial(const char* name, ShaderKind shader, Color color, const char* texture) {
  if (Material* m = MaterialLibrary::Find(name)) return *m;
  Material m(name, shader);
  m.color = color;
  m.emissionColor = color;
  if (texture) m.SetMainTexture(texture);
  return MaterialLibrary::Define(m);
}

Material& BeamMaterial() {
  if (Material* m = MaterialLibrary::Find("NeonBeam")) return *m;
  Material m("NeonBeam", ShaderKind::Additive);
  m.color = {0.4f, 1.0f, 1.0f};
  // The beam's texture is stretched over its length by LineRenderControl; the property is
  // made here so the race never adds it.
  m.SetTexture(LineRenderControl::kDistanceTexture, "beam");
  return MaterialLibrary::Define(m);
}

void AddSign(Engine& e, GameObject& root, float side, float z, int which) {
  GameObject* sign = e.CreateObject("NeonSign", &root.transform());
  sign->transform().SetLocalPosition({side * kSignX, kSignY, z});
  sign->transform().SetLocalEulerAngles({0.0f, side * kSignYaw, 0.0f});
  sign->transform().SetLocalScale(kSignScale);
  auto* renderer = sign->AddComponent<MeshRenderer>("quad", &SignMaterial(which));
  renderer->material();  // the sign's own copy, made now rather than when the piece first shows
  sign->AddComponent<NeonSibgnsTile>();
  sign->AddComponent<EmissionTextures>();
}

void AddSigns(Engine& e, GameObject& root, int variant) {
  for (int i = 0; i < static_cast<int>(std::size(kSignZ)); ++i) {
    AddSign(e, root, -1.0f, kSignZ[i], (i + variant) % 2);
    AddSign(e, root, 1.0f, kSignZ[i], (i + variant + 1) % 2);
  }
}

void AddRingGate(Engine& e, GameObject& root, const Vec3& at) {
  GameObject* gate = e.CreateObject("RingGate", &root.transform());
  gate->transform().SetLocalPosition(at);
  gate->AddComponent<SphereCollider>(kGateTriggerRadius, true);
  auto* trigger = gate->AddComponent<SphereTrigger>();
  Material& ringMaterial = NamedMaterial("NeonRing", ShaderKind::Additive, {1.0f, 0.3f, 0.9f}, "glow_edges");
  for (float diameter : kRingDiameters) {
    GameObject* ring = e.CreateObject("Ring", &gate->transform());
    ring->transform().SetLocalScale({diameter, diameter, diameter});
    ring->AddComponent<MeshRenderer>("torus", &ringMaterial);
    auto* rr = ring->AddComponent<RandomRotation>();
    rr->_timers.assign(kRingTimers.begin(), kRingTimers.end());
    trigger->_RR.push_back(rr);
    trigger->_circles.push_back(&ring->transform());
  }
}

void AddRingGates(Engine& e, GameObject& root, int variant) {
  for (const Vec3& at : kRingGates[variant % static_cast<int>(std::size(kRingGates))]) AddRingGate(e, root, at);
}

GameObject* AddPylon(Engine& e, GameObject& root, float side, float z, float prismSpeed) {
  GameObject* pylon = e.CreateObject("Pylon", &root.transform());
  pylon->transform().SetLocalPosition({side * kPylonX, kPylonHeight * 0.5f, z});
  pylon->transform().SetLocalScale({0.8f, kPylonHeight * 0.5f, 0.8f});  // cylinder: 2 high
  pylon->AddComponent<MeshRenderer>("cylinder", &NamedMaterial("PylonDark", ShaderKind::Standard,
                                                                {0.08f, 0.06f, 0.14f}, "circuit"));

  GameObject* top = e.CreateObject("PylonTop", &root.transform());
  top->transform().SetLocalPosition({side * kPylonX, kPylonHeight + kPrismScale.y, z});
  GameObject* prism = e.CreateObject("Prism", &top->transform());
  prism->transform().SetLocalScale(kPrismScale);
  prism->AddComponent<MeshRenderer>("box", &NamedMaterial("PrismGlow", ShaderKind::Additive,
                                                           {0.2f, 0.9f, 1.0f}, "glow_edges"));
  auto* spin = prism->AddComponent<AutoRotate>();
  spin->Speed = prismSpeed;
  spin->RotateOnZ = false;
  return top;
}

void AddBeam(GameObject& from, GameObject& to) {
  auto* line = from.AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositionCount(2);
  line->startWidth = kBeamWidth;
  line->endWidth = kBeamWidth;
  line->SetMaterial(&BeamMaterial());
  auto* control = from.AddComponent<LineRenderControl>();
  control->target = &to;
  control->mat = &BeamMaterial();
}

void AddPylons(Engine& e, GameObject& root, int variant) {
  for (int i = 0; i < static_cast<int>(std::size(kPylonZ)); ++i) {
    float speed = kPrismSpeeds[(i + variant) % 2];
    GameObject* left = AddPylon(e, root, -1.0f, kPylonZ[i], speed);
    GameObject* right = AddPylon(e, root, 1.0f, kPylonZ[i], -speed);
    AddBeam(*left, *right);
  }
}

void AddDrones(Engine& e, GameObject& root) {
  for (const Vec3& at : kDronePositions) {
    GameObject* drone = e.CreateObject("HoloDrone", &root.transform());
    drone->transform().SetLocalPosition(at);
    drone->transform().SetLocalScale({kDroneScale, kDroneScale, kDroneScale});
    drone->AddComponent<MeshRenderer>("sphere", &NamedMaterial("DroneGlow", ShaderKind::Additive,
                                                                {1.0f, 0.5f, 0.1f}, "hex"));
    auto* animator = drone->AddComponent<Animator>("Hover");
    animator->stateLength = kDroneCycle;
    drone->AddComponent<RandAnimations>();
  }
}

// ---------------------------------------------------------------------------------------
// The driver's dump: fog, sky, the signs' offsets and the rings' state.

nlohmann::json ColorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b}); }

// Every drawn scenery prop as its world box [min x, y, z, max x, y, z], and the camera that
// looks at them, so a test can tell whether any of them stands between the camera and the
// car or the boss.
bool IsSceneryProp(const std::string& name) {
  for (const char* prop : kPropNames) {
    if (name == prop) return true;
  }
  return false;
}

template <class R>
void AddProps(Engine& engine, nlohmann::json& props) {
  std::vector<R*> renderers;
  engine.FindObjectsOfType(renderers);
  for (R* r : renderers) {
    if (!r->enabled() || !IsSceneryProp(r->gameObject().name())) continue;
    Bounds b = r->bounds();
    Vec3 lo = b.center - b.extents;
    Vec3 hi = b.center + b.extents;
    props.push_back({r->gameObject().name(), lo.x, lo.y, lo.z, hi.x, hi.y, hi.z});
  }
}

void DumpProps(Engine& engine, nlohmann::json& s) {
  nlohmann::json props = nlohmann::json::array();
  AddProps<MeshRenderer>(engine, props);
  AddProps<LineRenderer>(engine, props);
  s["props"] = props;
  if (GameObject* camera = engine.FindWithTag("MainCamera")) {
    Vec3 p = camera->transform().position();
    s["camera"] = {p.x, p.y, p.z};
  }
}

void DumpScenery(Engine& engine, nlohmann::json& out) {
  if (engine.activeSceneIndex() != 2) return;
  nlohmann::json s;
  s["fogColor"] = ColorJson(RenderSettings::fogColor);
  s["skybox"] = RenderSettings::skybox ? nlohmann::json(RenderSettings::skybox->name()) : nlohmann::json();
  if (auto* sky = engine.FindObjectOfType<DynamicSkybox>()) {
    nlohmann::json colors = nlohmann::json::array();
    for (const Color& c : sky->_colors) colors.push_back(ColorJson(c));
    s["sky"] = {{"indexC", sky->indexC}, {"indexB", sky->indexB}, {"startTime", sky->startTime}, {"colors", colors}};
  }
  std::vector<NeonSibgnsTile*> signs;
  engine.FindObjectsOfType(signs);
  nlohmann::json signJson = nlohmann::json::array();
  for (NeonSibgnsTile* t : signs) {
    if (!t->_mat) continue;
    signJson.push_back({{"id", t->gameObject().handle().index}, {"x", t->_mat->mainTextureOffset().x}});
  }
  s["signs"] = signJson;
  std::vector<RandomRotation*> rings;
  engine.FindObjectsOfType(rings);
  nlohmann::json ringJson = nlohmann::json::array();
  for (RandomRotation* r : rings) {
    const Quat q = r->transform().rotation();
    ringJson.push_back({{"id", r->gameObject().handle().index},
                        {"tumbling", r->enabled()},
                        {"angle", Quat::Angle(q, Quat::Identity())}});
  }
  s["rings"] = ringJson;
  DumpProps(engine, s);
  out["scenery"] = s;
}

}  // namespace

// The scene-level scenery: fog settings, the sky that drifts, and a log-only probe.
void BuildRaceScenery(Engine& e, RaceSceneContext&) {
  RenderSettings::Reset();
  RenderSettings::fogStartDistance = kFogStart;
  RenderSettings::fogEndDistance = kFogEnd;

  GameObject* skyObject = e.CreateObject("DynamicSkybox");
  auto* sky = skyObject->AddComponent<DynamicSkybox>();
  DefineSkies(sky->_skybox);
  sky->_colors.assign(std::begin(kFogColors), std::end(kFogColors));

  GameObject* probe = e.CreateObject("SceneryProbe");
  probe->AddComponent<OnStarting>();
  probe->AddComponent<TestListener>()->_go = skyObject;

  DumpWriter::AddSection("scenery", DumpScenery);
}

// Per road piece: signs on both sides, ring gates beside the corridor, pylons with spinning
// prisms and a beam between them, and two hovering drones.
void DecorateChunkScenery(Engine& e, GameObject& chunkRoot, int variant) {
  AddSigns(e, chunkRoot, variant);
  AddRingGates(e, chunkRoot, variant);
  AddPylons(e, chunkRoot, variant);
  AddDrones(e, chunkRoot);
}

}  // namespace sky
