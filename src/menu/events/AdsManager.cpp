/*
 * Runs the rewarded adverts and keeps the daily count of money adverts. Startup prepares an advert
 * and asks a world-time service for the day of the month, repeating until an answer is usable.
 * That day, compared with the stored one, decides whether the stored count still holds. The id
 * kept by UserChoseToWatchAd is read when the reward arrives and separates money from the buff.
 */
#include "menu/events/AdsManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AdsProvider.h"

namespace sky {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

AdsManager::AdsManager() {
  // Invoke finds these operations by name, so the strings must match the ones passed to it.
  RegisterOperation("OpenADS", [this] { OpenADS(); });
  RegisterOperation("CheckData", [this] { CheckData(); });
}

void AdsManager::OnCreated() {
  Ref<AdsManager> self = this;
  AdsProvider::Initialize([self] {
    if (self) self->ReloadADS();
  });
  // With both days still at their initial 0 this takes over the stored count; the comparison with
  // the real day follows in GetDateTime.
  DayCheck();
}

void AdsManager::OnStarted() {
  GetButInteract.Raise(_buttonADS.get());
  // With no stored day the member stays 0, which no accepted day (1 to 31) equals, so the count
  // then starts from zero.
  if (PreferenceStore::HasKey(kDayKey)) GetCurrentData = PreferenceStore::GetInt(kDayKey);
  StartRoutine(GetDateTime(), "GetDateTime");
}

void AdsManager::ReloadADS() {
  rewardedAd = AdsRewardedAd::Create(_AdID);
  Attach(rewardedAd);
  rewardedAd->LoadAd(AdsRequest{});
}

void AdsManager::Attach(const std::shared_ptr<AdsRewardedAd>& ad) {
  Ref<AdsManager> self = this;
  ad->OnAdLoaded = [] { Log::Line("HandleRewardedAdLoaded event received"); };
  ad->OnAdOpening = [] { Log::Line("HandleRewardedAdOpening event received"); };
  ad->OnAdFailedToShow = [](const AdsError& error) {
    Log::Line("HandleRewardedAdFailedToShow event received with message: " + error.message);
  };
  ad->OnAdClosed = [self] {
    Log::Line("HandleRewardedAdClosed event received");
    if (self) self->ReloadADS();
  };
  ad->OnUserEarnedReward = [self](const AdsReward&) {
    if (self) self->OnReward();
  };
}

Routine AdsManager::GetDateTime() {
  while (true) {
    // Trailing slashes are dropped because kWorldTimePath begins with its own.
    std::string base = _worldTimeUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::shared_ptr<WebRequest> request = WebRequest::Get(base + kWorldTimePath);
    // A named awaiter holding a plain pointer: GCC 12 may destroy the captures
    // of a temporary awaiter twice.
    const WebRequest* pending = request.get();
    WaitUntil answered{[pending] { return pending->isDone(); }};
    co_await answered;
    // A successful transfer can still carry an unusable body, so both conditions must hold before
    // the retries end.
    bool ok = request->result() == WebRequest::Result::Success && TakeTimeAnswer(request->text());
    if (ok) {
      retry_.Reset();
      // The count has to be settled here before CheckData judges the button by it half a second
      // later.
      DayCheck();
      Invoke("CheckData", 0.5f);
      co_return;
    }
    ++failedTimeRequests_;
    const float pause = retry_.Next();
    std::string why = request->result() == WebRequest::Result::Success ? "no date in the answer" : request->error();
    Log::Format("world time request %d failed (%s); next try in %.0f s", failedTimeRequests_, why.c_str(),
                static_cast<double>(pause));
    co_await WaitSeconds{pause};
  }
}

bool AdsManager::TakeTimeAnswer(const std::string& body) {
  // With exceptions off, malformed text gives a discarded value, which the is_object test rejects.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("datetime") || !j["datetime"].is_string()) return false;
  const std::string datetime = j["datetime"].get<std::string>();
  std::vector<std::string> date = Split(Split(datetime, 'T')[0], '.');
  std::vector<std::string> ymd = Split(date[0], '-');
  if (ymd.size() < 3) return false;
  int day = 0;
  auto r = std::from_chars(ymd[2].data(), ymd[2].data() + ymd[2].size(), day);
  // The whole field must be a number in range: "07" gives 7, while "7x" and "32" are refused. The
  // members are assigned after this last check, so a refused answer leaves them as they were.
  if (r.ec != std::errc() || r.ptr != ymd[2].data() + ymd[2].size() || day < 1 || day > 31) return false;
  _currentData = std::move(date);
  currentDate = day;
  return true;
}

void AdsManager::DayCheck() {
  if (currentDate != GetCurrentData) {
    Log::Line("не равны");
    count = 0;
    PreferenceStore::SetInt(kTriesKey, 0);
  } else {
    count = PreferenceStore::GetInt(kTriesKey, 0);
  }
}

void AdsManager::CheckData() {
  // At or past the limit: a reward earned before the day was known may have
  // taken the count beyond five.
  if (currentDate == GetCurrentData && count >= kMoneyAdvertsPerDay && _buttonGetMoney) {
    _buttonGetMoney->SetInteractable(false);
  }
}

void AdsManager::UserChoseToWatchAd(int id) {
  Invoke("OpenADS", 0.5f);
  // Set before the delayed OpenADS runs, and read later by OnReward.
  selectedAds = id;
}

void AdsManager::OpenADS() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void AdsManager::OnReward() {
  // Id 0 stands for the buff, other ids for money.
  if (selectedAds != 0) {
    if (_sogp) {
      _sogp->_cm += kMoneyPerAdvert;
      if (_textM) _textM->SetText(SOGamePlayer::TwoDecimals(_sogp->_cm));
    }
    count += 1;
    PreferenceStore::SetInt(kTriesKey, count);
    PreferenceStore::SetInt(kDayKey, currentDate);
    // The fifth reward returns without a reload here; OnAdClosed still loads the next advert.
    if (count >= kMoneyAdvertsPerDay) {
      if (_buttonGetMoney) _buttonGetMoney->SetInteractable(false);
      return;
    }
    ReloadADS();
    return;
  }
  // The handlers run before the button is switched off, so one that enables it during the raise
  // does not have the last word.
  GetBuff.Raise(_buttonADS.get());
  if (_buttonADS) _buttonADS->SetInteractable(false);
  ReloadADS();
}

}  // namespace sky
