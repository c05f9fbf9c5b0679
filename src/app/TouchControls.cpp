/*
 * Remembers each control's colour at start, then hides the pictures by zeroing alpha alone until
 * the input reports a touch screen.
 */
#include "app/TouchControls.h"

#include "platform/ui/Image.h"

namespace sky {

void TouchControls::OnStarted() {
  colors_.clear();
  // A missing image still adds an entry, so colors_[i] belongs to _controls[i].
  for (const Ref<Image>& image : _controls) colors_.push_back(image.get() ? image->color : Color::White());
  SetShown(engine().input().touchScreenSeen());
}

void TouchControls::OnFrame() {
  if (!shown_ && engine().input().touchScreenSeen()) SetShown(true);
}

void TouchControls::SetShown(bool shown) {
  shown_ = shown;
  for (size_t i = 0; i < _controls.size(); ++i) {
    Image* image = _controls[i].get();
    if (!image) continue;
    Color c = colors_[i];
    if (!shown) c.a = 0.0f;
    image->color = c;
  }
}

}  // namespace sky
