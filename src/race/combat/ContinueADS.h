#pragma once

#include <memory>
#include <string>

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class AdsRewardedAd;
struct AdsError;
struct AdsReward;

// The second chance after a defeat: a rewarded video advert; when its reward is earned,
// `Continue` restores the car and the race goes on.
class ContinueADS : public Component {
 public:
  static constexpr const char* kDefaultAdUnit = "neon-skyway-second-chance";

  // Raised when the advert's reward is earned.
  static inline StaticCallback<> Continue;

  std::shared_ptr<AdsRewardedAd> rewardedAd;  // the advert loading or loaded
  std::string _AdID = kDefaultAdUnit;         // advert unit identifier

  void OnCreated() override;
  void OnStarted() override;

  // The second-chance button's handler: shows the advert when it is loaded.
  void UserChoseToWatchAd();
  // Creates and loads a fresh advert.
  void ReloadADS();
  void OpenADS();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdsError& error);
  void HandleRewardedAdFailedToLoad(const AdsError& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const AdsReward& reward);
};

}  // namespace sky
