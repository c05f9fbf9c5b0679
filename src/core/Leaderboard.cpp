/*
 * Keeps a short ranking of runs and stores it as JSON. Load, Add and FromJson share one ordering,
 * Better, so a board read from disk and one built in memory rank alike. Add changes memory only;
 * the caller must call Save afterwards to keep the result.
 */
#include "core/Leaderboard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {
namespace {

bool Better(const RunResult& a, const RunResult& b) {
  if (a.distance != b.distance) return a.distance > b.distance;
  return a.rating > b.rating;
}

}  // namespace

std::string Leaderboard::Path() { return FileSystem::DataFolder() + kFolder + kFile; }

Leaderboard Leaderboard::Load() {
  Leaderboard board;
  std::string path = Path();
  if (!FileSystem::Exists(path)) return board;
  std::string error;
  std::optional<std::string> text = FileSystem::ReadTextFile(path, &error, FileSystem::kPlayerFileLimit);
  if (!text || !board.FromJson(*text, &error)) {
    Log::Warning("leaderboard: %s cannot be read: %s", path.c_str(), error.c_str());
    board.runs.clear();
    // What it held survives the next won run, which writes a new board.
    FileSystem::KeepDamagedCopy(path);
  }
  return board;
}

bool Leaderboard::Save() const {
  FileSystem::EnsureFolder(FileSystem::DataFolder() + kFolder);
  std::string error;
  if (FileSystem::WriteFileAtomic(Path(), ToJson(), &error)) return true;
  Log::Format("leaderboard: %s not written: %s", Path().c_str(), error.c_str());
  return false;
}

// Needs `runs` already sorted by Better, since the search is binary. On a full board, a run that
// equals the tenth gets rank 10 and is refused; one that beats only the tenth gets rank 9, and the
// resize then drops the old tenth.
bool Leaderboard::Add(const RunResult& run) {
  // After every run of equal rank: an earlier run keeps its place.
  auto at = std::upper_bound(runs.begin(), runs.end(), run, Better);
  size_t rank = static_cast<size_t>(at - runs.begin());
  if (rank >= kSize) return false;
  runs.insert(at, run);
  if (runs.size() > kSize) runs.resize(kSize);
  return true;
}

std::string Leaderboard::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const RunResult& r : runs) {
    list.push_back({{"distance", r.distance}, {"damage", r.damage}, {"rating", r.rating}, {"date", r.date}});
  }
  return nlohmann::json{{"runs", list}}.dump(1) + "\n";
}

bool Leaderboard::FromJson(const std::string& text, std::string* error) {
  try {
    nlohmann::json doc = nlohmann::json::parse(text);
    // Entries gather in a local list, so a missing field in a later entry cannot leave `runs` half
    // replaced.
    std::vector<RunResult> read;
    for (const nlohmann::json& entry : doc.at("runs")) {
      RunResult r;
      r.distance = entry.at("distance").get<float>();
      r.damage = entry.at("damage").get<float>();
      r.rating = entry.at("rating").get<float>();
      r.date = entry.at("date").get<std::string>();
      read.push_back(std::move(r));
    }
    // File order is not relied on; the stable sort keeps tied runs in their stored order, earlier
    // first.
    std::stable_sort(read.begin(), read.end(), Better);
    if (read.size() > kSize) read.resize(kSize);
    runs = std::move(read);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace sky
