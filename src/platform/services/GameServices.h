#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The client configuration handed to the game-services provider at initialisation.
struct GameServicesConfiguration {
  bool savedGames = false;  // the saved-games facility is requested
};

// How often the sign-in may show its prompt to the user.
enum class SignInInteractivity { NoPrompt, CanPromptOnce, CanPromptAlways };

// The local game-services provider. It plays the part of a game-services SDK: a client
// configuration, initialisation, activation as the social platform, a sign-in that answers
// success or failure exactly once per request, and achievement progress reports with a
// success answer. Answers are delivered on the main thread, from the frame loop, a little
// after the request (unscaled time, so a paused game still gets them).
//
// What the sign-in answers is configured, process-wide, by a mode (Configure from a test,
// ApplyOption from a command line or a script):
//   succeed       the sign-in succeeds (the default)
//   fail          the sign-in fails (refused or cancelled by the user)
//   never-answer  the sign-in never answers
// A request reads the mode when it is made, so changing it affects later requests.
class GameServices {
 public:
  enum class Mode { Succeed, Fail, NeverAnswer };
  using SignInHandler = std::function<void(bool success)>;
  using ProgressHandler = std::function<void(bool success)>;
  struct Counters {
    int initialisations = 0;
    int activations = 0;
    int signIns = 0;   // requests made
    int prompts = 0;   // requests that showed the prompt
    int progressReports = 0;
  };
  struct ProgressReport {
    std::string achievement;
    double progress = 0.0;
  };

  static void InitializeInstance(const GameServicesConfiguration& configuration);
  // Makes the provider the active social platform.
  static void Activate();
  static bool initialized() { return State().initialized; }
  static bool active() { return State().active; }
  static const GameServicesConfiguration& configuration() { return State().configuration; }

  // Asks for the sign-in; `onAnswer` runs once on the main thread with the result (or never,
  // in never-answer mode). Without initialisation the answer is a failure.
  static void Authenticate(SignInInteractivity interactivity, SignInHandler onAnswer);
  // True once a sign-in succeeded in this process.
  static bool authenticated() { return State().authenticated; }

  // Reports achievement progress (0..100); `onDone` gets success once delivered.
  static void ReportProgress(std::string_view achievement, double progress, ProgressHandler onDone);
  static const std::vector<ProgressReport>& reports() { return State().reports; }

  static void Configure(Mode mode) { State().mode = mode; }
  static Mode mode() { return State().mode; }
  // Real seconds from a request to its answer.
  static void SetAnswerDelay(double seconds) { State().answerSeconds = seconds; }
  static double answerDelay() { return State().answerSeconds; }
  static bool ParseMode(std::string_view text, Mode& out);
  static const char* NameOf(Mode mode);
  // Sets the mode named by `text`; false with a message naming the accepted modes otherwise.
  static bool ApplyOption(std::string_view text, std::string& error);

  // Delivers the answers due at `now` (unscaled seconds), in the order they were made. The
  // provider's own object in the running engine calls it every frame.
  static void Deliver(double now);
  static size_t pending() { return State().queue.size(); }
  static const Counters& counters() { return State().counters; }
  // Back to the first-use state: default mode and delay, nothing pending (tests).
  static void Reset();

  static constexpr const char* kObjectName = "GameServicesProvider";

 private:
  struct Pending {
    double due;
    std::function<void()> run;
  };
  struct Storage {
    Mode mode = Mode::Succeed;
    double answerSeconds = 0.5;
    bool initialized = false;
    bool active = false;
    bool authenticated = false;
    bool prompted = false;
    GameServicesConfiguration configuration;
    std::vector<Pending> queue;
    std::vector<ProgressReport> reports;
    Counters counters;
  };
  static Storage& State();
  static double Now();
  static void EnsureDispatcher();
  static void Post(std::function<void()> run);
};

}  // namespace sky
