/*
 * Swaps the buy button's highlighted picture for the current language's one when the pointer
 * enters.
 */
#include "app/IMGLangiage.h"

#include "platform/log/Log.h"

namespace sky {

void IMGLangiage::OnPointerEntered(const PointerEvent&) { OnHover(); }

void IMGLangiage::OnHover() {
  StartingMainGlobal* global = _lngIMG.get();
  Button* button = _buyBtn.get();
  if (!global || !button) {
    Log::Line("IMGLangiage: the buy button or the language pictures are not set");
    return;
  }
  const std::string& picture = global->LanguagePicture(kHighlightedBuyPicture);
  // With no picture for the language, the button keeps all its states.
  if (picture.empty()) return;
  PictureStates& states = button->pictureStates;
  states.highlightedPicture = picture;
  states.pressedPicture.clear();
  states.selectedPicture.clear();
  states.disabledPicture.clear();
  // The states were edited in place, so the button is told to refresh.
  button->RefreshState();
}

}  // namespace sky
