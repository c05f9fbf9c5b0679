/*
 * Holds the advert's side of the exchange: it starts a load once, then leaves later state changes
 * and handler calls to AdsProvider.
 */
#include "platform/services/AdsRewardedAd.h"

#include "platform/services/AdsProvider.h"

namespace sky {

std::shared_ptr<AdsRewardedAd> AdsRewardedAd::Create(std::string unitId) {
  // The constructor is private, which rules out make_shared; shared ownership is required because
  // LoadAd and Show call shared_from_this.
  return std::shared_ptr<AdsRewardedAd>(new AdsRewardedAd(std::move(unitId)));
}

void AdsRewardedAd::LoadAd(const AdsRequest&) {
  if (state_ != State::Created) return;  // an advert loads once; a fresh one is made for the next
  state_ = State::Loading;
  AdsProvider::RequestLoad(shared_from_this());
}

void AdsRewardedAd::Show() { AdsProvider::RequestShow(shared_from_this()); }

const char* AdsRewardedAd::NameOf(State state) {
  switch (state) {
    case State::Created: return "created";
    case State::Loading: return "loading";
    case State::Loaded: return "loaded";
    case State::FailedToLoad: return "failed to load";
    case State::Showing: return "showing";
    case State::Shown: return "shown";
  }
  return "?";
}

}  // namespace sky
