/*
 * Creates the 3D garage and the reusable pieces of its pages: templates for list entries,
 * placement, the dark panel and a pop-up's cancel button. BuildGarageWorld sets the render
 * settings, then builds the camera rig, the scenery and the turntable, and returns plain pointers
 * to the nodes that others fill or turn. The templates create nothing until they are called; their
 * objects have no parent, and Place positions them from the top left corner.
 */
#include "app/GraphicSettings.h"
#include "app/scenes/MenuGarageBuilders.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace sky::garage_scene {

namespace {

// The name is the key: a second request returns the existing entry and ignores the other
// arguments. The local material is handed to Define, whose stored entry is what the caller gets.
Material& NeonMaterial(const char* name, Color body, Color glow, const char* emission) {
  if (Material* m = MaterialLibrary::Find(name)) return *m;
  Material m(name);
  m.color = body;
  m.emissionColor = glow;
  if (emission) m.SetTexture("_EmissionMap", emission);
  return MaterialLibrary::Define(m);
}

}  // namespace

GarageWorld BuildGarageWorld(Engine& e) {
  // Comes first so that it cannot overwrite the fog and ambient light chosen next.
  RenderSettings::Reset();
  RenderSettings::fog = false;
  RenderSettings::ambientLight = {0.45f, 0.42f, 0.55f, 1.0f};
  GarageWorld w;
  GameObject* pivot = e.CreateObject("GaragePivot");
  w.pivot = &pivot->transform();
  // The arm sits between pivot and camera, and the camera's offset of -6.8 is its distance behind
  // the pivot. Turning the pivot swings the camera round the podium at that distance.
  GameObject* arm = e.CreateObject("CameraArm", w.pivot);
  GameObject* camera = e.CreateObject("GarageCamera", &arm->transform());
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({0.0f, 2.2f, -6.8f});
  camera->transform().LookAt({0.0f, 0.5f, 0.0f});
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = 40.0f;
  view->clearFlags = CameraClear::SolidColor;
  view->backgroundColor = {0.02f, 0.01f, 0.06f, 1.0f};
  camera->AddComponent<GraphicSettings>()->_cam = view;
  w.camera = &camera->transform();

  GameObject* podium = e.CreateObject("Podium");
  podium->transform().SetLocalPosition({0.0f, -0.55f, 0.0f});
  podium->transform().SetLocalScale({6.0f, 0.3f, 6.0f});
  podium->AddComponent<MeshRenderer>("cylinder")->SetSharedMaterial(
      &NeonMaterial("garage_podium", {0.05f, 0.04f, 0.10f, 1}, kNeonCyan, "glow_edges"));
  GameObject* floor = e.CreateObject("GarageFloor");
  floor->transform().SetLocalPosition({0.0f, -0.75f, 0.0f});
  floor->transform().SetLocalScale({40.0f, 1.0f, 40.0f});
  floor->AddComponent<MeshRenderer>("plane")->SetSharedMaterial(
      &NeonMaterial("garage_floor", {0.02f, 0.01f, 0.05f, 1}, {0.5f, 0.1f, 0.6f, 1}, "grid"));

  GameObject* turntable = e.CreateObject("Turntable");
  turntable->AddComponent<RotatePodium>()->_speed = 0.3f;
  w.carPlaces = e.CreateObject("CarPlaces", &turntable->transform());
  w.shopCars = e.CreateObject("ShopCars", &turntable->transform());
  // Both holders start hidden, so no car shows until one of them is switched on.
  w.carPlaces->SetActive(false);
  w.shopCars->SetActive(false);
  return w;
}

Template CardTemplate() {
  return {"ShopCard", [](Engine& e) {
            Button* b = UiBuilder::MakeButton(e, "ShopCard", nullptr, TopLeft({0, 0}, {400, 90}), "ui/tab", " ");
            return &b->gameObject();
          }};
}

Template ItemTemplate() {
  return {"Item", [](Engine& e) {
            Button* b = UiBuilder::MakeButton(e, "Item", nullptr, TopLeft({0, 0}, {140, 140}), "ui/button");
            // The picture lies over the button and must let clicks through to it.
            UiBuilder::MakeImage(e, "Picture", &b->transform(), UiLayout::Fill(14))->raycastTarget = false;
            return &b->gameObject();
          }};
}

Template RowTemplate() {
  return {"UpgradeRow", [](Engine& e) {
            Button* b = UiBuilder::MakeButton(e, "UpgradeRow", nullptr, TopLeft({0, 0}, {480, 80}), "ui/tab", " ");
            Node* p = &b->transform();
            // The button's own caption is the first of the three labels.
            const float xs[] = {20, 170, 310};
            for (int i = 0; i < 3; ++i) {
              // Takes over the caption that MakeButton created for the first column and adds new
              // labels for the other two, so a row has exactly three labels in column order.
              Label* l = i == 0 ? b->GetComponentInChildren<Label>()
                                : UiBuilder::MakeLabel(e, "Value", p, TopLeft({xs[i], 0}, {150, 80}), {}, 30);
              if (UiRect* rect = l->GetComponent<UiRect>()) TopLeft({xs[i], 0}, {150, 80}).ApplyTo(*rect);
              l->fontSize = 30;
              l->alignment = TextAlignment::MiddleLeft;
              l->raycastTarget = false;
            }
            return &b->gameObject();
          }};
}

void Place(GameObject& item, Vec2 position) {
  // Feeding sizeDelta back keeps the item's size, so cards, items and rows can share this helper.
  if (UiRect* rect = item.GetComponent<UiRect>()) TopLeft(position, rect->sizeDelta).ApplyTo(*rect);
}

void AddCancel(Engine& e, GameObject* popup, const char* name) {
  if (!popup) return;
  Node* p = &popup->transform();
  if (Button* confirm = popup->GetComponentInChildren<Button>(true)) {
    // Makes room for the cancel button, which mirrors it at 0.7 of the width on the same height.
    UiLayout::At({0.3f, 0.18f}, {0, 0}, {320, 90}).ApplyTo(*confirm->GetComponent<UiRect>());
  }
  Button* cancel = TextButton(e, name, p, UiLayout::At({0.7f, 0.18f}, {0, 0}, {320, 90}), kCancelText);
  // The click handler outlives this call, so it holds a reference it can test instead of the bare
  // popup pointer.
  ObjectRef window = popup;
  cancel->onClick.AddListener([window] {
    if (GameObject* w = window.get()) w->SetActive(false);
  });
}

Image* Panel(Engine& e, const char* name, Node* parent, const UiLayout& layout) {
  return UiBuilder::MakeImage(e, name, parent, layout, "ui/panel", kPanelColor);
}


}  // namespace sky::garage_scene
