/*
 * Turns the JSON text of each catalogue into its data class and stops with DataError at the first
 * broken rule. LoadAll reads a file, a Parse function wraps the document in a root Entry, and a
 * Read function takes the fields from it, with Each opening one child Entry per list element. An
 * Entry carries the path used in messages and the set of keys asked for, which lets Finish refuse
 * the rest. Rules inside one catalogue are checked while it is read; references between catalogues
 * wait for CheckLinks, which runs after the last file is parsed.
 */
#include "core/CatalogueLoader.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "core/DataError.h"
#include "core/GameData.h"
#include "platform/io/Assets.h"
#include "platform/io/JsonNumbers.h"

namespace sky {

namespace {

using nlohmann::json;

// Being noreturn, it lets Enum and the task lambda of ReadEvents end without a return value after
// the refusal.
[[noreturn]] void Refuse(const std::string& where, const std::string& rule) { throw DataError(where + ": " + rule); }

json ParseDocument(const std::string& text, const std::string& file) {
  std::string error;
  std::optional<json> doc = JsonNumbers::Parse(text, error);
  if (!doc) Refuse(file, error);
  if (!doc->is_object()) Refuse(file, "the file must hold a JSON object");
  // Moved out because returning *doc directly would copy the whole document.
  return std::move(*doc);
}

// Refuses a number stored as floating point even if its value is whole. The second check catches
// integers too large for int, which would otherwise be cut down to a wrong id or count.
int IntIn(const json& v, const std::string& where) {
  if (!v.is_number_integer()) Refuse(where, "must be a whole number");
  std::optional<int> i = JsonNumbers::Int(v);
  if (!i) Refuse(where, "must be a whole number between -2147483648 and 2147483647, found " + v.dump());
  return *i;
}

double DoubleIn(const json& v, const std::string& where) {
  std::optional<double> d = JsonNumbers::Double(v);
  if (!d) Refuse(where, "must be a finite number");
  return *d;
}

float FloatIn(const json& v, const std::string& where) {
  if (!v.is_number()) Refuse(where, "must be a number");
  std::optional<float> f = JsonNumbers::Float(v);
  if (!f) Refuse(where, "must be a number within the float range (about 3.4e38), found " + v.dump());
  return *f;
}

// One JSON object being read: every key read is ticked off, and Finish()
// refuses the keys nobody read (a misspelt field name).
class Entry {
 public:
  // Keeps a reference to the object, not a copy, so the JSON document must outlive the Entry.
  Entry(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Refuse(where_, "must be a JSON object");
  }

  const std::string& Where() const { return where_; }

