/*
 * Copies interface texts, picked by fixed index, into the labels held by UIReferences.
 */
#include "app/TranslatorUI.h"

#include "core/Translator.h"
#include "app/UIReferences.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

void Put(const Ref<Label>& label, size_t index) {
  if (Label* l = label.get()) l->SetText(Translator::Text(index));
}

}  // namespace

void TranslatorUI::OnStarted() {
  // The register sets _instance in its OnCreated, which must have run by now or no caption is
  // written.
  UIReferences* r = UIReferences::_instance.get();
  if (!r) {
    Log::Line("TranslatorUI: no label register in the scene");
    return;
  }
  Put(r->_garage, 7);
  Put(r->_shop, 8);
  // A tab and its panel title share one entry, so 9, 10 and 11 are written twice.
  Put(r->_events, 9);
  Put(r->_PanelEvents, 9);
  Put(r->_leaders, 10);
  Put(r->_PanelLeaderboard, 10);
  Put(r->_stats, 11);
  Put(r->_PanelSatas, 11);
  Put(r->_SettingsMain, 0);
  Put(r->_SettingsQuality, 1);
  Put(r->_SettingsAudio, 2);
  Put(r->_SettingsSound, 3);
  Put(r->_SettingsFX, 4);
  Put(r->_SettingsScreen, 5);
  Put(r->_SettingsScreenInfo, 6);
  Put(r->_ButtonUpgradeText, 12);
}

}  // namespace sky
