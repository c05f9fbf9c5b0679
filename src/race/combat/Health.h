#pragma once

#include <string>
#include <vector>

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class Image;

// On the race screen's energy bar: the gun's energy level (100 when full). Every shot
// costs its energy, every energy ball gives 5; the bar's picture follows the level, and an
// empty bar blinks and stops the gun.
class Health final : public Component {
 public:
  static constexpr int kFull = 100;
  static constexpr int kBallEnergy = 5;
  static constexpr int kBlinkPictureA = 10;
  static constexpr int kBlinkPictureB = 11;

  // Raised when a shot leaves the level at 0 or below.
  static inline StaticCallback<> _needEnergy;
  // Raised when an energy ball is collected.
  static inline StaticCallback<> ReloadGun;

  std::vector<std::string> _health;  // pictures: 0 full, higher ones less energy; at least 12
  Image* _healthBar = nullptr;       // the image on the same object
  int _index = 0;                    // picture shown
  int _healthLev = kFull;            // energy level

  void OnStarted() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void MinusEnergy(int obj);
  void AddEnergy();
  void ReloadPlayer();
  void OnHealthChanged();
  Routine FadeInOut();

  // The picture index for a level with `pictures` pictures (the index is unchanged, -1,
  // when there is at most one picture).
  static int PictureIndex(int level, int pictures);

 private:
  void ShowPicture(int index);
  bool subscribed_ = false;
};

}  // namespace sky
