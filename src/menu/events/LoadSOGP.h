#pragma once

#include "core/SOGamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// The menu's money and rating labels. Purchases call ReplaceUI (directly or
// through their change callbacks) so the money label follows the statistics.
class LoadSOGP : public Component {
 public:
  static inline Ref<LoadSOGP> _instance;

  SOGamePlayer* _sogp = nullptr;
  Ref<Label> _textM;   // the label register's money label
  Ref<Label> _textRT;  // the label register's rating label

  void OnStarted() override;
  void OnDestroyed() override;

  void ReplaceUI();
  // Refreshes the money label of the live menu, if any.
  static void RefreshMoney();

 private:
  bool subscribed_ = false;
};

}  // namespace sky
