#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/math/Color.h"
// The elements the builder returns, so that callers can use them at once.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace sky {

class Engine;
class GameObject;
class Node;

// Where an element sits in its parent: the values copied into its UiRect.
struct UiLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position{0.0f, 0.0f};
  Vec2 size{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // A fixed size at `position` from the anchor point (fractions of the parent).
  static UiLayout At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, position, size, {0.5f, 0.5f}}; }
  // The whole parent, inset on every side.
  static UiLayout Fill(float inset = 0.0f) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}, {0.5f, 0.5f}};
  }
  void ApplyTo(UiRect& rect) const;
};

// Builds UI objects for scene builders: each call makes one object with a UiRect and the
// named element. Captions of buttons, toggles and fields are child objects named "Text".
class UiBuilder {
 public:
  // A root canvas (1920 x 1080 reference) on a new object.
  static GameObject* MakeCanvas(Engine& engine, std::string name, int sortingOrder = 0);
  // An object with only a rectangle: a group of elements.
  static GameObject* MakeGroup(Engine& engine, std::string name, Node* parent, const UiLayout& layout);
  static Image* MakeImage(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                          std::string picture = {}, Color color = Color::White());
  static Label* MakeLabel(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                          std::string_view text = {}, int fontSize = 36);
  static Button* MakeButton(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                            std::string picture = {}, std::string_view caption = {});
  static Toggle* MakeToggle(Engine& engine, std::string name, Node* parent, const UiLayout& layout, bool on,
                            std::string_view caption = {});
  static Slider* MakeSlider(Engine& engine, std::string name, Node* parent, const UiLayout& layout, float min,
                            float max, float value);
  static InputField* MakeInputField(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                                    std::string_view placeholder = {}, int characterLimit = 0);
};

}  // namespace sky
