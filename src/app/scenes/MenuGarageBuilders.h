#pragma once

// Pieces of the menu's garage and shop screens shared by their part files.

#include <string>
#include <string_view>

#include "app/StartingMainGlobal.h"
#include "core/Translator.h"
#include "core/CarBase.h"
#include "core/Identificator.h"
#include "menu/garage/GaragePanels.h"
#include "menu/garage/GarageText.h"
#include "menu/garage/MyCars.h"
#include "menu/garage/ShopActive.h"
#include "menu/garage/UserItems.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"

namespace sky::garage_scene {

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

inline const Color kPanelColor{0.03f, 0.02f, 0.10f, 0.85f};
inline const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
inline const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};
inline const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

inline UiLayout TopLeft(Vec2 position, Vec2 size) { return {{0, 1}, {0, 1}, position, size, {0, 1}}; }
inline UiLayout TopRight(Vec2 position, Vec2 size) { return {{1, 1}, {1, 1}, position, size, {1, 1}}; }
inline UiLayout Bottom(Vec2 position, Vec2 size) { return {{0, 0}, {0, 0}, position, size, {0, 0}}; }

std::string TextOf(size_t index);
// The texts, formats and language pictures of the menu.
GarageTexts Texts(StartingMainGlobal* global);
Label* Caption(Engine& e, const char* name, Node* parent, const UiLayout& layout, size_t text, int size = 34);
Button* TextButton(Engine& e, const char* name, Node* parent, const UiLayout& layout, size_t text);
// The first object of that name in the subtree, inactive ones included.
GameObject* ChildNamed(Node* parent, std::string_view name);

// A label whose text is an interface text, put in when the menu starts (the texts are
// loaded by then).
class TextCaption : public Component {
 public:
  size_t index = 0;
  std::string prefix;
  void OnStarted() override { Apply(); }
  void OnEnabled() override { Apply(); }
  void Apply() {
    if (Label* l = GetComponent<Label>(); l && !Translator::_translates.empty()) l->SetText(prefix + TextOf(index));
  }
};




// The menu backdrop hides the 3D garage; it is put away while a page that shows cars is up.
class BackdropSwitch : public Component {
 public:
  static inline int pagesShown = 0;
  ObjectRef backdrop;
  void OnEnabled() override {
    ++pagesShown;
    if (GameObject* b = backdrop.get()) b->SetActive(false);
  }
  void OnDisabled() override {
    if (--pagesShown <= 0) {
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
    bool show = !(items && items->HasOwnedCar());
    if (GameObject* h = hint.get(); h && h->activeSelf() != show) h->SetActive(show);
  }
};

// An Identificator on a control.
class IdentificatorHolder : public Component {
 public:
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
    if (shown == shown_ || !label || !catalogue) return;
    shown_ = shown;
    label->SetText({});
    for (const CarBaseInfo& car : catalogue->_bdCar) {
      if (shown && car._carBase == shown->name()) label->SetText(car._name);
    }
  }

 private:
  GameObject* shown_ = nullptr;
};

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
  ObjectRef popups[2];

  void OnFrame() override;


 private:
  static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
  static void Press(Button* b) {
    if (b && b->IsInteractable()) b->onClick.Invoke();
  }
  GameObject* OpenPopup() const {
    for (const ObjectRef& p : popups) {
      if (GameObject* o = p.get(); o && o->activeInHierarchy()) return o;
    }
    return nullptr;
  }
};


struct GarageWorld {
  GameObject* carPlaces = nullptr;
  GameObject* shopCars = nullptr;
  Node* pivot = nullptr;
  Node* camera = nullptr;
};

// The podium the cars turn on, lit, with the camera on an arm that turns with the pivot.
GarageWorld BuildGarageWorld(Engine& e);
Template CardTemplate();
Template ItemTemplate();
Template RowTemplate();
// Puts an arranged list item at `position` in its parent.
void Place(GameObject& item, Vec2 position);
// A pop-up's confirm button moves left and a cancel button closes the pop-up.
void AddCancel(Engine& e, GameObject* popup, const char* name);
Image* Panel(Engine& e, const char* name, Node* parent, const UiLayout& layout);

}  // namespace sky::garage_scene