  // An absent optional field reads as 0, so a rule that must tell "absent" from "zero" has to pass
  // `required`. The other getters do the same with 0.0, false, an empty string or an empty list.
  int Int(const char* key, bool required = false) {
    const json* v = Get(key, required);
    return v ? IntIn(*v, where_ + "." + key) : 0;
  }
  double Number(const char* key, bool required = false) {
    const json* v = Get(key, required);
    if (!v) return 0.0;
    if (!v->is_number()) Refuse(where_ + "." + key, "must be a number");
    return DoubleIn(*v, where_ + "." + key);
  }
  float Float(const char* key, bool required = false) {
    const json* v = Get(key, required);
    return v ? FloatIn(*v, where_ + "." + key) : 0.0f;
  }
  bool Bool(const char* key) {
    const json* v = Get(key, false);
    if (!v) return false;
    if (!v->is_boolean()) Refuse(where_ + "." + key, "must be true or false");
    return v->get<bool>();
  }
  std::string String(const char* key, bool required = false) {
    const json* v = Get(key, required);
    if (!v) return {};
    if (!v->is_string()) Refuse(where_ + "." + key, "must be a string");
    return v->get<std::string>();
  }
  // Hands each element to `item` together with its own path, such as "prices.json:
  // _itemsData[0]._price[2]", so a refusal points at the exact value. An absent list and an empty
  // one give the same result.
  template <typename T, typename F>
  std::vector<T> List(const char* key, F item) {
    const json* v = Get(key, false);
    std::vector<T> out;
    if (!v) return out;
    if (!v->is_array()) Refuse(where_ + "." + key, "must be a list");
    for (size_t i = 0; i < v->size(); ++i) out.push_back(item((*v)[i], where_ + "." + key + "[" + std::to_string(i) + "]"));
    return out;
  }
  std::vector<float> Floats(const char* key) {
    return List<float>(key, [](const json& j, const std::string& w) { return FloatIn(j, w); });
  }
  std::vector<int> Ints(const char* key) {
    return List<int>(key, [](const json& j, const std::string& w) { return IntIn(j, w); });
  }
  std::vector<std::string> Strings(const char* key) {
    return List<std::string>(key, [](const json& j, const std::string& w) {
      if (!j.is_string()) Refuse(w, "must be a string");
      return j.get<std::string>();
    });
  }
  // The field is required, so there is no default choice. Names must match exactly, including case
  // and the leading underscore where the table has one; the refusal lists the accepted names.
  template <typename E>
  E Enum(const char* key, const std::vector<std::pair<const char*, E>>& names) {
    std::string text = String(key, true);
    for (const auto& [name, value] : names) {
      if (text == name) return value;
    }
    std::string allowed;
    for (const auto& n : names) allowed += std::string(allowed.empty() ? "" : ", ") + n.first;
    Refuse(where_ + "." + key, "\"" + text + "\" is not one of " + allowed);
  }
  // Opens a child Entry for each element and finishes it after the callback, so unknown fields are
  // caught inside lists as well. For the third car the path is "cars.json: _bdCar[2]", and its _HP
  // is reported as "cars.json: _bdCar[2]._HP".
  template <typename F>
  void Each(const char* key, F entry) {
    const json* v = Get(key, false);
    if (!v) return;
    if (!v->is_array()) Refuse(where_ + "." + key, "must be a list");
    for (size_t i = 0; i < v->size(); ++i) {
      Entry e((*v)[i], where_ + ": " + key + "[" + std::to_string(i) + "]");
      entry(e, i);
      e.Finish();
    }
  }
  // Must run after the last getter, since a key not yet read counts as unknown. Without this check
  // a misspelt optional field would silently become zero; a misspelt required one already fails in
  // Get as missing.
  void Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (read_.count(it.key()) == 0) Refuse(where_, "unknown field \"" + it.key() + "\"");
    }
  }

 private:
  const json* Get(const char* key, bool required) {
    // Ticked off before the lookup, whether or not the field exists. A field that is present but
    // null is not treated as absent: its pointer is returned and the type check of the getter
    // refuses it.
    read_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Refuse(where_, std::string("field \"") + key + "\" is required");
      return nullptr;
    }
    return &*it;
  }

  const json& object_;
  std::string where_;
  std::set<std::string> read_;
};

void RequireNonNegative(const Entry& e, const char* field, int value) {
  if (value < 0) Refuse(e.Where(), std::string(field) + " must not be negative, found " + std::to_string(value));
}

// Accepts "Car_1" but refuses "", "1car", "_car" and "a/b", so a name cannot carry a path or an
// extension. The casts to unsigned char are needed because the ctype functions are undefined for
// negative char values.
void RequireIdentifier(const Entry& e, const char* field, const std::string& name) {
  bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) != 0);
  for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_');
  if (!ok) Refuse(e.Where(), std::string(field) + " must be a simple name (letters, digits, _), found \"" + name + "\"");
}

// `doc` stays alive here for as long as `root` refers to it. Finish comes after `read`, so a
// broken rule is reported before an unknown top-level field.
template <typename T>
T Parse(const std::string& text, const std::string& file, T (*read)(Entry&)) {
  json doc = ParseDocument(text, file);
  Entry root(doc, file);
  T value = read(root);
  root.Finish();
  return value;
}

const std::vector<std::pair<const char*, CarBaseInfo::MethodGive>> kCarMethods = {
    {"_buy", CarBaseInfo::MethodGive::_buy},
    {"_events", CarBaseInfo::MethodGive::_events},
    {"_ads", CarBaseInfo::MethodGive::_ads},
    {"_money", CarBaseInfo::MethodGive::_money}};
