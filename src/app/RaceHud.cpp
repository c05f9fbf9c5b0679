/*
 * Reads the race objects late in the frame and passes each number through Show, which skips
 * unchanged values, formats the rest with FormatValue and keeps the text in that label's Shown
 * record. A source that is absent is passed over, so its label keeps its last text.
 */
#include "app/RaceHud.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Label.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/EnergyHP.h"
#include "race/combat/Health.h"
#include "race/combat/Tech.h"

namespace sky {

void RaceHud::FormatValue(char* out, size_t size, float value) {
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(value > 0.0f)) value = 0.0f;  // a shield driven below 0 shows as empty, like its bar
  // 13.46 becomes 13.5 and keeps its decimal; 12.98 becomes 13.0 and is written as "13".
  float tenths = std::round(value * 10.0f) / 10.0f;
  if (std::fabs(tenths - std::round(tenths)) < 0.01f) {
    std::snprintf(out, size, "%.0f", std::round(tenths));
  } else {
    std::snprintf(out, size, "%.1f", tenths);
  }
}

void RaceHud::Show(Label* label, Shown& shown, float value, float full, const char* unit) {
  if (!label) return;
  if (value == shown.value && full == shown.full) return;
  shown.value = value;
  shown.full = full;
  char number[16];
  FormatValue(number, sizeof number, value);
  // A full value above 0 selects the "now / full" form. Energy and distance pass 0 to avoid it,
  // and distance adds its unit instead.
  if (full > 0.0f) {
    char whole[16];
    FormatValue(whole, sizeof whole, full);
    // Each part has at most 15 characters, so the pair with its separator needs 33 and fits the
    // 48-byte buffer.
    std::snprintf(shown.text, sizeof shown.text, "%s / %s", number, whole);
  } else if (unit && *unit) {
    std::snprintf(shown.text, sizeof shown.text, "%s %s", number, unit);
  } else {
    std::snprintf(shown.text, sizeof shown.text, "%s", number);
  }
  label->SetText(shown.text);
}

void RaceHud::OnLateFrame() {
  if (const EnergyHP* car = _car.get()) {
    Show(_shieldText.get(), shield_, car->_energyHP, car->fullShield(), nullptr);
    Show(_healthText.get(), health_, car->_health, car->fullHealth(), nullptr);
  }
  if (const Health* energy = _energy.get()) {
    Show(_energyText.get(), energy_, static_cast<float>(energy->_healthLev), 0.0f, nullptr);
  }
  if (const EnemyUI* boss = _boss.get()) Show(_bossText.get(), boss_, boss->realHelth, boss->_enemyHealth, nullptr);
  if (const Tech* tech = _tech.get()) {
    // Whole units: the read-out changes a few times a second, not every frame.
    Show(_distanceText.get(), distance_, std::floor(tech->Sum), 0.0f, _distanceUnit.c_str());
  }
  GameObject* offer = _adsButton.get();
  GameObject* menu = _menuButton.get();
  // The menu button follows the offer both ways, and SetActive is called just when the two differ.
  if (offer && menu && menu->activeSelf() != offer->activeSelf()) menu->SetActive(offer->activeSelf());
}

}  // namespace sky
