/*
 * Holds the text helpers of the garage and shop screens, the search for an object by name, and the
 * per-frame key handling. The text helpers turn a DataError into a plain fallback, so a missing
 * text does not stop the menu from being built. GarageKeys handles Escape first, then Enter, then
 * paging, and acts on at most one of them in a frame.
 */
#include "app/BackKeyGate.h"
#include "app/scenes/MenuGarageBuilders.h"
#include "core/DataError.h"

namespace sky::garage_scene {

std::string TextOf(size_t index) {
  try {
    return Translator::Text(index);
  } catch (const DataError&) {
    return {};
  }
}

GarageTexts Texts(StartingMainGlobal* global) {
  GarageTexts t;
  t.text = TextOf;
  t.format = [](size_t index, std::string_view arg) {
    try {
      // Without the format the argument is shown alone, so a price of 500 still appears as "500".
      return Translator::Format(Translator::Text(index), arg);
    } catch (const DataError&) {
      return std::string(arg);
    }
  };
  t.picture = [global](size_t position) { return global->LanguagePicture(position); };
  return t;
}

Label* Caption(Engine& e, const char* name, Node* parent, const UiLayout& layout, size_t text, int size) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, layout, {}, size);
  label->gameObject().AddComponent<TextCaption>()->index = text;
  return label;
}

Button* TextButton(Engine& e, const char* name, Node* parent, const UiLayout& layout, size_t text) {
  // The single space gives the button a label for TextCaption to fill later.
  Button* b = UiBuilder::MakeButton(e, name, parent, layout, "ui/button", " ");
  if (Label* l = b->GetComponentInChildren<Label>(true)) l->gameObject().AddComponent<TextCaption>()->index = text;
  return b;
}

// Searches depth first: a child's whole subtree is checked before its next sibling, and the parent
// itself is not compared.
GameObject* ChildNamed(Node* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (Node* child : parent->children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* deeper = ChildNamed(child, name)) return deeper;
  }
  return nullptr;
}

void GarageKeys::OnFrame() {
  const Input& in = engine().input();
  // Cleared only once Escape is up, so one press cannot close a window and then leave the page
  // too.
  if (!in.GetKey(Key::Escape)) BackKeyGate::swallowed = false;
  GameObject* popup = OpenPopup();
  if (in.GetKeyDown(Key::Escape) && BackKeyGate::swallowed) return;  // used by a window over the page
  if (in.GetKeyDown(Key::Escape)) {
    if (popup) {
      popup->SetActive(false);
      BackKeyGate::swallowed = true;
    } else if (scene.tabs && scene.tabs->selectedTab && scene.home) {
      scene.home->BackToHome();
      BackKeyGate::swallowed = true;
    }
    return;
  }
  if (in.GetKeyDown(Key::Return)) {
    if (popup) {
      // Takes the first button found in the pop-up, so the order of its children decides what
      // Enter presses.
      Press(popup->GetComponentInChildren<Button>());
    } else if (Shown(scene.garagePage)) {
      Press(scene.select);
    } else if (Shown(scene.shopPage) && scene.shop) {
      scene.shop->PressBuy();
    }
    return;
  }
  if (popup) return;
  // Right is tested first, so it wins when both directions go down in the same frame.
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

}  // namespace sky::garage_scene
