/*
 * Lets an Escape press close at most one open item, and claims the press through
 * BackKeyGate::swallowed when it did. A press that is already swallowed, or that finds nothing
 * open, is left as it is.
 */
#include "app/ShellBackKey.h"

#include "app/BackKeyGate.h"
#include "app/GameSource.h"
#include "app/MainUI.h"

namespace sky {

void ShellBackKey::OnFrame() {
  if (!engine().input().GetKeyDown(Key::Escape) || BackKeyGate::swallowed) return;
  if (!CloseOne()) return;
  BackKeyGate::swallowed = true;
  if (GameSource* source = engine().FindObjectOfType<GameSource>()) source->CancelInvoke("CloaseApp");
}

bool ShellBackKey::CloseOne() {
  // List order decides: with two windows open, the first listed closes and the other waits for the
  // next press.
  for (const ObjectRef& ref : _windows) {
    if (GameObject* window = ref.get(); window && window->activeSelf()) {
      window->SetActive(false);
      return true;
    }
  }
  if (_settings && _settings->_animFlag) {
    _settings->OpenSettings();
    return true;
  }
  return false;
}

}  // namespace sky
