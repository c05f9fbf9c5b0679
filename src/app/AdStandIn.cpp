/*
 * Shows a countdown panel in place of a rewarded advert and reports to AdsProvider whether it was
 * watched to the end. Install builds the hidden panel and registers a presenter; the provider's
 * shows then arrive in Present, and OnFrame counts them down. Both the close button and the
 * countdown end in Finish, and a non-null ad_ is what marks a show as running.
 */
#include "app/AdStandIn.h"

#include <cmath>
#include <cstdio>

#include "core/GlobalSettings.h"
#include "platform/services/AdsProvider.h"
#include "platform/services/AdsRewardedAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// Authored look of the stand-in, in the 1920 x 1080 reference.
constexpr int kSortingOrder = 1000;  // above every scene's canvas
const Color kBackdrop{0.02f, 0.0f, 0.05f, 0.96f};

bool Russian() { return GlobalSettings::_language == "RU"; }

}  // namespace

AdStandIn* AdStandIn::Install(Engine& engine) {
  GameObject* canvas = UiBuilder::MakeCanvas(engine, "AdStandInCanvas", kSortingOrder);
  engine.KeepAcrossLoads(canvas);
  Node* root = &canvas->transform();
  auto* self = canvas->AddComponent<AdStandIn>();

  Image* panel = UiBuilder::MakeImage(engine, "AdStandIn", root, UiLayout::Fill(), "", kBackdrop);
  self->panel_ = &panel->gameObject();
  Node* p = &panel->transform();
  UiBuilder::MakeLabel(engine, "AdTitle", p, UiLayout::At({0.5f, 0.5f}, {0.0f, 160.0f}, {1200.0f, 140.0f}),
                       Russian() ? "РЕКЛАМА" : "ADVERT", 96);
  self->countdown_ =
      UiBuilder::MakeLabel(engine, "AdCountdown", p, UiLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 90.0f}), "", 48);
  Button* close = UiBuilder::MakeButton(engine, "AdCloseButton", p, UiLayout::At({1.0f, 1.0f}, {-120.0f, -90.0f}, {180.0f, 110.0f}),
                                        "ui/button", Russian() ? "Закрыть" : "Close");
  close->onClick.AddListener([self] { self->Finish(false); });
  self->panel_->SetActive(false);

  AdsProvider::SetPresenter(
      [ref = Ref<AdStandIn>(self)](std::shared_ptr<AdsRewardedAd> ad, double seconds) {
        // The presenter holds a Ref rather than a bare pointer, so a show that arrives after the
        // component is gone is still finished, as not watched.
        if (AdStandIn* standIn = ref.get()) {
          standIn->Present(std::move(ad), seconds);
        } else {
          AdsProvider::FinishShow(ad, false);
        }
      },
      kSeconds);
  return self;
}

void AdStandIn::OnDestroyed() { AdsProvider::SetPresenter(nullptr, kSeconds); }

void AdStandIn::Present(std::shared_ptr<AdsRewardedAd> ad, double seconds) {
  if (ad_) AdsProvider::FinishShow(ad_, false);  // a second show replaces the first
  ad_ = std::move(ad);
  remaining_ = seconds;
  // No countdown has the value -1, so the label is rewritten for the new show even if it starts at
  // the number shown last.
  shownSeconds_ = -1;
  ShowCountdown(static_cast<int>(std::ceil(remaining_)));
  panel_->SetActive(true);
}

void AdStandIn::OnFrame() {
  if (!ad_) return;
  // Unscaled time keeps counting while the game's time scale is 0.
  remaining_ -= time().unscaledDeltaTime;
  if (remaining_ <= 0.0) {
    Finish(true);
    return;
  }
  ShowCountdown(static_cast<int>(std::ceil(remaining_)));
}

void AdStandIn::ShowCountdown(int seconds) {
  // Called on each frame, but the text changes once a second: 4.9 and 4.1 seconds left both round
  // up to 5.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  std::snprintf(text_, sizeof text_, Russian() ? "Награда через %d с" : "Reward in %d s", seconds);
  countdown_->SetText(text_);
}

void AdStandIn::Finish(bool watchedToEnd) {
  if (!ad_) return;
  // The advert is taken out and the panel hidden before the provider is told, so a new show
  // started from within FinishShow would find no advert running and its panel would not be hidden
  // again here.
  std::shared_ptr<AdsRewardedAd> ad = std::move(ad_);
  ad_.reset();
  panel_->SetActive(false);
  AdsProvider::FinishShow(ad, watchedToEnd);
}

}  // namespace sky
