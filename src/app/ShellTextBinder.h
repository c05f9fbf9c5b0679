#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// Puts the shell's interface texts on their labels once the texts are loaded (the menu loads
// them when its first object starts, after the scene is built). Until then, and when an entry
// is missing, a label shows its English fallback.
class ShellTextBinder : public Component {
 public:
  static constexpr int kWhole = -1;

  // The scene's binder, made on first use.
  static ShellTextBinder& Of(Engine& engine);

  // `part` >= 0 takes that part of an entry split at ':'.
  void Bind(Label* label, size_t index, const char* fallback, int part = kWhole);
  void OnStarted() override;
  void Apply();

 private:
  struct Binding {
    Ref<Label> label;
    size_t index;
    int part;
    std::string fallback;
  };
  std::vector<Binding> bindings_;
};

}  // namespace sky
