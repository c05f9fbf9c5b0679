#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace sky::test {

// Writes the pointer notifications its object receives into a journal: "name.pressed" ...
class PointerLog : public Component {
 public:
  explicit PointerLog(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerPressed(const PointerEvent&) override { Note("pressed"); }
  void OnPointerReleased(const PointerEvent&) override { Note("released"); }
  void OnPointerEntered(const PointerEvent&) override { Note("entered"); }
  void OnPointerLeft(const PointerEvent&) override { Note("left"); }
  void OnPointerClicked(const PointerEvent&) override { Note("clicked"); }

 private:
  void Note(const char* what) { journal_->push_back(gameObject().name() + "." + what); }
  std::vector<std::string>* journal_;
};

// An engine with a UI system and one 1920 x 1080 canvas, laid out for a 1920 x 1080 window.
struct UiScene {
  UiScene() {
    UiSystem::SetScreenSize({1920.0f, 1080.0f});
    system = engine.CreateObject("EventSystem")->AddComponent<UiSystem>();
    canvas = UiBuilder::MakeCanvas(engine, "Canvas");
  }
  ~UiScene() { UiSystem::SetScreenSize({1920.0f, 1080.0f}); }

  Node* root() { return &canvas->transform(); }
  void Frame() { engine.RunFrame(1.0f / 60.0f); }
  void Touch(int finger, TouchPhase phase, Vec2 at) { engine.input().QueueTouch(finger, phase, at); }
  // Press and release at a point, one frame each.
  void Tap(Vec2 at, int finger = 0) {
    Touch(finger, TouchPhase::Began, at);
    Frame();
    Touch(finger, TouchPhase::Ended, at);
    Frame();
  }

  Engine engine;
  UiSystem* system = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace sky::test
