/*
 * Simulates rewarded adverts with a queue of time-stamped notifications. AdsRewardedAd's load and
 * show requests read the current mode and append entries through Post; once a frame the dispatcher
 * object calls Deliver, which takes out the due entries and passes them to Run, where handlers are
 * called and most state changes happen. Queue, mode and counters share one process-wide Storage
 * without a lock, so calls belong on the main thread.
 */
#include "platform/services/AdsProvider.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/AdsDispatcher.h"

namespace sky {
namespace {

struct ModeName {
  AdsProvider::Mode mode;
  const char* name;
};
// Read in both directions, by ParseMode and NameOf. A mode without a row here cannot be parsed and
// is named "?"; the list in ApplyOption's error text is separate and has to be kept in step.
constexpr ModeName kModes[] = {{AdsProvider::Mode::Reward, "reward"},
                               {AdsProvider::Mode::NoReward, "no-reward"},
                               {AdsProvider::Mode::FailShow, "fail-show"},
                               {AdsProvider::Mode::FailLoad, "fail-load"},
                               {AdsProvider::Mode::NeverLoad, "never-load"}};

// While this tests true, EnsureDispatcher makes no further object; a second one would call Deliver
// twice a frame.
ObjectRef g_dispatcher;

}  // namespace

AdsProvider::Storage& AdsProvider::State() {
  static Storage storage;
  return storage;
}

// Without an engine the clock reads 0.0, so a 0.5 second delay falls due when Deliver is given
// 0.5.
double AdsProvider::Now() {
  Engine* engine = Engine::Current();
  return engine ? engine->time().unscaledTime : 0.0;
}

// Without an engine this does nothing and entries still queue; every later Post tries again.
void AdsProvider::EnsureDispatcher() {
  Engine* engine = Engine::Current();
  if (!engine || g_dispatcher) return;
  GameObject* object = engine->CreateObject(AdsDispatcher::kObjectName);
  engine->KeepAcrossLoads(object);
  object->AddComponent<AdsDispatcher>();
  g_dispatcher = object;
}

void AdsProvider::Initialize(std::function<void()> onComplete) {
  State().counters.initialisations += 1;
  EnsureDispatcher();
  // Due at once but still queued, so the callback does not run inside Initialize. The advert is
  // null, which Run's InitDone case allows for.
  Pending p{Now(), Kind::InitDone, nullptr, std::move(onComplete), {}};
  State().queue.push_back(std::move(p));
}

void AdsProvider::SetDelays(double loadSeconds, double showSeconds) {
  State().loadSeconds = loadSeconds;
  State().showSeconds = showSeconds;
}

bool AdsProvider::ParseMode(std::string_view text, Mode& out) {
  for (const ModeName& m : kModes) {
    if (text == m.name) {
      out = m.mode;
      return true;
    }
  }
  return false;
}

const char* AdsProvider::NameOf(Mode mode) {
  for (const ModeName& m : kModes) {
    if (m.mode == mode) return m.name;
  }
  return "?";
}

bool AdsProvider::ApplyOption(std::string_view text, std::string& error) {
  // Left unset until ParseMode succeeds, so it may be read only after that check.
  Mode mode;
  if (!ParseMode(text, mode)) {
    error = "unknown advert mode \"" + std::string(text) + "\" (reward, no-reward, fail-show, fail-load, never-load)";
    return false;
  }
  Configure(mode);
  return true;
}

void AdsProvider::Reset() {
  Storage& s = State();
  s.mode = Mode::Reward;
  s.loadSeconds = 0.5;
  s.showSeconds = 1.0;
  s.queue.clear();
  s.due.clear();
  s.counters = {};
  s.presenter = nullptr;
  // Forgetting the object lets the next Post or Initialize create a dispatcher in the engine
  // current at that time.
  g_dispatcher = ObjectRef{};
}

// The entry owns a reference to the advert, so the caller may drop its own before the notification
// runs.
void AdsProvider::Post(Kind kind, double delay, std::shared_ptr<AdsRewardedAd> ad, std::string message) {
  EnsureDispatcher();
  State().queue.push_back(Pending{Now() + delay, kind, std::move(ad), nullptr, std::move(message)});
}

void AdsProvider::RequestLoad(std::shared_ptr<AdsRewardedAd> ad) {
  Storage& s = State();
  s.counters.loads += 1;
  switch (s.mode) {
    // The load is counted but nothing is queued, so the advert stays in Loading.
    case Mode::NeverLoad: return;
    case Mode::FailLoad: Post(Kind::FailedToLoad, s.loadSeconds, std::move(ad), "No fill."); return;
    default: Post(Kind::Loaded, s.loadSeconds, std::move(ad)); return;
  }
}

void AdsProvider::RequestShow(std::shared_ptr<AdsRewardedAd> ad) {
  Storage& s = State();
  // Not counted as a show, and the advert's state is left alone: one still loading can finish and
  // be shown later.
  if (!ad->IsLoaded()) {
    Post(Kind::FailedToShow, 0.0, std::move(ad), "The advert is not loaded.");
    return;
  }
  s.counters.shows += 1;
  // The state stays Loaded here, so the same advert can be shown again after a mode change.
  if (s.mode == Mode::FailShow) {
    Post(Kind::FailedToShow, 0.0, std::move(ad), "The advert could not be shown.");
    return;
  }
  // Set now rather than on delivery, so a second Show before the opening is delivered is refused
  // as not loaded.
  ad->state_ = AdsRewardedAd::State::Showing;
  Post(Kind::Opening, 0.0, ad);
  // From here the presenter decides the end: nothing more is queued until FinishShow is called.
  if (s.presenter) {
    s.presenter(std::move(ad), s.presenterSeconds);
    return;
  }
  // Reward is queued before Closed with the same delay, and Deliver keeps queue order, so the
  // reward comes first. A show at 10.0 with a 1.0 second delay opens at 10.0, then rewards and
  // closes at 11.0.
  if (s.mode != Mode::NoReward) Post(Kind::Reward, s.showSeconds, ad);
  Post(Kind::Closed, s.showSeconds, std::move(ad));
}

void AdsProvider::SetPresenter(Presenter presenter, double seconds) {
  State().presenter = std::move(presenter);
  State().presenterSeconds = seconds;
}

void AdsProvider::FinishShow(const std::shared_ptr<AdsRewardedAd>& ad, bool watchedToEnd) {
  // Ignores a null advert and one that is not showing, such as one whose Closed has already been
  // delivered.
  if (!ad || ad->state_ != AdsRewardedAd::State::Showing) return;
  if (watchedToEnd && State().mode != Mode::NoReward) Post(Kind::Reward, 0.0, ad);
  Post(Kind::Closed, 0.0, ad);
}

// State changes come before the handler call, so OnAdLoaded can call Show straight away. Except
// for InitDone, the advert must not be null.
void AdsProvider::Run(Pending& p) {
  AdsRewardedAd* ad = p.ad.get();
  switch (p.kind) {
    case Kind::InitDone:
      if (p.init) p.init();
      return;
    case Kind::Loaded:
      ad->state_ = AdsRewardedAd::State::Loaded;
      if (ad->OnAdLoaded) ad->OnAdLoaded();
      return;
    case Kind::FailedToLoad:
      ad->state_ = AdsRewardedAd::State::FailedToLoad;
      if (ad->OnAdFailedToLoad) ad->OnAdFailedToLoad(AdsError{p.message});
      return;
    case Kind::Opening:
      if (ad->OnAdOpening) ad->OnAdOpening();
      return;
    case Kind::FailedToShow:
      if (ad->OnAdFailedToShow) ad->OnAdFailedToShow(AdsError{p.message});
      return;
    case Kind::Reward:
      State().counters.rewards += 1;
      if (ad->OnUserEarnedReward) ad->OnUserEarnedReward(AdsReward{});
      return;
    case Kind::Closed:
      ad->state_ = AdsRewardedAd::State::Shown;
      if (ad->OnAdClosed) ad->OnAdClosed();
      return;
  }
}

void AdsProvider::Deliver(double now) {
  Storage& s = State();
  if (s.queue.empty()) return;
  // Take the due notifications out first: a handler may make new requests meanwhile.
  s.due.clear();
  for (size_t i = 0; i < s.queue.size();) {
    // The small tolerance absorbs rounding: an entry due at 1.5 is delivered at 1.4999995.
    if (s.queue[i].due <= now + 1e-6) {
      s.due.push_back(std::move(s.queue[i]));
      // The next entry slides into slot i, so i is not advanced. Order is that of posting, not of
      // due time: at 2.0, an entry due at 2.0 posted before one due at 1.5 runs first.
      s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Running from a local vector keeps the loop valid if a handler calls Deliver or Reset, both of
  // which clear s.due.
  std::vector<Pending> batch;
  batch.swap(s.due);
  for (Pending& p : batch) Run(p);
  if (s.due.empty()) s.due.swap(batch);  // keep the storage for the next delivery
  // Destroys the delivered entries, releasing the adverts they kept alive, while the vector keeps
  // its capacity.
  s.due.clear();
}

}  // namespace sky
