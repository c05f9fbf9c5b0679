/*
 * Moves the player's progress between memory and the save files. A save goes through WriteRecord,
 * which turns the record into bytes and replaces the file. A load goes through Guarded, which
 * reads the bytes, runs a decoding step on them and turns an exception into a logged Failed
 * status. Owned cars and statistics are decoded into a record first and then copied into the
 * game's objects, a second step that can fail by itself.
 */
#include "core/SaveFiles.h"

#include <exception>

#include "core/DataError.h"
#include "core/SaveRecordCodec.h"
#include "core/SaveRecordStream.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {

// Statistics and upgrades have their sub-folder in the folder literal, while music, skin, decal
// and event state have it in the file literal. Joining a file literal with the wrong folder would
// double or lose that part.
std::string SaveFiles::PathOf(Kind kind) {
  const std::string& root = FileSystem::DataFolder();
  switch (kind) {
    case Kind::OwnedCars: return root + kOwnedCarsFolder + kOwnedCarsFile;
    case Kind::Settings: return root + kSettingsFolder + kSettingsFile;
    case Kind::Statistics: return root + kStatisticsFolder + kStatisticsFile;
    case Kind::Upgrades: return root + kUpgradesFolder + kUpgradesFile;
    case Kind::ReceivedMusic: return root + kSettingsFolder + kReceivedMusicFile;
    case Kind::ReceivedSkin: return root + kSettingsFolder + kReceivedSkinFile;
    case Kind::ReceivedDecal: return root + kSettingsFolder + kReceivedDecalFile;
    case Kind::EventState: return root + kSettingsFolder + kEventStateFile;
  }
  return {};
}

// These names label the log lines. The sub-folder is needed there because upgrades and received
// music are both called opt.cvg.
const char* SaveFiles::NameOf(Kind kind) {
  switch (kind) {
    case Kind::OwnedCars: return "bat.mv";
    case Kind::Settings: return "settings.cfg";
    case Kind::Statistics: return "as/sgi.cvg";
    case Kind::Upgrades: return "gd/opt.cvg";
    case Kind::ReceivedMusic: return "bs/opt.cvg";
    case Kind::ReceivedSkin: return "bs/odbs.cvg";
    case Kind::ReceivedDecal: return "df/odf.cvg";
    case Kind::EventState: return "ev/evopt.cvg";
  }
  return "";
}

const char* SaveFiles::RecordOf(Kind kind) {
  switch (kind) {
    case Kind::OwnedCars: return "SaveParametrs";
    case Kind::Settings: return "SaveSettings";
    case Kind::Statistics: return "SetGetIn";
    case Kind::Upgrades: return "List<BuyedItems>";
    case Kind::ReceivedMusic: return "List<setSndStats>";
    case Kind::ReceivedSkin: return "setScnStats";
    case Kind::ReceivedDecal: return "setDecStats";
    case Kind::EventState: return "List<setES>";
  }
  return "";
}

bool SaveFiles::CreateOwnedCarsFolder() {
  return FileSystem::EnsureFolder(FileSystem::DataFolder() + kOwnedCarsFolder);
}

bool SaveFiles::CreateSettingsFolders() {
  bool ok = true;
  for (const char* sub : kSettingsSubfolders) {
    // EnsureFolder stands before `&& ok` so that it runs for every sub-folder even after one has
    // failed; the other way round, the first failure would skip the rest.
    ok = FileSystem::EnsureFolder(FileSystem::DataFolder() + kSettingsFolder + sub) && ok;
  }
  return ok;
}

void SaveFiles::LogFailure(Kind kind, const char* message) {
  Log::Format("%s: %s", NameOf(kind), message);
}

bool SaveFiles::WriteBytes(Kind kind, const std::vector<uint8_t>& bytes) {
  return FileSystem::WriteFileAtomic(PathOf(kind), bytes);
}

template <typename R>
bool SaveFiles::WriteRecord(Kind kind, const R& record) {
  // One buffer for every save of the process: a save allocates nothing once it has grown.
  static std::vector<uint8_t> buffer;
  // A static inside a template exists once per record type R, so saves of the same type share
  // these bytes and must not overlap between threads.
  SaveRecordStream::Write(record, buffer);
  return WriteBytes(kind, buffer);
}

SaveFiles::LoadStatus SaveFiles::ReadBytes(Kind kind, std::vector<uint8_t>& bytes) {
  std::string path = PathOf(kind);
  // An absent file is reported without a log line, unlike one that exists but cannot be read.
  if (!FileSystem::Exists(path)) return LoadStatus::Missing;
  std::string error;
  auto data = FileSystem::ReadFile(path, &error, FileSystem::kPlayerFileLimit);
  if (!data) {
    LogFailure(kind, error.c_str());
    return LoadStatus::Failed;
  }
  bytes = std::move(*data);
  return LoadStatus::Loaded;
}

void SaveFiles::KeepDamaged(Kind kind) { FileSystem::KeepDamagedCopy(PathOf(kind)); }

