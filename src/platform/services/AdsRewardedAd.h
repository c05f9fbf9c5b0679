#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdsTypes.h"

namespace sky {

// One rewarded video advert of the advertising provider (AdsProvider): create it for a
// unit identifier, attach the handlers, load it with a request, ask whether it is loaded,
// show it. Every notification arrives later, on the main thread, from the provider's
// delivery in the frame loop; an advert is kept alive until its notifications are out.
class AdsRewardedAd : public std::enable_shared_from_this<AdsRewardedAd> {
 public:
  enum class State { Created, Loading, Loaded, FailedToLoad, Showing, Shown };

  static std::shared_ptr<AdsRewardedAd> Create(std::string unitId);

  std::function<void()> OnAdLoaded;
  std::function<void(const AdsError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdsError&)> OnAdFailedToShow;
  std::function<void(const AdsReward&)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdsRequest& request);
  bool IsLoaded() const { return state_ == State::Loaded; }
  void Show();

  State state() const { return state_; }
  const std::string& unitId() const { return unitId_; }
  static const char* NameOf(State state);

 private:
  friend class AdsProvider;
  explicit AdsRewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
  std::string unitId_;
  State state_ = State::Created;
};

}  // namespace sky