// Skins and decals have enums of their own with two ways to be given, so "_ads" or "_money" is
// accepted for a car but refused here.
const std::vector<std::pair<const char*, SkinsDataBase::MethodGive>> kSkinMethods = {
    {"_buy", SkinsDataBase::MethodGive::_buy}, {"_events", SkinsDataBase::MethodGive::_events}};
const std::vector<std::pair<const char*, DecalsDataBase::MethodGive>> kDecalMethods = {
    {"_buy", DecalsDataBase::MethodGive::_buy}, {"_events", DecalsDataBase::MethodGive::_events}};
// The order matters: ReadEvents also indexes this table with the enum value to name a misplaced
// task, so entry i must be the task with value i.
const std::vector<std::pair<const char*, EventBase::TaskEvent>> kTasks = {
    {"damage", EventBase::TaskEvent::damage},
    {"kills", EventBase::TaskEvent::kills},
    {"flyDistatnce", EventBase::TaskEvent::flyDistatnce},
    {"allUpgradesGuns", EventBase::TaskEvent::allUpgradesGuns}};
const std::vector<std::pair<const char*, ListMusic::Studio>> kStudios = {{"main", ListMusic::Studio::main},
                                                                         {"race", ListMusic::Studio::race}};

// Each field is optional and starts at zero when left out. Only number types and ranges are
// checked, so negative values pass.
SOGamePlayer ReadPlayer(Entry& e) {
  SOGamePlayer p;
  p._cm = e.Float("_cm");
  p._rating = e.Float("_rating");
  p._kills = e.Int("_kills");
  p._damage = e.Float("_damage");
  p._distance = e.Float("_distance");
  p._EvDisatance = e.Float("_EvDisatance");
  p._EvDamage = e.Float("_EvDamage");
  p._EvKills = e.Int("_EvKills");
  return p;
}

// Keys are matched to cars by position, so a gap cannot be left empty. If only cars 0 and 2 are
// sold, three keys are still needed, and the one for car 1 must be filled in and unique too.
Achivments ReadAchievements(Entry& e) {
  Achivments a;
  a._Achives = e.Strings("_Achives");
  std::set<std::string> seen;
  for (size_t i = 0; i < a._Achives.size(); ++i) {
    std::string where = e.Where() + ": _Achives[" + std::to_string(i) + "]";
    if (a._Achives[i].empty()) Refuse(where, "an achievement key must not be empty");
    if (!seen.insert(a._Achives[i]).second) Refuse(where, "achievement key \"" + a._Achives[i] + "\" appears twice");
  }
  return a;
}

// Builds the cars in file order. An omitted _price or _eventId reads as 0 and passes here; for a
// car given by an event, CheckLinks then looks for an event with id 0.
CarBase ReadCars(Entry& root) {
  CarBase cars;
  std::set<std::string> models;
  root.Each("_bdCar", [&](Entry& e, size_t i) {
    CarBaseInfo c;
    c._name = e.String("_name", true);
    c._shopName = e.String("_shopName", true);
    c._carBase = e.String("_carBase", true);
    c._methodGive = e.Enum("_methodGive", kCarMethods);
    c._eventId = e.Int("_eventId");
    c._isRecieved = e.Bool("_isRecieved");
    c._price = e.Number("_price");
    c._HP = e.Float("_HP", true);
    c._shield = e.Float("_shield", true);
    c._startDamage = e.Float("_startDamage", true);
    c._startReload = e.Float("_startReload", true);
    c._id = e.Int("_id", true);
    c._carImage = e.String("_carImage");
    // Ids equal to positions run 0, 1, 2 without gaps or repeats, so the id can serve as an index
    // and CarBase::SingleById finds exactly one match for each id in the list.
    if (c._id != static_cast<int>(i)) {
      Refuse(e.Where(), "_id must equal the position in the list (" + std::to_string(i) + "), found " +
                            std::to_string(c._id));
    }
    RequireIdentifier(e, "_carBase", c._carBase);
    // The set spans the whole list, because the model name has to identify a single car.
    if (!models.insert(c._carBase).second) Refuse(e.Where(), "model name \"" + c._carBase + "\" is used by two cars");
    if (c._price < 0) Refuse(e.Where(), "_price must not be negative");
    if (c._HP <= 0 || c._shield < 0) Refuse(e.Where(), "_HP must be positive and _shield not negative");
    if (c._startReload <= 0) Refuse(e.Where(), "_startReload must be positive");
    RequireNonNegative(e, "_eventId", c._eventId);
    cars._bdCar.push_back(std::move(c));
  });
  if (cars._bdCar.empty()) Refuse(root.Where(), "_bdCar must list at least one car");
  return cars;
}

