/*
 * Fills the menu's statistics and leaderboard pages with grids of labels and adds the run-results
 * window. A page is found as the parent of its title label and skipped when that is absent, while
 * the window is built on every call. The builders create the labels once and hand them to
 * StatisticsPanel, LeaderboardPanel and RunResultsWindow; value cells start empty. Row and column
 * captions are bound by index, so the fallback arrays and the bound texts must keep the same
 * order.
 */
#include <string>

#include "app/LeaderboardPanel.h"
#include "app/RunResultsWindow.h"
#include "app/ShellTextBinder.h"
#include "app/ShellTexts.h"
#include "app/StatisticsPanel.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuShellBuilders.h"
#include "core/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// Laid out on the 1920 x 1080 reference canvas; the two pages are 980 x 560.
const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};
const Color kBacking{0.02f, 0.01f, 0.07f, 1.0f};
const Color kWindowColor{0.03f, 0.02f, 0.10f, 0.96f};

// Offsets run from the parent's top-left corner to the control's own, so lower rows have a more
// negative y.
UiLayout TopLeft(Vec2 position, Vec2 size) { return {{0.0f, 1.0f}, {0.0f, 1.0f}, position, size, {0.0f, 1.0f}}; }

Label* Text(Engine& e, std::string name, Node* parent, Vec2 position, Vec2 size, const std::string& text,
            int fontSize, TextAlignment alignment) {
  Label* label = UiBuilder::MakeLabel(e, std::move(name), parent, TopLeft(position, size), text, fontSize);
  label->alignment = alignment;
  return label;
}

// The pointer leads into the GameData singleton, which keeps ownership. BuildStatisticsRows stores
// the result as it comes, null included.
SOGamePlayer* Player() {
  try {
    return &GameData::Instance().player;
  } catch (const std::exception&) {
    return nullptr;  // unreadable catalogues, logged; the pages stay empty
  }
}

void BuildStatisticsRows(Engine& e, Node* page) {
  auto* panel = page->gameObject().AddComponent<StatisticsPanel>();
  panel->_sogp = Player();
  // Read once per row, so it needs at least StatisticsPanel::kRows entries.
  const char* fallback[] = {"Money", "Rating", "Boss kills", "Damage", "Distance"};
  for (size_t i = 0; i < StatisticsPanel::kRows; ++i) {
    // Rows are 80 apart and 70 high: the fifth starts at -120 - 4 * 80 = -440 and ends at -510,
    // inside the 560-high page.
    float y = -120.0f - 80.0f * static_cast<float>(i);
    Label* name = Text(e, "StatsName" + std::to_string(i), page, {40, y}, {520, 70}, "", 36, TextAlignment::MiddleLeft);
    ShellTextBinder::Of(e).Bind(name, ShellTexts::kStatsRows, fallback[i], static_cast<int>(i));
    Label* value = Text(e, "StatsValue" + std::to_string(i), page, {560, y}, {380, 70}, "", 40,
                        TextAlignment::MiddleRight);
    value->color = i % 2 == 0 ? kNeonCyan : kNeonPink;
    panel->_values[i] = value;
  }
}

void BuildLeaderboardRows(Engine& e, Node* page) {
  auto* panel = page->gameObject().AddComponent<LeaderboardPanel>();
  // Each column ends 10 before the next begins: 30 + 70 = 100 against 110, 110 + 250 = 360 against
  // 370. The last ends at 730 + 230 = 960 on the 980-wide page, so a change to one width shifts
  // the columns after it.
  const float x[] = {30, 110, 370, 560, 730};
  const float w[] = {70, 250, 180, 160, 230};
  const char* fallback[] = {"#", "Distance", "Damage", "Rating", "Date"};
  for (size_t c = 0; c < LeaderboardPanel::kColumns; ++c) {
    Label* head = Text(e, "LeadersHead" + std::to_string(c), page, {x[c], -95}, {w[c], 40}, "", 26,
                       TextAlignment::MiddleLeft);
    ShellTextBinder::Of(e).Bind(head, ShellTexts::kLeaderColumns, fallback[c], static_cast<int>(c));
    head->color = kNeonPink;
  }
  for (size_t r = 0; r < Leaderboard::kSize; ++r) {
    // Rows touch, being 40 high and 40 apart. Ten fit: the tenth starts at -500 and ends at -540.
    float y = -140.0f - 40.0f * static_cast<float>(r);
    for (size_t c = 0; c < LeaderboardPanel::kColumns; ++c) {
      panel->_rows[r][c] = Text(e, "Leaders" + std::to_string(r) + "_" + std::to_string(c), page, {x[c], y},
                                {w[c], 40}, "", 26, TextAlignment::MiddleLeft);
    }
  }
  // Spans y from -160 to -280, the space of the first four rows, so text in both at once would
  // overlap.
  panel->_empty = Text(e, "LeadersEmpty", page, {30, -160}, {920, 120}, "", 32, TextAlignment::MiddleLeft);
  ShellTextBinder::Of(e).Bind(panel->_empty.get(), ShellTexts::kNoRuns, "No runs yet. Win a race to get on the board.");
}

