/*
 * Shows the player's statistics as text and rewrites the labels only when a shown value has
 * changed. Show keeps a copy of what it displayed, and a frame compares the live values with that
 * copy. Enabling the panel marks the copy as invalid, which forces a rewrite at once.
 */
#include "app/StatisticsPanel.h"

#include <cmath>
#include <cstdio>

#include "app/ShellTexts.h"

namespace sky {
namespace {

// Covers the five values that Texts prints. A value added there is needed here too, or a change to
// it alone would not reach the labels.
bool Same(const SOGamePlayer& a, const SOGamePlayer& b) {
  return a._cm == b._cm && a._rating == b._rating && a._kills == b._kills && a._damage == b._damage &&
         a._distance == b._distance;
}

std::string Whole(float value) {
  char text[32];
  // Rounds down: 99.9 shows as 99, where "%.0f" alone would give 100.
  std::snprintf(text, sizeof text, "%.0f", std::floor(static_cast<double>(value)));
  return text;
}

}  // namespace

std::array<std::string, StatisticsPanel::kRows> StatisticsPanel::Texts(const SOGamePlayer& p,
                                                                       const std::string& metres) {
  return {SOGamePlayer::TwoDecimals(p._cm), SOGamePlayer::TwoDecimals(p._rating), std::to_string(p._kills),
          Whole(p._damage), Whole(p._distance) + " " + metres};
}

void StatisticsPanel::OnEnabled() {
  valid_ = false;
  OnFrame();
}

void StatisticsPanel::OnFrame() {
  if (!_sogp || (valid_ && Same(*_sogp, shown_))) return;
  Show();
}

void StatisticsPanel::Show() {
  shown_ = *_sogp;
  valid_ = true;
  std::array<std::string, kRows> texts = Texts(shown_, ShellTexts::Text(ShellTexts::kMetres, "m"));
  for (size_t i = 0; i < kRows; ++i) {
    if (Label* label = _values[i].get()) label->SetText(texts[i]);
  }
}

}  // namespace sky