// Fills the fields that skins and decals have in common. It relies on both classes using the same
// member names; M differs because each class has its own MethodGive.
template <typename T, typename M>
void ReadTextureFields(Entry& e, T& t, const std::vector<std::pair<const char*, M>>& methods) {
  t._eventId = e.Int("_eventId");
  t._skinId = e.Int("_skinId", true);
  t._CarIdentifier = e.Int("_CarIdentifier", true);
  t._methodGive = e.Enum("_methodGive", methods);
  t._isRecieved = e.Bool("_isRecieved");
  t._isActive = e.Bool("_isActive");
  t._isDressed = e.Bool("_isDressed");
  RequireNonNegative(e, "_skinId", t._skinId);
  RequireNonNegative(e, "_CarIdentifier", t._CarIdentifier);
  RequireNonNegative(e, "_eventId", t._eventId);
}

// Needs the complete list. A _skinId only has to be unique within a car: (car 0, skin 1) and (car
// 1, skin 1) may both exist, a second (car 0, skin 1) may not. DressingStore depends on this, as
// it stores just the _skinId for a car.
template <typename T>
void CheckTextureList(const std::vector<T>& list, const std::string& where, const char* name) {
  std::set<std::pair<int, int>> pairs;
  std::set<int> dressed;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = where + ": " + name + "[" + std::to_string(i) + "]";
    const T& t = list[i];
    if (!pairs.insert({t._CarIdentifier, t._skinId}).second) {
      Refuse(at, "car " + std::to_string(t._CarIdentifier) + " already has an entry with _skinId " +
                     std::to_string(t._skinId));
    }
    // The insert runs only for dressed entries, so others do not mark the car as taken. A car with
    // no dressed entry is accepted; CarDressing then uses its first one.
    if (t._isDressed && !dressed.insert(t._CarIdentifier).second) {
      Refuse(at, "car " + std::to_string(t._CarIdentifier) + " has a second dressed entry");
    }
  }
}

TextureBase ReadTextures(Entry& root) {
  TextureBase t;
  root.Each("_bdSkinsBase", [&](Entry& e, size_t) {
    SkinsDataBase s;
    ReadTextureFields(e, s, kSkinMethods);
    s._skinBase = e.String("_skinBase", true);
    s._skinImage = e.String("_skinImage");
    RequireIdentifier(e, "_skinBase", s._skinBase);
    t._bdSkinsBase.push_back(std::move(s));
  });
  root.Each("_bdDecalBase", [&](Entry& e, size_t) {
    DecalsDataBase d;
    ReadTextureFields(e, d, kDecalMethods);
    d._skinEmissionTexture = e.String("_skinEmissionTexture", true);
    d._skinEmission = e.String("_skinEmission");
    RequireIdentifier(e, "_skinEmissionTexture", d._skinEmissionTexture);
    t._bdDecalBase.push_back(std::move(d));
  });
  // The two lists are checked apart, so a car can have a dressed skin and a dressed decal at once,
  // and both may use the same _skinId.
  CheckTextureList(t._bdSkinsBase, root.Where(), "_bdSkinsBase");
  CheckTextureList(t._bdDecalBase, root.Where(), "_bdDecalBase");
  return t;
}

