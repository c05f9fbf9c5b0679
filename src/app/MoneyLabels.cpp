#include "app/MoneyLabels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/UIReferences.h"
#include "core/GameData.h"

namespace sky {
namespace {

const SOGamePlayer* Player() {
  try {
    return &GameData::Instance().player;
  } catch (const std::exception&) {
    return nullptr;  // the catalogues could not be read; the reason is in the log
  }
}

// Writes prefix + value unless the label already shows the value, with or without the prefix:
// the advert's reward writes the bare number, and that stays.
void ShowUnlessShown(Label& label, const char* prefix, float value) {
  char number[48];
  std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
  const std::string& shown = label.text();
  size_t prefixLength = std::strlen(prefix);
  bool bare = shown == number;
  bool prefixed = shown.size() > prefixLength && shown.compare(0, prefixLength, prefix) == 0 &&
                  shown.compare(prefixLength, std::string::npos, number) == 0;
  if (bare || prefixed) return;
  char text[64];
  std::snprintf(text, sizeof text, "%s%s", prefix, number);
  label.SetText(text);
}

}  // namespace

void MoneyLabels::Refresh() {
  UIReferences* r = UIReferences::_instance.get();
  const SOGamePlayer* p = Player();
  if (!r || !p) return;
  if (Label* money = r->_textM.get()) ShowUnlessShown(*money, "CM: ", p->_cm);
  if (Label* rating = r->_textRT.get()) ShowUnlessShown(*rating, "Rating: ", p->_rating);
}

void MoneyLabels::OnStarted() { OnFrame(); }

void MoneyLabels::OnFrame() {
  const SOGamePlayer* p = Player();
  if (!p || (shown_ && p->_cm == shownMoney_ && p->_rating == shownRating_)) return;
  shown_ = true;
  shownMoney_ = p->_cm;
  shownRating_ = p->_rating;
  Refresh();
}

}  // namespace sky
