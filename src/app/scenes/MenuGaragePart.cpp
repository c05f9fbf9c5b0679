/*
 * Builds the garage and shop part of the menu: a 3D podium with a turning camera, two pages of
 * controls, and the tabs, home button and keys that move between them. BuildMenuGarage fetches the
 * game data, creates the world, then each page with its controllers, and links them through plain
 * pointers. The two pages share the car holders, the player data, the text lookups and the pop-ups
 * of UIReferences. Small components hide the backdrop, show the empty-garage hint, name the car
 * and read the keys. The other panels and the pop-ups must exist beforehand, since they are looked
 * up or linked here.
 */
#include <vector>

#include "app/BackKeyGate.h"
#include "app/GraphicSettings.h"
#include "app/IMGLangiage.h"
#include "app/MoneyLabels.h"
#include "app/StartingMainGlobal.h"
#include "app/Translator.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuGarage.h"
#include "core/DataError.h"
#include "core/GameData.h"
#include "core/GlobalSettings.h"
#include "menu/garage/CarDecalManager.h"
#include "menu/garage/CarSkinManager.h"
#include "menu/garage/EnableNotifier.h"
#include "menu/garage/GaragePanels.h"
#include "menu/garage/MyCars.h"
#include "menu/garage/ShopActive.h"
#include "menu/garage/SkinChanger.h"
#include "menu/garage/SwipingControl.h"
#include "menu/garage/TuningManager.h"
#include "menu/garage/UserItems.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// Interface texts of the garage and the shop (languages.json).
constexpr size_t kSkinsText = 26;
constexpr size_t kDecalsText = 27;
constexpr size_t kBackText = 28;
constexpr size_t kCancelText = 29;
constexpr size_t kUpgradesText = 30;
constexpr size_t kDamageHeader = 31;
constexpr size_t kReloadHeader = 32;
constexpr size_t kPriceHeader = 33;
constexpr size_t kEmptyGarageText = 34;
constexpr size_t kShopHintText = 35;

const Color kPanelColor{0.03f, 0.02f, 0.10f, 0.85f};
const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};
// Zero alpha: the touch area takes up room on the page without being seen.
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Both anchors and the pivot sit on the parent's top left corner, with y pointing up. Offsets into
// the parent are therefore {positive, negative}: {20, -90} starts 20 units right of the corner and
// 90 below it.
UiLayout TopLeft(Vec2 position, Vec2 size) { return {{0, 1}, {0, 1}, position, size, {0, 1}}; }
// Measured from the top right corner, so both offsets are negative: x = -40 leaves a margin of 40
// on the right.
UiLayout TopRight(Vec2 position, Vec2 size) { return {{1, 1}, {1, 1}, position, size, {1, 1}}; }
// Measured from the bottom left corner, so both offsets are positive.
UiLayout Bottom(Vec2 position, Vec2 size) { return {{0, 0}, {0, 0}, position, size, {0, 0}}; }

// Absorbs a DataError from the lookup and gives an empty text, so one missing entry leaves a blank
// label and the rest of the menu is still built. Other exceptions pass through.
std::string TextOf(size_t index) {
  try {
    return Translator::Text(index);
  } catch (const DataError&) {
    return {};
  }
}

// Bundles the lookups that the garage, tuning and shop controllers each get as their own set. The
// global object is captured as a plain pointer, so it has to outlive them.
GarageTexts Texts(StartingMainGlobal* global) {
  GarageTexts t;
  t.text = TextOf;
  t.format = [](size_t index, std::string_view arg) {
    try {
      return Translator::Format(Translator::Text(index), arg);
    } catch (const DataError&) {
      // A name or number still appears when the sentence around it cannot be loaded.
      return std::string(arg);
    }
  };
  t.picture = [global](size_t position) {
    // The language is read on each call, so a later switch takes effect at the next lookup. Any
    // value other than "EN" selects the _RU list.
    const std::vector<std::string>& set = GlobalSettings::_language == "EN" ? global->_lngIMG._EN : global->_lngIMG._RU;
    return position < set.size() ? set[position] : std::string();
  };
  return t;
}