// The span given to `body` points into the local `bytes`, so `body` must not keep it after
// returning. Nothing is rolled back on an exception: a body that writes straight into the caller's
// object leaves there what it wrote before the fault.
template <typename F>
SaveFiles::LoadStatus SaveFiles::Guarded(Kind kind, F&& body) {
  std::vector<uint8_t> bytes;
  LoadStatus status = ReadBytes(kind, bytes);
  if (status != LoadStatus::Loaded) return status;
  try {
    body(std::span<const uint8_t>(bytes));
    return LoadStatus::Loaded;
  } catch (const std::exception& e) {
    // An empty file also ends here when decoding throws, but it has no content worth copying
    // aside.
    LogFailure(kind, e.what());
    // What the file held beyond the failure would be lost at the next save.
    if (!bytes.empty()) KeepDamaged(kind);
    return LoadStatus::Failed;
  }
}

// ---- Owned cars ----

bool SaveFiles::SaveOwnedCars(const BuyedCars& cars) {
  return WriteRecord(Kind::OwnedCars, SaveParametrs{cars._myCars});
}

SaveFiles::LoadStatus SaveFiles::ReadOwnedCars(SaveParametrs& out) {
  std::string path = PathOf(Kind::OwnedCars);
  // The first read finds no file, creates one of zero bytes and returns Missing. A second read
  // before any save finds that empty file and returns Failed, so callers must expect both results
  // for a player without a saved record.
  if (!FileSystem::Exists(path)) {
    FileSystem::WriteFileAtomic(path, std::vector<uint8_t>());
    return LoadStatus::Missing;
  }
  return Guarded(Kind::OwnedCars, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, out); });
}

// Ids are appended without clearing the list or looking for duplicates, so `cars` should start
// empty: with 1 already in it, a file holding 1 and 2 gives 1, 1, 2. If the file holds 0, 7, 2 and
// the catalogue has no car 7, the list ends as 0, 7, only car 0 is flagged, and 2 is never
// reached.
bool SaveFiles::CopyOwnedCars(const SaveParametrs& record, BuyedCars& cars, CarBase& catalogue) {
  try {
    for (int id : record.index) {
      cars._myCars.push_back(id);
      catalogue.SingleById(id)._isRecieved = true;
    }
    return true;
  } catch (const std::exception& e) {
    LogFailure(Kind::OwnedCars, e.what());
    KeepDamaged(Kind::OwnedCars);  // the ids after the failure are not in memory, so not in the next save
    return false;
  }
}

SaveFiles::LoadStatus SaveFiles::LoadOwnedCars(BuyedCars& cars, CarBase& catalogue) {
  SaveParametrs record;
  LoadStatus status = ReadOwnedCars(record);
  if (status != LoadStatus::Loaded) return status;
  return CopyOwnedCars(record, cars, catalogue) ? LoadStatus::Loaded : LoadStatus::Failed;
}

// ---- Settings ----

bool SaveFiles::SaveSettingsFile(const SaveSettings& settings) {
  return WriteRecord(Kind::Settings, settings);
}

SaveFiles::LoadStatus SaveFiles::LoadSettingsFile(SaveSettings& out) {
  // Decoding goes into a separate record because a fault midway would otherwise leave `out` with a
  // mix of old and stored settings.
  SaveSettings read;
  LoadStatus status = Guarded(Kind::Settings, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, read); });
  if (status == LoadStatus::Loaded) out = read;
  return status;
}

// ---- Statistics ----

SetGetIn SaveFiles::StatisticsRecord(const SOGamePlayer& p) {
  SetGetIn r;
  // The position in this list is the file format: CopyStatistics reads by the same indexes, so a
  // reordering here must be made there too and would misread existing files. The two kill counts
  // travel as floats, which are exact up to 16777216.
  r._params = {p._cm,       p._rating,      static_cast<float>(p._kills),    p._damage,
               p._distance, p._EvDisatance, p._EvDamage, static_cast<float>(p._EvKills)};
  return r;
}

bool SaveFiles::SaveStatistics(const SOGamePlayer& player) {
  return WriteRecord(Kind::Statistics, StatisticsRecord(player));
}

