#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SOGamePlayer.h"
#include "core/StaticCallback.h"
#include "menu/events/RetryPause.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdsRewardedAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace sky {

// The menu's rewarded adverts: money (+10, at most five a day by the
// world-time service's day of the month) and the double-damage buff.
class AdsManager : public Component {
 public:
  static constexpr int kMoneyPerAdvert = 10;
  static constexpr int kMoneyAdvertsPerDay = 5;
  static constexpr const char* kTriesKey = "_CurTryings";
  static constexpr const char* kDayKey = "GetCurrentData";
  static constexpr const char* kWorldTimePath = "/api/timezone/Europe/Moscow";

  static inline StaticCallback<Button*> GetBuff;
  static inline StaticCallback<Button*> GetButInteract;

  std::shared_ptr<AdsRewardedAd> rewardedAd;
  std::string _AdID;          // the advert unit (application setting)
  std::string _worldTimeUrl;  // base address of the world-time service (application setting)
  Ref<Button> _buttonADS;
  Ref<Button> _buttonGetMoney;
  SOGamePlayer* _sogp = nullptr;
  Ref<Label> _textM;  // the money label of the label register
  std::vector<std::string> _currentData;
  int currentDate = 0;
  int GetCurrentData = 0;
  int count = 0;
  int selectedAds = 0;

  AdsManager();
  void OnCreated() override;
  void OnStarted() override;

  void UserChoseToWatchAd(int id);
  void OpenADS();
  void CheckData();
  void ReloadADS();

  // Reads a world-time answer into _currentData and currentDate; false (and
  // nothing changed) when the body holds no usable "datetime".
  bool TakeTimeAnswer(const std::string& body);
  // Failed world-time requests so far, and the pause chosen after the last.
  int failedTimeRequests() const { return failedTimeRequests_; }

 private:
  Routine GetDateTime();
  void DayCheck();
  void OnReward();
  void Attach(const std::shared_ptr<AdsRewardedAd>& ad);

  RetryPause retry_;
  int failedTimeRequests_ = 0;
};

}  // namespace sky