// A label whose text is an interface text, put in when the menu starts (the texts are
// loaded by then).
class TextCaption : public Component {
 public:
  size_t index = 0;
  std::string prefix;
  void OnStarted() override { Apply(); }
  // Enabling writes the text again, so a caption that was hidden during a language change catches
  // up when it is next shown.
  void OnEnabled() override { Apply(); }
  void Apply() {
    // While no texts are loaded the label keeps its content, and a later enable tries again.
    if (Label* l = GetComponent<Label>(); l && !Translator::_translates.empty()) l->SetText(prefix + TextOf(index));
  }
};

// The label is created empty and its TextCaption fills it in, so `text` is an index into the
// interface texts. It can be passed to BuildMenuGarage's layouts without the texts being loaded
// yet.
Label* Caption(Engine& e, const char* name, Node* parent, const UiLayout& layout, size_t text, int size = 34) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, layout, {}, size);
  label->gameObject().AddComponent<TextCaption>()->index = text;
  return label;
}

Button* TextButton(Engine& e, const char* name, Node* parent, const UiLayout& layout, size_t text) {
  Button* b = UiBuilder::MakeButton(e, name, parent, layout, "ui/button", " ");
  // The single space is a placeholder until TextCaption writes the real wording. The argument true
  // extends the search to inactive children.
  if (Label* l = b->GetComponentInChildren<Label>(true)) l->gameObject().AddComponent<TextCaption>()->index = text;
  return b;
}

// Searches all descendants depth first, leaving out the node itself. A child's whole subtree is
// searched before its next sibling, and the first match wins, so duplicate names hide later ones.
// A null parent or an unknown name gives null, which callers have to expect.
GameObject* ChildNamed(Node* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (Node* child : parent->children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* deeper = ChildNamed(child, name)) return deeper;
  }
  return nullptr;
}

// The menu backdrop hides the 3D garage; it is put away while a page that shows cars is up.
class BackdropSwitch : public Component {
 public:
  // Shared by the garage's and the shop's switch. If the next page is enabled before the old one
  // is disabled, the count runs 1, 2, 1 and the backdrop stays hidden; it returns when the count
  // drops to 0.
  static inline int pagesShown = 0;
  ObjectRef backdrop;
  void OnEnabled() override {
    ++pagesShown;
    if (GameObject* b = backdrop.get()) b->SetActive(false);
  }
  void OnDisabled() override {
    if (--pagesShown <= 0) {
      // Stops a surplus disable from leaving a negative count, which would bring the backdrop back
      // while a page is still up.
      pagesShown = 0;
      if (GameObject* b = backdrop.get()) b->SetActive(true);
    }
  }
};

// The empty-garage hint: shown while no car is owned.
class EmptyGarageHint : public Component {
 public:
  ObjectRef hint;
  void OnFrame() override {
    UserItems* items = UserItems::_instance.get();
    // Without a UserItems instance no car counts as owned, so the hint shows.
    bool show = !(items && items->HasOwnedCar());
    if (GameObject* h = hint.get(); h && h->activeSelf() != show) h->SetActive(show);
  }
};

// An Identificator on a control.
class IdentificatorHolder : public Component {
 public:
  // Held by value: references to it, such as the one shared by the garage and the tuning manager,
  // last as long as this component.
  Identificator id;
};

// The display name of the car on show.
class ShownCarName : public Component {
 public:
  MyCars* garage = nullptr;
  Ref<Label> label;
  const CarBase* catalogue = nullptr;
  void OnFrame() override {
    GameObject* shown = garage ? garage->shownModel() : nullptr;
    // The catalogue is walked when the model changes, not on every frame. If the label or
    // catalogue is missing, shown_ is left as it was, so the change is still noticed once both are
    // set.
    if (shown == shown_ || !label || !catalogue) return;
    shown_ = shown;
    // Cleared first, so an empty podium or a model that is not in the catalogue does not keep the
    // previous car's name.
    label->SetText({});
    for (const CarBaseInfo& car : catalogue->_bdCar) {
      // Matching goes by object name: a model must be named exactly like its entry's _carBase to
      // get a caption.
      if (shown && car._carBase == shown->name()) label->SetText(car._name);
    }
  }

 private:
  // Used for comparison and never dereferenced.
  GameObject* shown_ = nullptr;
};

// Plain pointers without ownership; GarageKeys tests each one for null before using it.
// BuildMenuGarage fills the members by position, so changing their order here means changing it
// there too.
struct GarageScene {
  MyCars* garage = nullptr;
  ShopActive* shop = nullptr;
  TabGrpoup* tabs = nullptr;
  Homebutton* home = nullptr;
  GameObject* garagePage = nullptr;
  GameObject* shopPage = nullptr;
  Button* select = nullptr;
};

