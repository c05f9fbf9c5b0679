/*
 * Presents the result waiting in RunResult::_last and consumes it, or hides the window when none
 * is waiting. The start fills the labels before it activates the window; after that a frame has
 * work to do only while the window is open and Enter goes down.
 */
#include "app/RunResultsWindow.h"

#include <cmath>
#include <cstdio>

#include "app/ShellTexts.h"
#include "core/SOGamePlayer.h"

namespace sky {

std::array<std::string, RunResultsWindow::kRows> RunResultsWindow::Texts(const RunResult& run,
                                                                         const std::string& metres) {
  char distance[32];
  // "%.0f" alone would round to the nearest metre; with floor, 1234.7 shows as 1234 and not as
  // 1235.
  std::snprintf(distance, sizeof distance, "%.0f", std::floor(static_cast<double>(run.distance)));
  return {"+" + SOGamePlayer::TwoDecimals(run.money), std::to_string(run.hits), std::string(distance) + " " + metres,
          "+" + SOGamePlayer::TwoDecimals(run.rating)};
}

void RunResultsWindow::OnStarted() {
  GameObject* window = _window.get();
  if (!window) return;
  if (!RunResult::_last) {
    window->SetActive(false);
    return;
  }
  std::array<std::string, kRows> texts = Texts(*RunResult::_last, ShellTexts::Text(ShellTexts::kMetres, "m"));
  for (size_t i = 0; i < kRows; ++i) {
    // A label that is not set is skipped, and the other rows still get their texts.
    if (Label* label = _values[i].get()) label->SetText(texts[i]);
  }
  window->SetActive(true);
  // Shown once: the next menu start (another run, a restart) has its own results or none.
  RunResult::_last.reset();
}

void RunResultsWindow::OnFrame() {
  if (isOpen() && engine().input().GetKeyDown(Key::Return)) Close();
}

bool RunResultsWindow::isOpen() const {
  GameObject* window = _window.get();
  return window && window->activeSelf();
}

void RunResultsWindow::Close() {
  if (GameObject* window = _window.get()) window->SetActive(false);
}

}  // namespace sky
