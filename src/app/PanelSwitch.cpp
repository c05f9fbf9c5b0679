/*
 * Copies the animator's boolean to the panel and its opposite to the openers, calling SetActive
 * just where the state differs. Without an animator the panel counts as closed.
 */
#include "app/PanelSwitch.h"

#include "platform/render/Animator.h"

namespace sky {

void PanelSwitch::OnStarted() { OnFrame(); }

void PanelSwitch::OnFrame() {
  bool open = _anim && _anim->GetBool(_parameter);
  if (GameObject* panel = _panel.get(); panel && panel->activeSelf() != open) panel->SetActive(open);
  for (const ObjectRef& ref : _openers) {
    if (GameObject* opener = ref.get(); opener && opener->activeSelf() == open) opener->SetActive(!open);
  }
}

}  // namespace sky
