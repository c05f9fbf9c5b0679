#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/BuyedCars.h"
#include "core/BuyedItems.h"
#include "core/CarBase.h"
#include "core/EventsDataBase.h"
#include "core/SOGamePlayer.h"
#include "core/SaveParametrs.h"
#include "core/SaveSettings.h"
#include "core/SetGetIn.h"
#include "core/setDecStats.h"
#include "core/setES.h"
#include "core/setScnStats.h"
#include "core/setSndStats.h"

namespace sky {

// The eight save files under the persistent data folder: their paths, writers
// and readers. Every path is the data folder + a folder literal + a file
// literal, concatenated as they stand.
//
// Writers replace the file atomically (FileSystem::WriteFileAtomic): a crash
// leaves the old file whole, and a failed write leaves it in place, logs the
// reason and returns false.
//
// Readers: a missing file does the file's missing-file action (only the
// owned-cars file is created, empty); any failure while reading or copying is
// written to the debug log and stops the copy, and what was copied before the
// failure stays. A file whose content could not be taken whole is kept
// beside it as "<file>.damaged" before any save replaces it. Reads are
// bounded (FileSystem::kPlayerFileLimit).
class SaveFiles {
 public:
  enum class Kind { OwnedCars, Settings, Statistics, Upgrades, ReceivedMusic, ReceivedSkin, ReceivedDecal, EventState };
  enum class LoadStatus { Missing, Loaded, Failed };

  static constexpr const char* kOwnedCarsFolder = "/data/";
  static constexpr const char* kOwnedCarsFile = "bat.mv";
  static constexpr const char* kSettingsFolder = "/gamesettings/";
  static constexpr const char* kSettingsFile = "settings.cfg";
  static constexpr const char* kStatisticsFolder = "/gamesettings/as/";
  static constexpr const char* kStatisticsFile = "sgi.cvg";
  static constexpr const char* kUpgradesFolder = "/gamesettings/gd/";
  static constexpr const char* kUpgradesFile = "opt.cvg";
  static constexpr const char* kReceivedMusicFile = "bs/opt.cvg";     // under kSettingsFolder
  static constexpr const char* kReceivedSkinFile = "bs/odbs.cvg";     // under kSettingsFolder
  static constexpr const char* kReceivedDecalFile = "df/odf.cvg";     // under kSettingsFolder
  static constexpr const char* kEventStateFile = "ev/evopt.cvg";      // under kSettingsFolder
  // Sub-folders of kSettingsFolder made by the settings component, in order;
  // "vf" is made and never used.
  static constexpr std::array<const char*, 6> kSettingsSubfolders = {"as", "vf", "gd", "df", "bs", "ev"};
  static constexpr std::array<Kind, 8> kAllKinds = {Kind::OwnedCars,     Kind::Settings,     Kind::Statistics,
                                                    Kind::Upgrades,      Kind::ReceivedMusic, Kind::ReceivedSkin,
                                                    Kind::ReceivedDecal, Kind::EventState};

  static std::string PathOf(Kind kind);
  // "bat.mv", "settings.cfg", "as/sgi.cvg", ... (the path below the data folder's sub-folder).
  static const char* NameOf(Kind kind);
  // The root record class of the file ("SaveParametrs", "List<BuyedItems>", ...).
  static const char* RecordOf(Kind kind);

  // Data folder + "/data/", made when missing (owned-cars components).
  static bool CreateOwnedCarsFolder();
  // Data folder + "/gamesettings/" + each of kSettingsSubfolders, in order.
  static bool CreateSettingsFolders();

  // ---- Owned cars, /data/bat.mv ----
  static bool SaveOwnedCars(const BuyedCars& cars);
  // Reads the record. A missing file is created empty (zero bytes) and
  // Missing returned; an empty or damaged file is logged and Failed returned.
  static LoadStatus ReadOwnedCars(SaveParametrs& out);
  // For each id in order: append it to `cars._myCars`, then flag the single
  // catalogue car with that `_id` received. An id without exactly one car is
  // logged and stops the copy (that id stays appended). True when all copied.
  static bool CopyOwnedCars(const SaveParametrs& record, BuyedCars& cars, CarBase& catalogue);
  // ReadOwnedCars, then CopyOwnedCars when the read succeeded.
  static LoadStatus LoadOwnedCars(BuyedCars& cars, CarBase& catalogue);

  // ---- Settings, /gamesettings/settings.cfg ----
  static bool SaveSettingsFile(const SaveSettings& settings);
  static LoadStatus LoadSettingsFile(SaveSettings& out);  // `out` unchanged unless Loaded

  // ---- Statistics, /gamesettings/as/sgi.cvg ----
  static SetGetIn StatisticsRecord(const SOGamePlayer& player);
  static bool SaveStatistics(const SOGamePlayer& player);
  // Copies _params[0..7] into the statistics by index; ints are truncated
  // toward zero. A short array stops at the first missing index.
  static LoadStatus LoadStatistics(SOGamePlayer& player);
  static bool CopyStatistics(const SetGetIn& record, SOGamePlayer& player, std::string* error);

  // ---- Gun upgrades, /gamesettings/gd/opt.cvg ----
  static bool SaveUpgrades(const std::vector<BuyedItems>& items);
  // Appends a new record per stored record, in file order.
  static LoadStatus LoadUpgrades(std::vector<BuyedItems>& appendTo);

  // ---- Received music, /gamesettings/bs/opt.cvg ----
  static bool SaveReceivedMusic(const std::vector<setSndStats>& records);
  static LoadStatus LoadReceivedMusic(std::vector<setSndStats>& appendTo);

  // ---- Received skin and decal, bs/odbs.cvg and df/odf.cvg ----
  static bool SaveReceivedSkin(const setScnStats& record);
  static bool SaveReceivedDecal(const setDecStats& record);
  static LoadStatus LoadReceivedSkin(setScnStats& out);
  static LoadStatus LoadReceivedDecal(setDecStats& out);

  // ---- Event state, /gamesettings/ev/evopt.cvg ----
  static bool SaveEventState(const std::vector<setES>& records);
  static LoadStatus ReadEventState(std::vector<setES>& appendTo);
  // Stored entry a goes onto the catalogue event at position a (`IsActive`
  // and `_id`); an entry past the catalogue's end stops the copy.
  static LoadStatus LoadEventState(EventsDataBase& events);

 private:
  static bool WriteBytes(Kind kind, const std::vector<uint8_t>& bytes);
  template <typename R>
  static bool WriteRecord(Kind kind, const R& record);
  // Keeps a copy of a file whose content was not taken whole (FileSystem::KeepDamagedCopy).
  static void KeepDamaged(Kind kind);
  static void Apply(const std::vector<setES>& stored, EventsDataBase& events);
  // Reads the file's bytes; Missing when absent, Failed (logged) when unreadable.
  static LoadStatus ReadBytes(Kind kind, std::vector<uint8_t>& bytes);
  static void LogFailure(Kind kind, const char* message);
  template <typename F>
  static LoadStatus Guarded(Kind kind, F&& body);
};

}  // namespace sky
