/*
 * Compares the player's money and rating with the last pair seen and redraws both labels when
 * either differs. Refresh holds no state of its own, so a call from elsewhere leaves that
 * comparison untouched.
 */
#include "app/MoneyLabels.h"

#include <cstdio>

#include "app/UIReferences.h"
#include "core/GameData.h"

namespace sky {
namespace {

// The result can be null, so each caller checks it before use.
const SOGamePlayer* Player() {
  try {
    return &GameData::Instance().player;
  } catch (const std::exception&) {
    return nullptr;  // the catalogues could not be read; the reason is in the log
  }
}

}  // namespace

void MoneyLabels::Refresh() {
  UIReferences* r = UIReferences::_instance.get();
  const SOGamePlayer* p = Player();
  if (!r || !p) return;
  char text[64];
  if (Label* money = r->_textM.get()) {
    std::snprintf(text, sizeof text, "CM: %.2f", static_cast<double>(p->_cm));
    money->SetText(text);
  }
  if (Label* rating = r->_textRT.get()) {
    std::snprintf(text, sizeof text, "Rating: %.2f", static_cast<double>(p->_rating));
    rating->SetText(text);
  }
}

void MoneyLabels::OnStarted() { OnFrame(); }

void MoneyLabels::OnFrame() {
  const SOGamePlayer* p = Player();
  // The flag forces the first draw even if the values happen to equal the initial -1.
  if (!p || (shown_ && p->_cm == shownMoney_ && p->_rating == shownRating_)) return;
  shown_ = true;
  shownMoney_ = p->_cm;
  shownRating_ = p->_rating;
  Refresh();
}

}  // namespace sky
