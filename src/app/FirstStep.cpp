/*
 * Shows or hides the welcome window according to a stored preference, and fills in its text from
 * the translation table.
 */
#include "app/FirstStep.h"

#include "core/Translator.h"
#include "platform/log/Log.h"
#include "platform/io/PreferenceStore.h"

namespace sky {

void FirstStep::OnStarted() {
  if (GameObject* window = _FirstWindow.get()) window->SetActive(!PreferenceStore::HasKey(kKey));
  Label* welcome = _welcome.get();
  if (!welcome) return;
  // The index must be below the size: position 23 needs at least 24 texts, otherwise the label
  // keeps its text.
  if (Translator::_translates.size() > kWelcomeText) {
    welcome->SetText(Translator::Text(kWelcomeText));
  } else {
    Log::Format("FirstStep: no interface text %zu for the welcome window", kWelcomeText);
  }
}

void FirstStep::OkFirstStep() {
  if (GameObject* window = _FirstWindow.get()) window->SetActive(false);
  PreferenceStore::SetInt(kKey, 1);
}

}  // namespace sky
