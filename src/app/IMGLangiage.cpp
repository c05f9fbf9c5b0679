#include "app/IMGLangiage.h"

#include "core/GlobalSettings.h"
#include "platform/engine/Log.h"

namespace sky {

void IMGLangiage::OnPointerEntered(const PointerEvent&) { OnHover(); }

void IMGLangiage::OnHover() {
  StartingMainGlobal* global = _lngIMG.get();
  Button* button = _buyBtn.get();
  if (!global || !button) {
    Log::Line("IMGLangiage: the buy button or the language pictures are not set");
    return;
  }
  const std::vector<std::string>& pictures =
      GlobalSettings::_language == "EN" ? global->_lngIMG._EN : global->_lngIMG._RU;
  if (pictures.size() <= kHighlightedBuyPicture) {
    Log::Format("IMGLangiage: the %s picture list has no position %zu", GlobalSettings::_language.c_str(),
                kHighlightedBuyPicture);
    return;
  }
  PictureStates& states = button->pictureStates;
  states.highlightedPicture = pictures[kHighlightedBuyPicture];
  states.pressedPicture.clear();
  states.selectedPicture.clear();
  states.disabledPicture.clear();
  button->RefreshState();
}

}  // namespace sky
