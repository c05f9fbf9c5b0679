/*
 * Assembles UI objects in layers. MakeGroup creates the object and its rectangle, and MakeImage
 * and MakeLabel add one graphic to it. The controls start from an image that is both background
 * and state graphic, put the control on the same object, then add child objects for captions and
 * moving parts and store references to those the control must update.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace sky {

void UiLayout::ApplyTo(UiRect& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  rect.pivot = pivot;
}

GameObject* UiBuilder::MakeCanvas(Engine& engine, std::string name, int sortingOrder) {
  GameObject* o = engine.CreateObject(std::move(name));
  o->AddComponent<UiRect>();
  // The order can be set after the component is added, because EnabledInDrawOrder sorts on each
  // call.
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

GameObject* UiBuilder::MakeGroup(Engine& engine, std::string name, Node* parent, const UiLayout& layout) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  layout.ApplyTo(*o->AddComponent<UiRect>());
  return o;
}

Image* UiBuilder::MakeImage(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                            std::string picture, Color color) {
  GameObject* o = MakeGroup(engine, std::move(name), parent, layout);
  auto* image = o->AddComponent<Image>(std::move(picture));
  image->color = color;
  return image;
}

Label* UiBuilder::MakeLabel(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                            std::string_view text, int fontSize) {
  GameObject* o = MakeGroup(engine, std::move(name), parent, layout);
  return o->AddComponent<Label>(text, fontSize);
}

Button* UiBuilder::MakeButton(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                              std::string picture, std::string_view caption) {
  Image* image = MakeImage(engine, std::move(name), parent, layout, std::move(picture));
  GameObject& o = image->gameObject();
  auto* button = o.AddComponent<Button>();
  // Set explicitly, so the state picture goes to this image without relying on the lookup in
  // OnCreated.
  button->targetGraphic = image;
  // Fill(8) gives a size of -16 on each axis relative to the button, which leaves 8 units free on
  // every side. The child is made even for an empty caption, so there is a label to fill later.
  MakeLabel(engine, "Text", &o.transform(), UiLayout::Fill(8.0f), caption);
  return button;
}

Toggle* UiBuilder::MakeToggle(Engine& engine, std::string name, Node* parent, const UiLayout& layout, bool on,
                              std::string_view caption) {
  Image* box = MakeImage(engine, std::move(name), parent, layout, "ui/toggle_box");
  GameObject& o = box->gameObject();
  auto* toggle = o.AddComponent<Toggle>(on);
  toggle->targetGraphic = box;
  Image* check = MakeImage(engine, "Checkmark", &o.transform(), UiLayout::Fill(6.0f), "ui/toggle_check");
  // The check mark lies over the box and leaves pointer hits to it.
  check->raycastTarget = false;
  // The toggle has no graphic reference yet while it is being added, so the starting visibility is
  // set by hand to match its state.
  check->SetEnabled(on);
  toggle->graphic = check;
  if (!caption.empty()) {
    // Anchored to the middle of the box's right edge with the pivot on the caption's own left
    // edge, so the text starts 20 units to the right of the box, outside it. It is as tall as the
    // layout's size.
    UiLayout right{{1.0f, 0.5f}, {1.0f, 0.5f}, {20.0f, 0.0f}, {420.0f, layout.size.y}, {0.0f, 0.5f}};
    MakeLabel(engine, "Text", &o.transform(), right, caption, 32)->alignment = TextAlignment::MiddleLeft;
  }
  return toggle;
}

Slider* UiBuilder::MakeSlider(Engine& engine, std::string name, Node* parent, const UiLayout& layout, float min,
                              float max, float value) {
  Image* track = MakeImage(engine, std::move(name), parent, layout, "ui/slider_track");
  GameObject& o = track->gameObject();
  auto* slider = o.AddComponent<Slider>(min, max, value);
  slider->targetGraphic = track;
  Image* fill = MakeImage(engine, "Fill", &o.transform(), UiLayout::Fill(), "ui/slider_fill");
  fill->raycastTarget = false;
  // MakeGroup gave the image's object a UiRect, so the lookup finds one.
  slider->fillRect = fill->GetComponent<UiRect>();
  // The anchors stretch the knob over the track's height, and its width is the layout's height: a
  // 300 x 40 layout with a single anchor point gives a 40 x 40 knob. The centre pivot puts its
  // middle on the value. UpdateVisuals later moves only the anchors and position, so this width is
  // kept.
  UiLayout knob{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {layout.size.y, 0.0f}, {0.5f, 0.5f}};
  Image* handle = MakeImage(engine, "Handle", &o.transform(), knob, "ui/slider_handle");
  handle->raycastTarget = false;
  slider->handleRect = handle->GetComponent<UiRect>();
  // The constructor has already constrained the value, but the fill and handle were not linked
  // then. Apply updates the visuals even for an equal value, so this call puts both in place
  // without running a handler.
  slider->SetValueWithoutNotify(value);
  return slider;
}

InputField* UiBuilder::MakeInputField(Engine& engine, std::string name, Node* parent, const UiLayout& layout,
                                      std::string_view placeholder, int characterLimit) {
  Image* back = MakeImage(engine, std::move(name), parent, layout, "ui/field");
  GameObject& o = back->gameObject();
  auto* field = o.AddComponent<InputField>();
  field->targetGraphic = back;
  field->characterLimit = characterLimit;
  Label* text = MakeLabel(engine, "Text", &o.transform(), UiLayout::Fill(10.0f), {}, 32);
  text->alignment = TextAlignment::MiddleLeft;
  field->textComponent = text;
  // The hint fills the same area as the text. InputField::Show enables it only while the text is
  // empty, so the two are not seen on top of each other.
  Label* hint = MakeLabel(engine, "Placeholder", &o.transform(), UiLayout::Fill(10.0f), placeholder, 32);
  hint->alignment = TextAlignment::MiddleLeft;
  // White at half opacity sets the hint apart from typed text.
  hint->color = Color{1.0f, 1.0f, 1.0f, 0.5f};
  field->placeholder = hint;
  return field;
}

}  // namespace sky
