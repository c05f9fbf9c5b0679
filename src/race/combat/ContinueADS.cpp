/*
 * Keeps a rewarded advert ready and turns an earned reward into a second chance in the race.
 * ReloadADS builds the advert, wires its notifications to the handlers and starts the load;
 * UserChoseToWatchAd shows it once loaded. Closing the advert or earning its reward loads a
 * replacement, and the reward also raises Continue and deactivates this object.
 */
#include "race/combat/ContinueADS.h"

#include "platform/log/Log.h"
#include "platform/services/AdsProvider.h"

namespace sky {

void ContinueADS::OnCreated() {
  Ref<ContinueADS> self(this);
  AdsProvider::Initialize([self] {
    if (ContinueADS* c = self.get()) c->ReloadADS();
  });
}

void ContinueADS::OnStarted() { ReloadADS(); }

void ContinueADS::ReloadADS() {
  // Replaces the advert held so far, so a later IsLoaded check looks at the new one.
  rewardedAd = AdsRewardedAd::Create(_AdID);
  // The provider may deliver a notification after this scene is gone: the handlers reach
  // this component only while it lives.
  Ref<ContinueADS> self(this);
  // The handlers are attached before LoadAd, so even a load that completes at once finds them in
  // place.
  rewardedAd->OnAdLoaded = [self] {
    if (ContinueADS* c = self.get()) c->HandleRewardedAdLoaded();
  };
  rewardedAd->OnAdOpening = [self] {
    if (ContinueADS* c = self.get()) c->HandleRewardedAdOpening();
  };
  rewardedAd->OnAdFailedToShow = [self](const AdsError& e) {
    if (ContinueADS* c = self.get()) c->HandleRewardedAdFailedToShow(e);
  };
  rewardedAd->OnUserEarnedReward = [self](const AdsReward& r) {
    if (ContinueADS* c = self.get()) c->HandleUserEarnedReward(r);
  };
  rewardedAd->OnAdClosed = [self] {
    if (ContinueADS* c = self.get()) c->HandleRewardedAdClosed();
  };
  // A failed load is not reported (HandleRewardedAdFailedToLoad stays unattached): the
  // next ReloadADS is the only retry.
  rewardedAd->LoadAd(AdsRequest::Default());
}

void ContinueADS::UserChoseToWatchAd() {
  // A press before an advert has loaded does nothing.
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void ContinueADS::OpenADS() { Log::Line("openads"); }

void ContinueADS::HandleRewardedAdLoaded() { Log::Line("HandleRewardedAdLoaded event received"); }

void ContinueADS::HandleRewardedAdOpening() { Log::Line("HandleRewardedAdOpening event received"); }

void ContinueADS::HandleRewardedAdFailedToShow(const AdsError& error) {
  Log::Format("HandleRewardedAdFailedToShow event received with message: %s", error.message.c_str());
}

void ContinueADS::HandleRewardedAdFailedToLoad(const AdsError& error) {
  Log::Format("HandleRewardedAdFailedToLoad event received with message: %s", error.message.c_str());
}

void ContinueADS::HandleRewardedAdClosed() {
  Log::Line("HandleRewardedAdClosed event received");
  ReloadADS();
}

void ContinueADS::HandleUserEarnedReward(const AdsReward&) {
  // EnergyHP::ReloadPlayer answers this by refilling shield and health and setting the time scale
  // back to 1; Health::ReloadPlayer refills the gun's energy.
  Continue.Raise();
  ReloadADS();
  gameObject().SetActive(false);
}

}  // namespace sky
