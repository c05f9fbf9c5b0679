/*
 * Gives the engine tests a probe component that turns the hooks it receives into "label.hook"
 * strings in a vector owned by the test.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky::test {

// A component that writes every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  // The journal is borrowed and must outlive the component, because OnDestroyed still writes
  // through the pointer.
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnFrame() override {
    if (recordFrames) Note("frame");
  }
  void OnPhysicsStep() override {
    ++physicsSteps;
    if (recordFrames) Note("physics");
  }
  void OnLateFrame() override {
    if (recordFrames) Note("late");
  }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

  // Gates only the three per-frame hooks; physicsSteps counts on regardless.
  bool recordFrames = false;
  int physicsSteps = 0;

 private:
  void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace sky::test