bool SaveFiles::CopyStatistics(const SetGetIn& record, SOGamePlayer& p, std::string* error) {
  const std::vector<float>& v = record._params;
  // The two tables are read side by side: each index has a target in exactly one of them. Indexes
  // 2 and 7 are the kill counts, so they are null here and set in `ints`. An array of three values
  // fills money, rating and kills, then fails at index 3; values after the eighth are ignored.
  float* floats[] = {&p._cm, &p._rating, nullptr, &p._damage, &p._distance, &p._EvDisatance, &p._EvDamage, nullptr};
  int* ints[] = {nullptr, nullptr, &p._kills, nullptr, nullptr, nullptr, nullptr, &p._EvKills};
  for (size_t i = 0; i < 8; ++i) {
    if (i >= v.size()) {
      if (error) *error = "Index was outside the bounds of the array (index " + std::to_string(i) + ")";
      return false;
    }
    // The upper test is strict because 2147483647 has no exact float; the largest float that
    // passes is 2147483520. A stored 12.9 becomes 12.
    if (floats[i]) {
      *floats[i] = v[i];
    } else if (v[i] >= -2147483648.0f && v[i] < 2147483648.0f) {
      *ints[i] = static_cast<int>(v[i]);  // truncation toward zero
    } else {
      // NaN or out of the int range: refused, not wrapped; this and the later fields keep their values.
      if (error) *error = "value " + std::to_string(v[i]) + " at index " + std::to_string(i) + " is not a whole number in range";
      return false;
    }
  }
  return true;
}

SaveFiles::LoadStatus SaveFiles::LoadStatistics(SOGamePlayer& player) {
  SetGetIn record;
  LoadStatus status = Guarded(Kind::Statistics, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, record); });
  // A decoding fault has already been logged and its file kept by Guarded, so only faults of the
  // copy are handled below.
  if (status != LoadStatus::Loaded) return status;
  std::string error;
  if (CopyStatistics(record, player, &error)) return LoadStatus::Loaded;
  LogFailure(Kind::Statistics, error.c_str());
  // A short array loses nothing: every stored value was copied. A value that
  // cannot be taken stops the copy, so the file is kept before a save replaces it.
  if (record._params.size() >= 8) KeepDamaged(Kind::Statistics);
  return LoadStatus::Failed;
}

// ---- Gun upgrades ----

bool SaveFiles::SaveUpgrades(const std::vector<BuyedItems>& items) {
  return WriteRecord(Kind::Upgrades, items);
}

SaveFiles::LoadStatus SaveFiles::LoadUpgrades(std::vector<BuyedItems>& appendTo) {
  // Records are decoded straight into the caller's list, so after Failed it can already hold the
  // entries that came before the fault.
  return Guarded(Kind::Upgrades, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, appendTo); });
}

// ---- Received music, skin, decal ----

bool SaveFiles::SaveReceivedMusic(const std::vector<setSndStats>& records) {
  return WriteRecord(Kind::ReceivedMusic, records);
}

SaveFiles::LoadStatus SaveFiles::LoadReceivedMusic(std::vector<setSndStats>& appendTo) {
  return Guarded(Kind::ReceivedMusic, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, appendTo); });
}

bool SaveFiles::SaveReceivedSkin(const setScnStats& record) {
  return WriteRecord(Kind::ReceivedSkin, record);
}

bool SaveFiles::SaveReceivedDecal(const setDecStats& record) {
  return WriteRecord(Kind::ReceivedDecal, record);
}

SaveFiles::LoadStatus SaveFiles::LoadReceivedSkin(setScnStats& out) {
  // Unlike the settings, this decodes directly into `out`, which may be partly changed when the
  // result is Failed.
  return Guarded(Kind::ReceivedSkin, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, out); });
}

SaveFiles::LoadStatus SaveFiles::LoadReceivedDecal(setDecStats& out) {
  return Guarded(Kind::ReceivedDecal, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, out); });
}

// ---- Event state ----

bool SaveFiles::SaveEventState(const std::vector<setES>& records) {
  return WriteRecord(Kind::EventState, records);
}

SaveFiles::LoadStatus SaveFiles::ReadEventState(std::vector<setES>& appendTo) {
  return Guarded(Kind::EventState, [&](std::span<const uint8_t> b) { SaveRecordCodec::Decode(b, appendTo); });
}

void SaveFiles::Apply(const std::vector<setES>& stored, EventsDataBase& events) {
  // Entries are matched by position, not by id, and the stored id overwrites the catalogue's.
  // Changing the order of the catalogue would therefore put a stored state on another event. With
  // two stored entries and one catalogue event, the first is applied before the second throws.
  for (size_t position = 0; position < stored.size(); ++position) {
    if (position >= events._bdEventBase.size()) {
      throw DataError("Index was out of range: stored event " + std::to_string(position) + " has no catalogue event");
    }
    EventBase& event = events._bdEventBase[position];
    event.IsActive = stored[position]._isActive;
    event._id = stored[position]._id;
  }
}

SaveFiles::LoadStatus SaveFiles::LoadEventState(EventsDataBase& events) {
  // A decoding fault is rethrown after the partial copy so that Guarded still logs it and keeps
  // the file. If that copy itself runs past the catalogue, its DataError takes the place of the
  // decoding fault and is handled the same way.
  return Guarded(Kind::EventState, [&](std::span<const uint8_t> b) {
    std::vector<setES> stored;
    try {
      SaveRecordCodec::Decode(b, stored);
    } catch (...) {
      Apply(stored, events);  // the entries before the fault are copied
      throw;
    }
    Apply(stored, events);
  });
}

}  // namespace sky
