#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// A marker that scene objects may carry; it has no behaviour.
class EnemyShootBullet : public Component {
 public:
  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace sky