// Reads one upgrade table per entry. Since _index equals the position and CheckLinks demands as
// many tables as cars, table i belongs to car i.
ItemPrice ReadPrices(Entry& root) {
  ItemPrice prices;
  root.Each("_itemsData", [&](Entry& e, size_t i) {
    ItemsPrice p;
    p._tag = e.String("_tag");
    p._index = e.Int("_index", true);
    p._damage = e.Floats("_damage");
    p._price = e.Floats("_price");
    p._timerReload = e.Floats("_timerReload");
    if (p._index != static_cast<int>(i)) {
      Refuse(e.Where(), "_index must equal the position in the list (" + std::to_string(i) + "), found " +
                            std::to_string(p._index));
    }
    // The three lists are parallel columns, where position k in each describes the same upgrade.
    // Lists that are all absent have length 0 and pass as a table without upgrades.
    if (p._price.size() != p._damage.size() || p._timerReload.size() != p._damage.size()) {
      Refuse(e.Where(), "_damage, _price and _timerReload must have the same length");
    }
    for (float reload : p._timerReload) {
      if (reload <= 0) Refuse(e.Where(), "every _timerReload must be positive");
    }
    prices._itemsData.push_back(std::move(p));
  });
  return prices;
}

// Event ids must be unique but, unlike car ids, need not follow the list order, which is why
// HasEvent searches for them.
EventsDataBase ReadEvents(Entry& root) {
  EventsDataBase events;
  events.IsActive = root.Bool("IsActive");
  std::set<int> ids;
  root.Each("_bdEventBase", [&](Entry& e, size_t) {
    EventBase ev;
    ev._name = e.String("_name");
    ev._id = e.Int("_id", true);
    ev.IsActive = e.Bool("IsActive");
    // A value that is not a string skips the search and ends in the same refusal as an unknown
    // name.
    ev._task = e.List<EventBase::TaskEvent>("_task", [](const json& j, const std::string& w) {
      if (j.is_string()) {
        for (const auto& [name, value] : kTasks) {
          if (j.get<std::string>() == name) return value;
        }
      }
      Refuse(w, "must be one of damage, kills, flyDistatnce, allUpgradesGuns");
    });
    ev._countTask = e.Ints("_countTask");
    ev._Icon = e.String("_Icon");
    RequireNonNegative(e, "_id", ev._id);
    if (!ids.insert(ev._id).second) Refuse(e.Where(), "event id " + std::to_string(ev._id) + " appears twice");
    // A task's position must equal its enum value, so tasks can be left out only at the end of the
    // list. A repeated task always fails, because one value cannot equal two positions.
    for (size_t k = 0; k < ev._task.size(); ++k) {
      if (static_cast<size_t>(ev._task[k]) != k) {
        Refuse(e.Where(), "_task must list the tasks in value order starting with damage: position " +
                              std::to_string(k) + " holds " + kTasks[static_cast<size_t>(ev._task[k])].first);
      }
    }
    // More targets than tasks are accepted, fewer are not: two tasks with three targets pass, with
    // one target they fail. Surplus targets must be positive as well.
    if (ev._countTask.size() < ev._task.size()) Refuse(e.Where(), "_countTask needs a target for every task");
    for (int target : ev._countTask) {
      if (target <= 0) Refuse(e.Where(), "every _countTask target must be positive");
    }
    events._bdEventBase.push_back(std::move(ev));
  });
  int active = 0;
  for (const EventBase& ev : events._bdEventBase) active += ev.IsActive ? 1 : 0;
  // With the feature off the number of active events does not matter. With it on, zero would leave
  // no current event and two would make the choice ambiguous.
  if (events.IsActive && active != 1) {
    Refuse(root.Where(), "with the events feature on, exactly one event must be active, found " + std::to_string(active));
  }
  return events;
}

MusicBase ReadMusic(Entry& root) {
  MusicBase music;
  std::set<int> ids;
  root.Each("_listMusic", [&](Entry& e, size_t) {
    ListMusic m;
    m._EventID = e.Int("_EventID");
    m._ID = e.Int("_ID", true);
    m._isActive = e.Bool("_isActive");
    m._isRecieved = e.Bool("_isRecieved");
    m._audioClip = e.String("_audioClip", true);
    m._Icon = e.String("_Icon");
    m._studio = e.Enum("_studio", kStudios);
    RequireNonNegative(e, "_ID", m._ID);
    RequireIdentifier(e, "_audioClip", m._audioClip);
    if (!ids.insert(m._ID).second) Refuse(e.Where(), "track id " + std::to_string(m._ID) + " appears twice");
    music._listMusic.push_back(std::move(m));
  });
  // A second pass over the finished list: at most one active track may belong to an event.
  // Inactive tracks are skipped before the insert and claim nothing. An omitted _EventID counts as
  // event 0, so two active tracks without one clash.
  std::set<int> prizeEvents;
  for (size_t i = 0; i < music._listMusic.size(); ++i) {
    const ListMusic& m = music._listMusic[i];
    if (m._isActive && !prizeEvents.insert(m._EventID).second) {
      Refuse(root.Where() + ": _listMusic[" + std::to_string(i) + "]",
             "event " + std::to_string(m._EventID) + " already has a music prize");
    }
  }
  return music;
}

