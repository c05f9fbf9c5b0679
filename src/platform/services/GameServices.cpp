/*
 * Simulates sign-in and achievement reporting with delayed answers. Each request updates the
 * shared Storage at once, then usually queues a closure through Post; the dispatcher object calls
 * Deliver every frame to run the closures that are due. Sign-in depends on InitializeInstance
 * having been called first, while progress reports do not check it.
 */
#include "platform/services/GameServices.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

struct ModeName {
  GameServices::Mode mode;
  const char* name;
};
constexpr ModeName kModes[] = {{GameServices::Mode::Succeed, "succeed"},
                               {GameServices::Mode::Fail, "fail"},
                               {GameServices::Mode::NeverAnswer, "never-answer"}};

// The provider's object in the running engine: kept across scene loads, it delivers the
// due answers once a frame, on the main thread.
class GameServicesDispatcher : public Component {
 public:
  void OnFrame() override { GameServices::Deliver(time().unscaledTime); }
};

// Guards against a second dispatcher object; Reset clears it so that a later request can create
// one again.
ObjectRef g_dispatcher;

}  // namespace

GameServices::Storage& GameServices::State() {
  static Storage storage;
  return storage;
}

double GameServices::Now() {
  Engine* engine = Engine::Current();
  return engine ? engine->time().unscaledTime : 0.0;
}

void GameServices::EnsureDispatcher() {
  Engine* engine = Engine::Current();
  if (!engine || g_dispatcher) return;
  GameObject* object = engine->CreateObject(kObjectName);
  engine->KeepAcrossLoads(object);
  object->AddComponent<GameServicesDispatcher>();
  g_dispatcher = object;
}

void GameServices::Post(std::function<void()> run) {
  EnsureDispatcher();
  // The due time is fixed here, so a later SetAnswerDelay does not move answers already queued.
  State().queue.push_back(Pending{Now() + State().answerSeconds, std::move(run)});
}

void GameServices::InitializeInstance(const GameServicesConfiguration& configuration) {
  Storage& s = State();
  s.configuration = configuration;
  s.initialized = true;
  s.counters.initialisations += 1;
}

void GameServices::Activate() {
  State().active = true;
  State().counters.activations += 1;
}

void GameServices::Authenticate(SignInInteractivity interactivity, SignInHandler onAnswer) {
  Storage& s = State();
  s.counters.signIns += 1;
  // A prompt of either kind uses up the single CanPromptOnce prompt: CanPromptAlways followed by
  // CanPromptOnce counts one prompt, not two. Prompting affects only the counters, not the answer.
  bool prompt = interactivity == SignInInteractivity::CanPromptAlways ||
                (interactivity == SignInInteractivity::CanPromptOnce && !s.prompted);
  if (prompt) {
    s.prompted = true;
    s.counters.prompts += 1;
  }
  // Checked before the mode, so an uninitialised sign-in is answered with false even in
  // never-answer mode.
  if (!s.initialized) {
    Log::Line("Game services: sign-in asked before initialisation");
    Post([handler = std::move(onAnswer)] {
      if (handler) handler(false);
    });
    return;
  }
  // The handler is dropped without being called, though the request and any prompt have been
  // counted.
  if (s.mode == Mode::NeverAnswer) return;
  // The result is captured now, so a mode change before delivery does not alter it.
  bool success = s.mode == Mode::Succeed;
  Post([success, handler = std::move(onAnswer)] {
    // Set before the handler runs, so the handler already sees authenticated() as true. A failed
    // sign-in does not clear an earlier success.
    if (success) State().authenticated = true;
    Log::Format("Game services: sign-in %s", success ? "succeeded" : "failed");
    if (handler) handler(success);
  });
}

void GameServices::ReportProgress(std::string_view achievement, double progress, ProgressHandler onDone) {
  Storage& s = State();
  s.counters.progressReports += 1;
  // Recorded at request time, before the answer. The value is stored as given, without clamping to
  // 0..100, and repeated reports for one achievement each add an entry.
  s.reports.push_back(ProgressReport{std::string(achievement), progress});
  Post([handler = std::move(onDone)] {
    if (handler) handler(true);
  });
}

bool GameServices::ParseMode(std::string_view text, Mode& out) {
  for (const ModeName& m : kModes) {
    if (text == m.name) {
      out = m.mode;
      return true;
    }
  }
  return false;
}

const char* GameServices::NameOf(Mode mode) {
  for (const ModeName& m : kModes) {
    if (m.mode == mode) return m.name;
  }
  return "?";
}

bool GameServices::ApplyOption(std::string_view text, std::string& error) {
  Mode mode;
  if (!ParseMode(text, mode)) {
    error = "unknown game-services mode \"" + std::string(text) + "\" (succeed, fail, never-answer)";
    return false;
  }
  Configure(mode);
  return true;
}

void GameServices::Deliver(double now) {
  Storage& s = State();
  if (s.queue.empty()) return;
  // Take the due answers out first: a handler may make new requests meanwhile.
  std::vector<Pending> due;
  for (size_t i = 0; i < s.queue.size();) {
    if (s.queue[i].due <= now + 1e-6) {
      due.push_back(std::move(s.queue[i]));
      // Erasing moves the next entry into slot i, so i stays put and the remaining order is
      // preserved.
      s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Requests made by these handlers join s.queue and wait for a later Deliver, even with a zero
  // delay.
  for (Pending& p : due) p.run();
}

void GameServices::Reset() {
  // Restores all the member defaults, including the prompted flag, so CanPromptOnce may prompt
  // again.
  State() = Storage{};
  g_dispatcher = ObjectRef{};
}

}  // namespace sky