void BuildRunResults(Engine& e, Node* content) {
  Image* window = UiBuilder::MakeImage(e, "RunResultsWindow", content,
                                       UiLayout::At({0.5f, 0.5f}, {0, 0}, {900, 560}), "ui/popup", kWindowColor);
  Node* p = &window->transform();
  // An opaque inside, so that the page under the window does not show through.
  UiBuilder::MakeImage(e, "RunResultsBacking", p, UiLayout::Fill(12), "", kBacking)->raycastTarget = false;
  Label* title = UiBuilder::MakeLabel(e, "RunResultsTitle", p, TopLeft({0, -20}, {900, 80}), "", 52);
  ShellTextBinder::Of(e).Bind(title, ShellTexts::kResultsTitle, "Run results");
  title->color = kNeonPink;
  // The component sits on an object beside the window, not on it, so hiding the window does not
  // take the component with it.
  auto* results = e.CreateObject("RunResults", content)->AddComponent<RunResultsWindow>();
  results->_window = &window->gameObject();
  const char* fallback[] = {"Money earned", "Hits", "Distance", "Rating gained"};
  for (size_t i = 0; i < RunResultsWindow::kRows; ++i) {
    // The fourth row starts at -330 and ends at -394, which leaves the lower part of the 560-high
    // window to the Continue button.
    float y = -120.0f - 70.0f * static_cast<float>(i);
    Label* name = Text(e, "RunResultName" + std::to_string(i), p, {60, y}, {500, 64}, "", 36, TextAlignment::MiddleLeft);
    ShellTextBinder::Of(e).Bind(name, ShellTexts::kResultsRows, fallback[i], static_cast<int>(i));
    Label* value = Text(e, "RunResultValue" + std::to_string(i), p, {560, y}, {280, 64}, "", 40,
                        TextAlignment::MiddleRight);
    value->color = kNeonCyan;
    results->_values[i] = value;
  }
  // The window is a button of its own: a click anywhere on it closes it.
  auto* anywhere = window->gameObject().AddComponent<Button>();
  // The backing image has raycastTarget off, so it does not catch clicks meant for the window
  // behind it.
  anywhere->onClick.AddListener([results] { results->Close(); });
  Button* ok = UiBuilder::MakeButton(e, "RunResultsContinue", p, UiLayout::At({0.5f, 0.12f}, {0, 0}, {360, 90}),
                                     "ui/button", "Continue");
  ShellTextBinder::Of(e).Bind(ok->GetComponentInChildren<Label>(), ShellTexts::kContinue, "Continue");
  ok->onClick.AddListener([results] { results->Close(); });
}

// Gives null for an empty reference or a label without a parent, and BuildMenuStats then skips
// that page.
Node* PageOf(const Ref<Label>& title) {
  Label* label = title.get();
  return label ? label->transform().parent() : nullptr;
}

}  // namespace

void BuildMenuStats(Engine& e, Node* content, UIReferences& refs) {
  if (Node* page = PageOf(refs._PanelSatas)) BuildStatisticsRows(e, page);
  if (Node* page = PageOf(refs._PanelLeaderboard)) BuildLeaderboardRows(e, page);
  // Comes last, so the window is appended to content after the children already there and is drawn
  // over them.
  BuildRunResults(e, content);
}

}  // namespace sky