MusicStudio ReadStudio(Entry& root) {
  MusicStudio s;
  s._clipsRace = root.Strings("_clipsRace");
  s._clipsMain = root.Strings("_clipsMain");
  // Checked together, so the message names the file and not which of the two lists is empty.
  if (s._clipsRace.empty() || s._clipsMain.empty()) Refuse(root.Where(), "both playlists need at least one clip");
  return s;
}

ScreenBase ReadScreens(Entry& root) {
  ScreenBase screens;
  std::set<int> ids;
  bool sawUnreceived = false;
  root.Each("_BDScreens", [&](Entry& e, size_t) {
    ListScreens s;
    s._EventID = e.Int("_EventID");
    s._ID = e.Int("_ID", true);
    s._isActive = e.Bool("_isActive");
    s._isRecieve = e.Bool("_isRecieve");
    s._screen = e.String("_screen", true);
    RequireIdentifier(e, "_screen", s._screen);
    if (!ids.insert(s._ID).second) Refuse(e.Where(), "screen id " + std::to_string(s._ID) + " appears twice");
    // Keeps the received pictures as an unbroken run at the start, so with n received they are
    // entries 0 to n-1. The order yes, yes, no passes; yes, no, yes is refused at the third entry.
    if (s._isRecieve && sawUnreceived) Refuse(e.Where(), "received pictures must come before the others");
    sawUnreceived = sawUnreceived || !s._isRecieve;
    screens._BDScreens.push_back(std::move(s));
  });
  int received = 0;
  for (const ListScreens& s : screens._BDScreens) received += s._isRecieve ? 1 : 0;
  // Also refuses an empty or absent list, since its count is 0 too.
  if (received == 0) Refuse(root.Where(), "at least one loading picture must be received");
  return screens;
}

bool HasEvent(const EventsDataBase& events, int id) {
  for (const EventBase& ev : events._bdEventBase) {
    if (ev._id == id) return true;
  }
  return false;
}

// `events` is the enumerator of the list's own MethodGive that means "given by an event"; passing
// it in lets one template serve skins and decals.
template <typename T, typename M>
void CheckTextureLinks(const std::vector<T>& list, const GameData& d, const char* name, M events) {
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = std::string(CatalogueLoader::kTexturesFile) + ": " + name + "[" + std::to_string(i) + "]";
    const T& t = list[i];
    // Only the upper bound is tested, because ReadTextureFields has already refused negative ids.
    // With 5 cars, id 4 passes and 5 is refused.
    if (t._CarIdentifier >= static_cast<int>(d.carBase._bdCar.size())) {
      Refuse(at, "_CarIdentifier " + std::to_string(t._CarIdentifier) + " names no car of " + CatalogueLoader::kCarsFile);
    }
    // The event id is looked up only for items given by an event; for others it may hold a number
    // that names none.
    if (t._methodGive == events && !HasEvent(d.eventsDataBase, t._eventId)) {
      Refuse(at, "_eventId " + std::to_string(t._eventId) + " names no event of " + CatalogueLoader::kEventsFile);
    }
  }
}

}  // namespace

