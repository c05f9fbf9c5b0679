#pragma once

#include "race/combat/EnemyBulletPooler.h"

namespace sky {

// A pool with exactly the members and operations of EnemyBulletPooler, kept as its own type
// for callers that want to tell player pools apart. The guns of the game use EnemyBulletPooler.
template <class T>
class PlayerBulletPooler : public EnemyBulletPooler<T> {
 public:
  using EnemyBulletPooler<T>::EnemyBulletPooler;
};

}  // namespace sky
