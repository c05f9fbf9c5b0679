#pragma once

#include <memory>

#include "platform/engine/Engine.h"

namespace sky {

class AdsRewardedAd;
class Button;
class Label;

// The window's stand-in for a rewarded advert: a full-window panel with a countdown and a
// close button, over every scene. Watching to the end earns the reward; closing early
// does not. The countdown runs on real time, so a paused race still sees it end.
class AdStandIn : public Component {
 public:
  static constexpr double kSeconds = 5.0;

  // Makes the stand-in's object (kept across scene loads) and hands it the provider's shows.
  static AdStandIn* Install(Engine& engine);

  void OnFrame() override;
  void OnDestroyed() override;

  void Present(std::shared_ptr<AdsRewardedAd> ad, double seconds);
  // Ends the showing advert: watched to the end or closed early.
  void Finish(bool watchedToEnd);
  bool showing() const { return ad_ != nullptr; }

 private:
  void ShowCountdown(int seconds);

  GameObject* panel_ = nullptr;
  Label* countdown_ = nullptr;
  std::shared_ptr<AdsRewardedAd> ad_;
  double remaining_ = 0.0;
  int shownSeconds_ = -1;
  char text_[48] = {};
};

}  // namespace sky