// Keys of the garage and the shop: arrows or A/D page the car on show, Enter confirms, and
// Escape closes a pop-up, then a page, before it means Back.
class GarageKeys : public Component {
 public:
  GarageScene scene;
  // With both open, the first takes Escape and Enter, and the second has to wait for another
  // press.
  ObjectRef popups[2];

  void OnFrame() override {
    const Input& in = engine().input();
    // The gate stays closed while Escape is held and reopens on release. One press therefore
    // closes one thing, even when several components watch the key in the same frame.
    if (!in.GetKey(Key::Escape)) BackKeyGate::swallowed = false;
    GameObject* popup = OpenPopup();
    if (in.GetKeyDown(Key::Escape) && BackKeyGate::swallowed) return;  // used by a window over the page
    if (in.GetKeyDown(Key::Escape)) {
      if (popup) {
        popup->SetActive(false);
        BackKeyGate::swallowed = true;
      } else if (scene.tabs && scene.tabs->selectedTab && scene.home) {
        // Reached with a tab selected. With none, the press is not marked as swallowed, so another
        // reader of the key can still take it as Back.
        scene.home->BackToHome();
        BackKeyGate::swallowed = true;
      }
      return;
    }
    if (in.GetKeyDown(Key::Return)) {
      if (popup) {
        // The confirm button is created before the cancel button, so the search finds it first.
        Press(popup->GetComponentInChildren<Button>());
      } else if (Shown(scene.garagePage)) {
        Press(scene.select);
      } else if (Shown(scene.shopPage) && scene.shop) {
        scene.shop->PressBuy();
      }
      return;
    }
    // Paging stops under a pop-up, so the car on show cannot change while its question is open.
    if (popup) return;
    // Right or D wins if both directions are pressed in the same frame.
    int step = (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D)) ? 1
               : (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A)) ? -1
                                                                      : 0;
    if (step == 0) return;
    if (Shown(scene.garagePage) && scene.garage) {
      step > 0 ? scene.garage->NextView() : scene.garage->BackView();
    } else if (Shown(scene.shopPage) && scene.shop) {
      scene.shop->StepCar(step);
    }
  }

 private:
  // Tests the whole parent chain: a page that is itself active does not count while the menu
  // content around it is hidden.
  static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
  static void Press(Button* b) {
    // Enter runs the same listeners as a click and respects a disabled button in the same way.
    if (b && b->IsInteractable()) b->onClick.Invoke();
  }
  GameObject* OpenPopup() const {
    for (const ObjectRef& p : popups) {
      if (GameObject* o = p.get(); o && o->activeInHierarchy()) return o;
    }
    return nullptr;
  }
};

// Defines the material on first use and afterwards returns the library's entry. For a name already
// known the colours and the texture passed in are ignored, so changed values need a new name or an
// edit where it was first defined.
Material& NeonMaterial(const char* name, Color body, Color glow, const char* emission) {
  if (Material* m = MaterialLibrary::Find(name)) return *m;
  Material m(name);
  m.color = body;
  m.emissionColor = glow;
  if (emission) m.SetTexture("_EmissionMap", emission);
  return MaterialLibrary::Define(m);
}

struct GarageWorld {
  GameObject* carPlaces = nullptr;
  GameObject* shopCars = nullptr;
  Node* pivot = nullptr;
  Node* camera = nullptr;
};

// The podium the cars turn on, lit, with the camera on an arm that turns with the pivot.
GarageWorld BuildWorld(Engine& e) {
  // Must come before the fog and ambient settings below, or it would undo them.
  RenderSettings::Reset();
  RenderSettings::fog = false;
  RenderSettings::ambientLight = {0.45f, 0.42f, 0.55f, 1.0f};
  GarageWorld w;
  GameObject* pivot = e.CreateObject("GaragePivot");
  w.pivot = &pivot->transform();
  GameObject* arm = e.CreateObject("CameraArm", w.pivot);
  GameObject* camera = e.CreateObject("GarageCamera", &arm->transform());
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({0.0f, 2.2f, -6.8f});
  // Aimed after the position is set, because the direction depends on it. The camera looks from
  // height 2.2 to 0.5 over a distance of 6.8, a tilt of about 14 degrees downwards.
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
  // Both holders are children of the turntable, so models put under them turn with it. The camera
  // hangs under the pivot and is unaffected.
  w.carPlaces = e.CreateObject("CarPlaces", &turntable->transform());
  w.shopCars = e.CreateObject("ShopCars", &turntable->transform());
  w.carPlaces->SetActive(false);
  w.shopCars->SetActive(false);
  return w;
}

