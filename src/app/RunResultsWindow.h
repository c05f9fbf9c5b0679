#pragma once

#include <array>

#include "core/RunResult.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// Greets the player back from a won run with what it brought (money earned, hits, distance,
// rating gained). Shown when the menu starts after a won run, once; the continue button, a
// click on the window or Enter closes it.
class RunResultsWindow : public Component {
 public:
  static constexpr size_t kRows = 4;

  ObjectRef _window;
  std::array<Ref<Label>, kRows> _values;

  void OnStarted() override;
  void OnFrame() override;

  void Close();
  bool isOpen() const;

  static std::array<std::string, kRows> Texts(const RunResult& run, const std::string& metres);
};

}  // namespace sky
