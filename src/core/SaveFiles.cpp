#include "core/SaveFiles.h"

#include <exception>

#include "core/DataError.h"
#include "core/SaveRecordCodec.h"
#include "platform/engine/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {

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

SaveFiles::LoadStatus SaveFiles::ReadBytes(Kind kind, std::vector<uint8_t>& bytes) {
  std::string path = PathOf(kind);
  if (!FileSystem::Exists(path)) return LoadStatus::Missing;
  std::string error;
  auto data = FileSystem::ReadFile(path, &error);
  if (!data) {
    LogFailure(kind, error.c_str());
    return LoadStatus::Failed;
  }
  bytes = std::move(*data);
  return LoadStatus::Loaded;
}

template <typename F>
SaveFiles::LoadStatus SaveFiles::Guarded(Kind kind, F&& body) {
  std::vector<uint8_t> bytes;
  LoadStatus status = ReadBytes(kind, bytes);
  if (status != LoadStatus::Loaded) return status;
  try {
    body(SaveRecordCodec::Read(bytes));
    return LoadStatus::Loaded;
  } catch (const std::exception& e) {
    LogFailure(kind, e.what());
    return LoadStatus::Failed;
  }
}

// ---- Owned cars ----

bool SaveFiles::SaveOwnedCars(const BuyedCars& cars) {
  return WriteBytes(Kind::OwnedCars, SaveRecordCodec::Write(SaveParametrs{cars._myCars}));
}

SaveFiles::LoadStatus SaveFiles::ReadOwnedCars(SaveParametrs& out) {
  std::string path = PathOf(Kind::OwnedCars);
  if (!FileSystem::Exists(path)) {
    FileSystem::WriteFileAtomic(path, std::vector<uint8_t>());
    return LoadStatus::Missing;
  }
  return Guarded(Kind::OwnedCars, [&](const nrbf::Value& root) { out = SaveRecordCodec::ToSaveParametrs(root); });
}

bool SaveFiles::CopyOwnedCars(const SaveParametrs& record, BuyedCars& cars, CarBase& catalogue) {
  try {
    for (int id : record.index) {
      cars._myCars.push_back(id);
      catalogue.SingleById(id)._isRecieved = true;
    }
    return true;
  } catch (const std::exception& e) {
    LogFailure(Kind::OwnedCars, e.what());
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
  return WriteBytes(Kind::Settings, SaveRecordCodec::Write(settings));
}

SaveFiles::LoadStatus SaveFiles::LoadSettingsFile(SaveSettings& out) {
  return Guarded(Kind::Settings, [&](const nrbf::Value& root) { out = SaveRecordCodec::ToSaveSettings(root); });
}

// ---- Statistics ----

SetGetIn SaveFiles::StatisticsRecord(const SOGamePlayer& p) {
  SetGetIn r;
  r._params = {p._cm,       p._rating,      static_cast<float>(p._kills),    p._damage,
               p._distance, p._EvDisatance, p._EvDamage, static_cast<float>(p._EvKills)};
  return r;
}

bool SaveFiles::SaveStatistics(const SOGamePlayer& player) {
  return WriteBytes(Kind::Statistics, SaveRecordCodec::Write(StatisticsRecord(player)));
}

bool SaveFiles::CopyStatistics(const SetGetIn& record, SOGamePlayer& p, std::string* error) {
  const std::vector<float>& v = record._params;
  float* floats[] = {&p._cm, &p._rating, nullptr, &p._damage, &p._distance, &p._EvDisatance, &p._EvDamage, nullptr};
  int* ints[] = {nullptr, nullptr, &p._kills, nullptr, nullptr, nullptr, nullptr, &p._EvKills};
  for (size_t i = 0; i < 8; ++i) {
    if (i >= v.size()) {
      if (error) *error = "Index was outside the bounds of the array (index " + std::to_string(i) + ")";
      return false;
    }
    if (floats[i]) {
      *floats[i] = v[i];
    } else if (v[i] >= -2147483648.0f && v[i] < 2147483648.0f) {
      *ints[i] = static_cast<int>(v[i]);  // truncation toward zero
    } else {
      *ints[i] = 0;  // NaN or out of range: no whole number to take
    }
  }
  return true;
}

SaveFiles::LoadStatus SaveFiles::LoadStatistics(SOGamePlayer& player) {
  return Guarded(Kind::Statistics, [&](const nrbf::Value& root) {
    std::string error;
    if (!CopyStatistics(SaveRecordCodec::ToSetGetIn(root), player, &error)) throw DataError(error);
  });
}

// ---- Gun upgrades ----

bool SaveFiles::SaveUpgrades(const std::vector<BuyedItems>& items) {
  return WriteBytes(Kind::Upgrades, SaveRecordCodec::Write(items));
}

SaveFiles::LoadStatus SaveFiles::LoadUpgrades(std::vector<BuyedItems>& appendTo) {
  return Guarded(Kind::Upgrades, [&](const nrbf::Value& root) {
    SaveRecordCodec::ForEachBuyedItems(root, [&](BuyedItems r) { appendTo.push_back(std::move(r)); });
  });
}

// ---- Received music, skin, decal ----

bool SaveFiles::SaveReceivedMusic(const std::vector<setSndStats>& records) {
  return WriteBytes(Kind::ReceivedMusic, SaveRecordCodec::Write(records));
}

SaveFiles::LoadStatus SaveFiles::LoadReceivedMusic(std::vector<setSndStats>& appendTo) {
  return Guarded(Kind::ReceivedMusic, [&](const nrbf::Value& root) {
    SaveRecordCodec::ForEachSetSndStats(root, [&](setSndStats r) { appendTo.push_back(r); });
  });
}

bool SaveFiles::SaveReceivedSkin(const setScnStats& record) {
  return WriteBytes(Kind::ReceivedSkin, SaveRecordCodec::Write(record));
}

bool SaveFiles::SaveReceivedDecal(const setDecStats& record) {
  return WriteBytes(Kind::ReceivedDecal, SaveRecordCodec::Write(record));
}

SaveFiles::LoadStatus SaveFiles::LoadReceivedSkin(setScnStats& out) {
  return Guarded(Kind::ReceivedSkin, [&](const nrbf::Value& root) { out = SaveRecordCodec::ToSetScnStats(root); });
}

SaveFiles::LoadStatus SaveFiles::LoadReceivedDecal(setDecStats& out) {
  return Guarded(Kind::ReceivedDecal, [&](const nrbf::Value& root) { out = SaveRecordCodec::ToSetDecStats(root); });
}

// ---- Event state ----

bool SaveFiles::SaveEventState(const std::vector<setES>& records) {
  return WriteBytes(Kind::EventState, SaveRecordCodec::Write(records));
}

SaveFiles::LoadStatus SaveFiles::ReadEventState(std::vector<setES>& appendTo) {
  return Guarded(Kind::EventState, [&](const nrbf::Value& root) {
    SaveRecordCodec::ForEachSetES(root, [&](setES r) { appendTo.push_back(r); });
  });
}

SaveFiles::LoadStatus SaveFiles::LoadEventState(EventsDataBase& events) {
  return Guarded(Kind::EventState, [&](const nrbf::Value& root) {
    size_t position = 0;
    SaveRecordCodec::ForEachSetES(root, [&](setES r) {
      if (position >= events._bdEventBase.size()) {
        throw DataError("Index was out of range: stored event " + std::to_string(position) +
                        " has no catalogue event");
      }
      EventBase& event = events._bdEventBase[position++];
      event.IsActive = r._isActive;
      event._id = r._id;
    });
  });
}

}  // namespace sky