// A template is a name with a function that builds one new object per call. The card is made
// without a parent at {0, 0}; the controller that uses the template gets its position from an
// _arrange callback.
Template CardTemplate() {
  return {"ShopCard", [](Engine& e) {
            Button* b = UiBuilder::MakeButton(e, "ShopCard", nullptr, TopLeft({0, 0}, {400, 90}), "ui/tab", " ");
            return &b->gameObject();
          }};
}

Template ItemTemplate() {
  return {"Item", [](Engine& e) {
            Button* b = UiBuilder::MakeButton(e, "Item", nullptr, TopLeft({0, 0}, {140, 140}), "ui/button");
            // The picture covers the button up to a margin of 14 units, so as a raycast target it
            // could take the clicks meant for the button.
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
              Label* l = i == 0 ? b->GetComponentInChildren<Label>()
                                : UiBuilder::MakeLabel(e, "Value", p, TopLeft({xs[i], 0}, {150, 80}), {}, 30);
              // Needed for the button's own caption, which MakeButton laid out for a button with
              // one text. For the two new labels it repeats the layout they already have.
              if (UiRect* rect = l->GetComponent<UiRect>()) TopLeft({xs[i], 0}, {150, 80}).ApplyTo(*rect);
              l->fontSize = 30;
              l->alignment = TextAlignment::MiddleLeft;
              l->raycastTarget = false;
            }
            return &b->gameObject();
          }};
}

// The current size is passed back in because applying a layout also writes the size. An object
// without a UiRect stays where it is.
void Place(GameObject& item, Vec2 position) {
  if (UiRect* rect = item.GetComponent<UiRect>()) TopLeft(position, rect->sizeDelta).ApplyTo(*rect);
}

// A pop-up's confirm button moves left and a cancel button closes the pop-up.
void AddCancel(Engine& e, GameObject* popup, const char* name) {
  if (!popup) return;
  Node* p = &popup->transform();
  if (Button* confirm = popup->GetComponentInChildren<Button>(true)) {
    // In a pop-up 900 units wide the confirm button is centred at 270 and covers 110 to 430. The
    // cancel button, centred at 630, covers 470 to 790, which leaves a gap of 40.
    UiLayout::At({0.3f, 0.18f}, {0, 0}, {320, 90}).ApplyTo(*confirm->GetComponent<UiRect>());
  }
  Button* cancel = TextButton(e, name, p, UiLayout::At({0.7f, 0.18f}, {0, 0}, {320, 90}), kCancelText);
  // The listener keeps a reference that it resolves at the click, so a window that no longer
  // exists is passed over.
  ObjectRef window = popup;
  cancel->onClick.AddListener([window] {
    if (GameObject* w = window.get()) w->SetActive(false);
  });
}

Image* Panel(Engine& e, const char* name, Node* parent, const UiLayout& layout) {
  return UiBuilder::MakeImage(e, name, parent, layout, "ui/panel", kPanelColor);
}

}  // namespace

