/*
 * Picks a loading picture, puts it on the background and takes the cover away after a fixed time.
 * The pick is made at creation and used at the start, which also begins the routine that hides the
 * object, whether or not a picture was found.
 */
#include "app/ScreenLoaderLevel.h"

#include "platform/log/Log.h"

namespace sky {

int ScreenLoaderLevel::ReceivedCount(const ScreenBase& screens) {
  int count = 0;
  for (const ListScreens& s : screens._BDScreens) count += s._isRecieve ? 1 : 0;
  return count;
}

void ScreenLoaderLevel::OnCreated() {
  // With no received picture the range [0, 0) gives 0.
  index = engine().random().Range(0, _SB ? ReceivedCount(*_SB) : 0);
}

void ScreenLoaderLevel::OnStarted() {
  RawImage* background = _background.get();
  // The size test also covers an empty list: index 0 is not below size 0, so the case is logged
  // and nothing is read past the end.
  if (_SB && background && index >= 0 && static_cast<size_t>(index) < _SB->_BDScreens.size()) {
    background->texture = _SB->_BDScreens[static_cast<size_t>(index)]._screen;
  } else {
    Log::Format("ScreenLoaderLevel: no loading picture at position %d", index);
  }
  StartRoutine(ClosePreloader(), "ClosePreloader");
}

Routine ScreenLoaderLevel::ClosePreloader() {
  co_await WaitSeconds{kShowSeconds};
  gameObject().SetActive(false);
  StopRoutine("ClosePreloader");
}

}  // namespace sky
