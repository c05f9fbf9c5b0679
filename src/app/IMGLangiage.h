#pragma once

#include "app/StartingMainGlobal.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace sky {

// On the car shop's buy button: when the pointer comes over the button, its highlighted
// picture becomes the buy-button picture of the current language.
class IMGLangiage : public Component {
 public:
  static constexpr size_t kHighlightedBuyPicture = 1;

  Ref<StartingMainGlobal> _lngIMG;
  Ref<Button> _buyBtn;

  void OnPointerEntered(const PointerEvent& e) override;

  // The highlighted picture of `_buyBtn` becomes position 1 of the language's pictures
  // ("EN": the English ones, any other value: the Russian ones); its pressed, selected
  // and disabled pictures are cleared.
  void OnHover();
};

}  // namespace sky