void BuildMenuGarage(Engine& e, Node* content, StartingMainGlobal& global, UIReferences& r) {
  GameData* data = nullptr;
  // Fetched before any object is created, so a failure leaves no half-built garage behind.
  try {
    data = &GameData::Instance();
  } catch (const std::exception&) {
    return;  // the menu shows its own failure
  }
  GarageTexts texts = Texts(&global);
  GarageWorld world = BuildWorld(e);
  GameObject* backdrop = ChildNamed(content, "Background");

  // ---- Garage page ----
  GameObject* garagePage = UiBuilder::MakeGroup(e, "GaragePage", content, UiLayout::Fill());
  Node* g = &garagePage->transform();
  // On the 1920 wide canvas this covers x from 560 to 1360. The left panel ends at 540 and the
  // right one starts at 1360, so swipes do not begin over their buttons.
  auto* touch = UiBuilder::MakeImage(e, "GarageTouchArea", g, TopLeft({560, -130}, {800, 760}), "", kClear);
  auto* swipe = touch->gameObject().AddComponent<SwipingControl>();
  swipe->_cam = world.camera;
  swipe->_pivot = world.pivot;
  auto* autoTurn = e.CreateObject("GarageCameraRotation")->AddComponent<CameraRotation>();
  autoTurn->defultCamera = world.camera;
  autoTurn->TargetObject = world.pivot;
  // The swipe control and the automatic rotation drive the same pivot and point at each other, so
  // both must be created before they are linked.
  autoTurn->_sp = swipe;
  swipe->_camRot = autoTurn;

  Image* left = Panel(e, "CarSettingsPanel", g, TopLeft({40, -150}, {500, 720}));
  Node* l = &left->transform();
  Label* carName = UiBuilder::MakeLabel(e, "GarageCarName", l, TopLeft({20, -10}, {460, 70}), {}, 40);
  carName->color = kNeonCyan;
  Button* skinsButton = TextButton(e, "SkinsButton", l, TopLeft({20, -90}, {220, 80}), kSkinsText);
  Button* decalsButton = TextButton(e, "DecalsButton", l, TopLeft({260, -90}, {220, 80}), kDecalsText);
  GameObject* list = UiBuilder::MakeGroup(e, "SkinList", l, TopLeft({20, -190}, {460, 500}));

  Image* right = Panel(e, "CarUpdatesPanel", g, TopRight({-40, -150}, {520, 720}));
  Node* rp = &right->transform();
  Caption(e, "UpgradesTitle", rp, TopLeft({20, -10}, {480, 70}), kUpgradesText, 40)->color = kNeonPink;
  // Each header stands over its column: the rows begin at 20 and a row's labels at 20, 170 and
  // 310, which gives 40, 190 and 330. Move them together with RowTemplate.
  const float headerX[] = {40, 190, 330};
  const size_t headers[] = {kDamageHeader, kReloadHeader, kPriceHeader};
  for (int i = 0; i < 3; ++i) {
    Caption(e, i == 0 ? "DamageHeader" : i == 1 ? "ReloadHeader" : "PriceHeader", rp,
            TopLeft({headerX[i], -90}, {150, 50}), headers[i], 26)
        ->alignment = TextAlignment::MiddleLeft;
  }
  GameObject* rows = UiBuilder::MakeGroup(e, "UpgradeRows", rp, TopLeft({20, -150}, {480, 560}));

  Button* prev = UiBuilder::MakeButton(e, "GaragePrev", g, Bottom({900, 30}, {120, 110}), "ui/button", "\u25C0");
  Button* select = UiBuilder::MakeButton(e, "SelectButton", g, Bottom({1040, 30}, {260, 110}), global._lngIMG._EN[3]);
  Button* next = UiBuilder::MakeButton(e, "GarageNext", g, Bottom({1320, 30}, {120, 110}), "ui/button", "\u25B6");
  Button* upgrade = UiBuilder::MakeButton(e, "UpgradeButton", g, Bottom({1480, 30}, {400, 110}), "ui/button");
  Button* garageBack = TextButton(e, "GarageBack", g, Bottom({40, 30}, {400, 110}), kBackText);
  Label* hint = Caption(e, "GarageEmptyHint", g, UiLayout::At({0.5f, 0.55f}, {0, 0}, {760, 200}), kEmptyGarageText, 40);
  hint->color = kNeonPink;
  garagePage->AddComponent<EmptyGarageHint>()->hint = &hint->gameObject();
  r._btnSelect = &select->gameObject();
  r._upgradeButton = &upgrade->gameObject();
  r._ButtonUpgradeText = upgrade->GetComponentInChildren<Label>();
  r._selectIdentifier = &carName->gameObject();

  // The upgrade button carries the id of the car on show: the garage writes it, the upgrade
  // page reads it.
  Identificator& shownCar = upgrade->gameObject().AddComponent<IdentificatorHolder>()->id;
  auto* tuning = garagePage->AddComponent<TuningManager>();
  tuning->_parent = &rows->transform();
  tuning->_prefab = RowTemplate();
  tuning->_skinsAndDecals = &list->transform();
  tuning->_IP = &data->itemPrice;
  tuning->_II = &shownCar;
  tuning->_sogp = &data->player;
  tuning->_popupWindow = r._popupWindow;
  tuning->_texts = texts;
  // Rows are 80 high and placed 90 apart, so row 2 starts at -180.
  tuning->_arrange = [](GameObject& row, int k) { Place(row, {0, -90.0f * k}); };

  auto* skins = left->gameObject().AddComponent<CarSkinManager>();
  auto* decals = left->gameObject().AddComponent<CarDecalManager>();
  left->gameObject().AddComponent<EnableNotifier>();
  // Fills three columns, left to right and then down: item 4 lands in column 1 of row 1, at {160,
  // -160}. Three items of 140 with gaps of 20 use exactly the 460 units of the list.
  auto arrangeItem = [](GameObject& item, int k) { Place(item, {160.0f * (k % 3), -160.0f * (k / 3)}); };
  skins->_skindecalsBase = &data->textureBase;
  skins->_button = skinsButton;
  skins->_parent = &list->transform();
  skins->_prefab = ItemTemplate();
  skins->_DamageUp = &rows->transform();
  skins->_arrange = arrangeItem;
  // A skin's button glows in its material's colour; a decal's in the decal's own pattern.
  skins->_decorate = [](Image& picture, const SkinsDataBase& skin) {
    Color glow = MaterialLibrary::Get(skin._skinBase).emissionColor;
    picture.color = {glow.r, glow.g, glow.b, 1.0f};
  };
  decals->_decalsBase = &data->textureBase;
  decals->_button = decalsButton;
  // The same node and grid as the skins, so both sets shown together would lie on top of each
  // other.
  decals->_parent = &list->transform();
  decals->_prefab = ItemTemplate();
  decals->_DamageUp = &rows->transform();
  decals->_arrange = arrangeItem;

  auto* garage = garagePage->AddComponent<MyCars>();
  garage->_TM = tuning;
  garage->_CarPlaces = &world.carPlaces->transform();
  garage->_ident = &shownCar;
  garage->_CB = &data->carBase;
  garage->_skinKontroller = &left->gameObject();
  garage->_btnSelect = &select->gameObject();
  garage->_texts = texts;
  garage->_dressing = &data->textureBase;
  garagePage->AddComponent<GarageActive>()->_MyCars = world.carPlaces;
  garagePage->AddComponent<BackdropSwitch>()->backdrop = backdrop;
  // These listeners hold plain pointers, which works because the buttons and the components belong
  // to the same page object.
  prev->onClick.AddListener([garage] { garage->BackView(); });
  next->onClick.AddListener([garage] { garage->NextView(); });
  select->onClick.AddListener([garage] { garage->SelectCar(); });
  upgrade->onClick.AddListener([tuning] { tuning->GetSelectedID(); });
  auto* nameShown = garagePage->AddComponent<ShownCarName>();
  nameShown->garage = garage;
  nameShown->label = carName;
  nameShown->catalogue = &data->carBase;

  // ---- Shop page ----
  GameObject* shopPage = UiBuilder::MakeGroup(e, "ShopPage", content, UiLayout::Fill());
  Node* s = &shopPage->transform();
  GameObject* cards = UiBuilder::MakeGroup(e, "ShopListCars", s, TopLeft({40, -150}, {400, 700}));
  Image* info = Panel(e, "CarInfoPanel", s, TopRight({-40, -150}, {520, 640}));
  Node* p = &info->transform();
  Caption(e, "ShopHint", p, TopLeft({20, -10}, {480, 60}), kShopHintText, 28)->color = kNeonPink;
  // Captures the panel and the engine by reference, so it may be used within this function but not
  // stored. Lines are 56 high and the calls step by 60.
  auto stat = [&](const char* name, float y) {
    Label* label = UiBuilder::MakeLabel(e, name, p, TopLeft({30, y}, {460, 56}), {}, 32);
    label->alignment = TextAlignment::MiddleLeft;
    return label;
  };
  r._LevelHP = stat("LevelHP", -90);
  r._LevelShield = stat("LevelShield", -150);
  r._GunDamage = stat("GunDamage", -210);
  r._GunReload = stat("GunReload", -270);
  r._priceCarsImage = UiBuilder::MakeImage(e, "PriceCarsImage", p, TopLeft({30, -350}, {60, 60}), "ui/coin");
  // A child of the coin image, so hiding the coin hides the price with it.
  r._priceCars = UiBuilder::MakeLabel(e, "PriceCars", &r._priceCarsImage->transform(), TopLeft({80, 0}, {360, 60}), {}, 40);
  r._priceCars->alignment = TextAlignment::MiddleLeft;
  r._priceCars->color = kNeonCyan;
  r._ShopListCars = &cards->transform();
  Button* buy = UiBuilder::MakeButton(e, "BuyButton", p, TopLeft({130, -460}, {260, 110}), global._lngIMG._EN[0]);
  r._btnBuy = &buy->gameObject();
  auto* hover = buy->gameObject().AddComponent<IMGLangiage>();
  hover->_lngIMG = &global;
  hover->_buyBtn = buy;

  auto* shop = shopPage->AddComponent<ShopActive>();
  shop->_shopCars = world.shopCars;
  shop->_carSelector = CardTemplate();
  shop->_UIparent = &cards->transform();
  shop->_BTNbuy = &buy->gameObject();
  shop->_buyBtn = buy;
  shop->_priceInfo = r._priceCars;
  shop->_CBI = &data->carBase;
  // This is the garage's holder; the shop's own models go by world.shopCars.
  shop->_spawnedMyCars = world.carPlaces;
  shop->_sogp = &data->player;
  shop->_achiv = &data->achivments;
  shop->_popupWindow = r._popupWindow;
  shop->_popupWindow2 = r._popupWindow2;
  shop->_LevelHP = r._LevelHP;
  shop->_LevelShield = r._LevelShield;
  shop->_GunDamage = r._GunDamage;
  shop->_GunReload = r._GunReload;
  shop->_texts = texts;
  shop->_dressing = &data->textureBase;
  // Cards are 90 high and 100 apart, so the 700 high list has room for seven: the last spans 600
  // to 690.
  shop->_arrange = [](GameObject& card, int k) { Place(card, {0, -100.0f * k}); };
  shopPage->AddComponent<BackdropSwitch>()->backdrop = backdrop;
  Button* shopBack = TextButton(e, "ShopBack", s, Bottom({40, 30}, {400, 110}), kBackText);

  // ---- Tabs, home and keys ----
  auto* tabs = e.CreateObject("TabGrpoup", content)->AddComponent<TabGrpoup>();
  const char* pages[] = {"GaragePage", "ShopPage", "EventsPanel", "LeaderboardPanel", "StatsPanel"};
  // Listed in the same order as the tab names below. A panel that is not found adds a null and
  // keeps the later positions in step.
  for (const char* name : pages) tabs->_tabs.push_back(ChildNamed(content, name));
  tabs->_userPanel = ChildNamed(content, "SettingsPanel");
  if (GameObject* bar = ChildNamed(content, "TabBar")) {
    for (const char* name : {"GarageTab", "ShopTab", "EventsTab", "LeadersTab", "StatsTab"}) {
      if (GameObject* tab = ChildNamed(&bar->transform(), name)) tab->AddComponent<TabButtons>()->tabGrpoup = tabs;
    }
  }
  auto* home = e.CreateObject("Homebutton", content)->AddComponent<Homebutton>();
  home->_tabGrpoup = tabs;
  home->_userPanel = tabs->_userPanel;
  home->_spawnManager = ChildNamed(content, "EventsPanel");
  for (Button* back : {garageBack, shopBack}) back->onClick.AddListener([home] { home->BackToHome(); });
  // The pages are hidden once everything is linked, so the menu opens with neither of them up.
  garagePage->SetActive(false);
  shopPage->SetActive(false);

  // Placed beside the pages and not on them, so it keeps running when a page is hidden.
  auto* keys = e.CreateObject("GarageKeys", content)->AddComponent<GarageKeys>();
  keys->scene = {garage, shop, tabs, home, garagePage, shopPage, select};
  keys->popups[0] = r._popupWindow;
  keys->popups[1] = r._popupWindow2;
  e.CreateObject("MoneyLabels", content)->AddComponent<MoneyLabels>();
  e.CreateObject("ToolsDataBase", content)->AddComponent<ToolsDataBase>()->_textureBase = &data->textureBase;

  AddCancel(e, r._popupWindow.get(), "PopupCancel");
  AddCancel(e, r._popupWindow2.get(), "Popup2Cancel");
  // The pop-ups stay above the pages.
  for (GameObject* popup : {r._popupWindow.get(), r._popupWindow2.get()}) {
    // The last sibling is drawn on top. The second pop-up is moved after the first and so ends up
    // above it.
    if (popup) popup->transform().SetSiblingIndex(static_cast<int>(content->children().size()) - 1);
  }
}

}  // namespace sky
