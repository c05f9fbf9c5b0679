#pragma once

#include <cstddef>
#include <string>

namespace sky {

// Indices of the application shell's texts in the languages file (settings, statistics,
// leaderboard, run results, account, store link and sign-in), after the menu's own texts.
struct ShellTexts {
  static constexpr size_t kNotValidEmail = 110;
  static constexpr size_t kLoggedIn = 111;
  static constexpr size_t kPostProcessing = 112;
  static constexpr size_t kFpsCounter = 113;
  static constexpr size_t kQualityNames = 114;  // "Low:Medium:High"
  static constexpr size_t kSave = 115;
  static constexpr size_t kSettingsButton = 116;
  static constexpr size_t kStatsRows = 117;     // "Money:Rating:Kills:Damage:Distance"
  static constexpr size_t kLeaderColumns = 118;  // "#:Distance:Damage:Rating:Date"
  static constexpr size_t kNoRuns = 119;
  static constexpr size_t kResultsTitle = 120;
  static constexpr size_t kResultsRows = 121;   // "Money earned:Hits:Distance:Rating gained"
  static constexpr size_t kContinue = 122;
  static constexpr size_t kAccount = 123;
  static constexpr size_t kEmailPlaceholder = 124;
  static constexpr size_t kSend = 125;
  static constexpr size_t kStorePage = 126;
  static constexpr size_t kSignIn = 127;
  static constexpr size_t kSigningIn = 128;
  static constexpr size_t kMetres = 129;        // unit after a distance
  static constexpr size_t kClose = 130;
  static constexpr size_t kLoggedInAs = 131;    // "Registered address: {0}"
  static constexpr size_t kSettingsHint = 132;  // keyboard hint under the panel

  // Entry `index`, or `fallback` when the list has no text there (texts not loaded).
  static std::string Text(size_t index, const char* fallback);
  // Entry `index` read straight from the package's languages file, for a scene that comes
  // before the menu settles the language and loads the texts: the stored language, or the
  // one the system's language gives (nothing is stored); `fallback` when it cannot be read.
  static std::string FromPackage(size_t index, const char* fallback);
  // Part `part` of entry `index` split at ':', or `fallback`.
  static std::string Part(size_t index, size_t part, const char* fallback);
};

}  // namespace sky
