#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdsRewardedAd.h"

namespace sky {

// The local rewarded-video advertising provider. It plays the part of an advertising SDK:
// initialise with a completion callback, rewarded adverts that load and show (see
// AdsRewardedAd), and notifications delivered on the main thread, from the frame loop, a
// little after the operation that caused them (unscaled time, so a paused game still gets
// them).
//
// What the adverts do is configured, process-wide, by a mode (command line `--ads MODE`,
// or Configure from a test or a script command):
//   reward     loads; a show opens, earns the reward, then closes (the default)
//   no-reward  loads; a show opens and closes without the reward
//   fail-show  loads; a show fails with an error
//   fail-load  the load fails with an error
//   never-load the load never completes
// Each operation reads the mode when it is made, so changing it affects later operations.
class AdsProvider {
 public:
  enum class Mode { Reward, NoReward, FailShow, FailLoad, NeverLoad };
  struct Counters {
    int initialisations = 0;
    int loads = 0;
    int shows = 0;
    int rewards = 0;
  };

  // Initialises the provider; `onComplete` runs on the main thread at the next delivery.
  static void Initialize(std::function<void()> onComplete);

  static void Configure(Mode mode) { State().mode = mode; }
  static Mode mode() { return State().mode; }
  // Real seconds from a load to its answer and from a show's opening to its end.
  static void SetDelays(double loadSeconds, double showSeconds);
  static bool ParseMode(std::string_view text, Mode& out);
  static const char* NameOf(Mode mode);
  // For the command line: sets the mode named by `text`; false with a message naming the
  // accepted modes otherwise.
  static bool ApplyOption(std::string_view text, std::string& error);

  // Delivers the notifications due at `now` (unscaled seconds), in the order they were made.
  // The provider's own object in the running engine calls it every frame.
  static void Deliver(double now);
  static size_t pending() { return State().queue.size(); }
  static const Counters& counters() { return State().counters; }
  // Back to the first-use state: default mode and delays, nothing pending (tests).
  static void Reset();

  // A visible stand-in for the advert (the window has one): when set, a show in the reward
  // and no-reward modes opens, then hands the advert to the presenter, which shows it and
  // calls FinishShow when it ends; the reward is earned only if it was watched to the end
  // (and never in the no-reward mode). Without a presenter the advert plays unseen for the
  // show delay, as headless runs want.
  using Presenter = std::function<void(std::shared_ptr<AdsRewardedAd> ad, double seconds)>;
  static void SetPresenter(Presenter presenter, double seconds);
  static void FinishShow(const std::shared_ptr<AdsRewardedAd>& ad, bool watchedToEnd);

 private:
  friend class AdsRewardedAd;
  enum class Kind { InitDone, Loaded, FailedToLoad, Opening, FailedToShow, Reward, Closed };
  struct Pending {
    double due;
    Kind kind;
    std::shared_ptr<AdsRewardedAd> ad;
    std::function<void()> init;
    std::string message;
  };
  struct Storage {
    Mode mode = Mode::Reward;
    double loadSeconds = 0.5;
    double showSeconds = 1.0;
    std::vector<Pending> queue;
    std::vector<Pending> due;
    Counters counters;
    Presenter presenter;
    double presenterSeconds = 5.0;
  };
  static Storage& State();
  static double Now();
  static void EnsureDispatcher();
  static void Post(Kind kind, double delay, std::shared_ptr<AdsRewardedAd> ad, std::string message = {});
  static void RequestLoad(std::shared_ptr<AdsRewardedAd> ad);
  static void RequestShow(std::shared_ptr<AdsRewardedAd> ad);
  static void Run(Pending& p);
};

}  // namespace sky
