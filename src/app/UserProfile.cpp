/*
 * Fills two labels from the translation table at start and logs the typed text on a click.
 */
#include "app/UserProfile.h"

#include "core/Translator.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

void ShowEntry(const Ref<Label>& label, size_t index) {
  Label* l = label.get();
  if (!l) return;
  // An index past the table's end leaves the label untouched and is logged.
  if (index < Translator::_translates.size()) {
    l->SetText(Translator::Text(index));
  } else {
    Log::Format("UserProfile: no interface text %zu", index);
  }
}

}  // namespace

void UserProfile::OnStarted() {
  ShowEntry(_labInfo, kInfoText);
  ShowEntry(_saveInfo, kSavedText);
}

void UserProfile::OnClickSave() {
  if (InputField* field = _emailText.get()) Log::Line(field->text());
}

}  // namespace sky
