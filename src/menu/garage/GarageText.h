#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace sky {

// What the garage and shop screens take from the application's interface texts; the menu
// scene wires it to the loaded texts and the language's button pictures.
struct GarageTexts {
  std::function<std::string(size_t index)> text;                          // entry by index
  std::function<std::string(size_t index, std::string_view arg)> format;  // entry with "{0}" = arg
  std::function<std::string(size_t position)> picture;                    // language picture

  std::string Text(size_t index) const { return text ? text(index) : std::string(); }
  std::string Format(size_t index, std::string_view arg) const { return format ? format(index, arg) : std::string(arg); }
  std::string Picture(size_t position) const { return picture ? picture(position) : std::string(); }
};

// Scene wiring: places the k-th copy of a template inside its parent (the UI has no
// layout groups, so lists of buttons are arranged by their builder).
using ArrangeItem = std::function<void(GameObject& item, int k)>;

// A number as the default number format writes it: the shortest text that reads back to
// the same value ("1500", "0.3", "12.5").
template <class T>
std::string DefaultNumber(T value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

inline void SetButtonPicture(Button* button, const std::string& picture) {
  if (!button || picture.empty()) return;
  if (Image* image = button->targetGraphic.get()) image->picture = picture;
}

// The first text label on an object or below it.
inline Label* FirstLabelIn(GameObject* object) { return object ? object->GetComponentInChildren<Label>(true) : nullptr; }

// A pop-up's own button (its first one) and the label inside its first child.
inline Button* PopupButton(GameObject* popup) { return popup ? popup->GetComponentInChildren<Button>(true) : nullptr; }
inline Label* PopupText(GameObject* popup) {
  if (!popup || popup->transform().children().empty()) return nullptr;
  return FirstLabelIn(&popup->transform().children().front()->gameObject());
}

// Copies of a model under a parent, named as the model: the model template registered
// under "Models/" + name, or a bare object when the scene has none (headless tests).
inline GameObject* PlaceCarModel(Engine& engine, const std::string& model, Node* parent) {
  GameObject* copy = nullptr;
  if (const Template* templ = engine.FindResource("Models/" + model)) {
    copy = engine.Instantiate(*templ, parent);
  } else {
    copy = engine.CreateObject(model, parent);
  }
  if (copy) copy->SetName(model);
  return copy;
}

// Takes the object out of its parent at once (so child counts and lists see it gone) and
// destroys it at the end of the frame.
inline void DetachAndDestroy(Engine& engine, GameObject* object) {
  if (!object) return;
  object->transform().SetParent(nullptr, false);
  engine.Destroy(object);
}

inline void DestroyChildren(Engine& engine, Node* parent) {
  if (!parent) return;
  std::vector<Node*> children = parent->children();
  for (Node* child : children) DetachAndDestroy(engine, &child->gameObject());
}

}  // namespace sky