// This and the parsers below check a catalogue on its own. A text can be accepted here and still
// be refused by CheckLinks once the other catalogues are known.
SOGamePlayer CatalogueLoader::ParsePlayer(const std::string& text, const std::string& file) {
  return Parse<SOGamePlayer>(text, file, ReadPlayer);
}
Achivments CatalogueLoader::ParseAchievements(const std::string& text, const std::string& file) {
  return Parse<Achivments>(text, file, ReadAchievements);
}
CarBase CatalogueLoader::ParseCars(const std::string& text, const std::string& file) {
  return Parse<CarBase>(text, file, ReadCars);
}
TextureBase CatalogueLoader::ParseTextures(const std::string& text, const std::string& file) {
  return Parse<TextureBase>(text, file, ReadTextures);
}
ItemPrice CatalogueLoader::ParsePrices(const std::string& text, const std::string& file) {
  return Parse<ItemPrice>(text, file, ReadPrices);
}
EventsDataBase CatalogueLoader::ParseEvents(const std::string& text, const std::string& file) {
  return Parse<EventsDataBase>(text, file, ReadEvents);
}
MusicBase CatalogueLoader::ParseMusic(const std::string& text, const std::string& file) {
  return Parse<MusicBase>(text, file, ReadMusic);
}
MusicStudio CatalogueLoader::ParseStudio(const std::string& text, const std::string& file) {
  return Parse<MusicStudio>(text, file, ReadStudio);
}
ScreenBase CatalogueLoader::ParseScreens(const std::string& text, const std::string& file) {
  return Parse<ScreenBase>(text, file, ReadScreens);
}

// Changes nothing and expects catalogues that have passed their own parsers, since it does not
// repeat those rules.
void CatalogueLoader::CheckLinks(const GameData& d) {
  const auto& cars = d.carBase._bdCar;
  for (size_t i = 0; i < cars.size(); ++i) {
    if (cars[i]._methodGive == CarBaseInfo::MethodGive::_events && !HasEvent(d.eventsDataBase, cars[i]._eventId)) {
      Refuse(std::string(kCarsFile) + ": _bdCar[" + std::to_string(i) + "]",
             "_eventId " + std::to_string(cars[i]._eventId) + " names no event of " + kEventsFile);
    }
    // Only cars sold in the shop need a key, found by position: with keys for positions 0 to 2, a
    // sold car 3 is refused while an event car 3 is accepted.
    if (cars[i]._methodGive == CarBaseInfo::MethodGive::_buy && i >= d.achivments._Achives.size()) {
      Refuse(std::string(kAchievementsFile) + ": _Achives",
             "car " + std::to_string(i) + " is sold in the shop but has no achievement key");
    }
  }
  // Too many tables are refused as well as too few, so no table is left without a car.
  if (d.itemPrice._itemsData.size() != cars.size()) {
    Refuse(std::string(kPricesFile) + ": _itemsData", "needs one table per car (" + std::to_string(cars.size()) +
                                                          "), found " + std::to_string(d.itemPrice._itemsData.size()));
  }
  CheckTextureLinks(d.textureBase._bdSkinsBase, d, "_bdSkinsBase", SkinsDataBase::MethodGive::_events);
  CheckTextureLinks(d.textureBase._bdDecalBase, d, "_bdDecalBase", DecalsDataBase::MethodGive::_events);
}

// Each catalogue is stored as soon as it is parsed. If a later file is refused, the earlier ones
// in `d` are already replaced and the rest keep their old content, so `d` should not be used after
// a throw.
void CatalogueLoader::LoadAll(GameData& d) {
  auto read = [](const char* file) {
    std::string error;
    auto text = Assets::ReadText(file, &error);
    if (!text) Refuse(file, "cannot be read: " + error);
    return *text;
  };
  d.player = ParsePlayer(read(kPlayerFile));
  d.achivments = ParseAchievements(read(kAchievementsFile));
  d.carBase = ParseCars(read(kCarsFile));
  d.textureBase = ParseTextures(read(kTexturesFile));
  d.itemPrice = ParsePrices(read(kPricesFile));
  d.eventsDataBase = ParseEvents(read(kEventsFile));
  d.musicBase = ParseMusic(read(kMusicFile));
  d.musicStudio = ParseStudio(read(kStudioFile));
  d.screenBase = ParseScreens(read(kScreensFile));
  // Has to come last, because it compares cars, textures, prices, events and achievement keys with
  // one another.
  CheckLinks(d);
}

}  // namespace sky
