/*
 * Converts save records to JSON and back, one switch case per file kind. Going out,
 * SaveRecordCodec turns the stream's root into a plain struct whose members become JSON keys;
 * coming in, the field helpers check each member and the struct is encoded to bytes. The helpers
 * throw DataError at the first member that does not fit, so no bytes are returned for a bad
 * document. ToJson and FromJson must use the same keys for output to be readable as input.
 */
#include "RecordJson.h"

#include <charconv>
#include <limits>

#include "core/DataError.h"
#include "core/SaveRecordCodec.h"
#include "platform/io/JsonNumbers.h"

namespace sky::tools {

namespace {

using nlohmann::json;
using Kind = SaveFiles::Kind;

// Goes through the shortest text that reads back as the same float. Handing the float to the JSON
// library directly would widen it to double, and 0.1f would print as 0.10000000149011612.
// Infinities and NaN have no JSON number form, so they become strings, which ToFloat reads back.
json Float(float v) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, result.ptr);
  if (text == "inf" || text == "-inf" || text == "nan" || text == "-nan") return json(text);
  // A whole value such as 1.0f gives the text "1" and so becomes a JSON integer; ToFloat accepts
  // any JSON number for this reason.
  return json::parse(text);
}

json Floats(const std::vector<float>& values) {
  json out = json::array();
  for (float v : values) out.push_back(Float(v));
  return out;
}

// The result refers into `object`, so it is valid only as long as that document is alive and
// unchanged. Testing for an object first turns a wrong document shape into a DataError with the
// key in it.
const json& Field(const json& object, const char* key) {
  if (!object.is_object()) throw DataError("expected a JSON object holding " + std::string(key));
  auto it = object.find(key);
  if (it == object.end()) throw DataError(std::string("member ") + key + " is missing");
  return *it;
}

// A whole number in Int32's range: a larger one is refused, not wrapped.
int WholeNumber(const json& v, const char* key) {
  // The test is on the JSON type, so 3.0 is refused although its value is whole.
  if (!v.is_number_integer()) throw DataError(std::string("member ") + key + " must be a whole number");
  std::optional<int> i = JsonNumbers::Int(v);
  if (!i) throw DataError(std::string("member ") + key + " must be a whole number from -2147483648 to 2147483647, found " + v.dump());
  return *i;
}

int IntField(const json& object, const char* key) {
  return WholeNumber(Field(object, key), key);
}

bool BoolField(const json& object, const char* key) {
  const json& v = Field(object, key);
  if (!v.is_boolean()) throw DataError(std::string("member ") + key + " must be true or false");
  return v.get<bool>();
}

float ToFloat(const json& v, const char* key) {
  if (v.is_number()) {
    std::optional<float> f = JsonNumbers::Float(v);
    if (!f) throw DataError(std::string("member ") + key + " must be a number within the Single range, found " + v.dump());
    return *f;
  }
  // Only the spellings that Float writes are accepted; other strings fall through to the error
  // below. The sign of a NaN is not kept.
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    if (s == "nan" || s == "-nan") return std::numeric_limits<float>::quiet_NaN();
  }
  throw DataError(std::string("member ") + key + " must be a number");
}

float FloatField(const json& object, const char* key) { return ToFloat(Field(object, key), key); }

std::vector<int> IntsField(const json& object, const char* key) {
  const json& v = Field(object, key);
  if (!v.is_array()) throw DataError(std::string("member ") + key + " must be a list");
  std::vector<int> out;
  for (const json& item : v) {
    // The list's key is passed for each item, so an error names the list but not the position.
    out.push_back(WholeNumber(item, key));
  }
  return out;
}

const json& ListOf(const json& value) {
  if (!value.is_array()) throw DataError("this record is a list: expected a JSON array");
  return value;
}

}  // namespace

// Accepts a file name, a full record name or the element name of a list record. Matching is exact,
// and the first match in the order of kAllKinds wins.
std::optional<Kind> RecordJson::KindNamed(const std::string& name) {
  for (Kind kind : SaveFiles::kAllKinds) {
    std::string file = SaveFiles::NameOf(kind);
    std::string record = SaveFiles::RecordOf(kind);
    // Removes the five characters of "List<" and the closing ">". For "List<setES>", 11 characters
    // long, this takes 5 characters from position 5, which gives "setES".
    std::string inner = record.starts_with("List<") ? record.substr(5, record.size() - 6) : record;
    if (name == file || name == record || name == inner) return kind;
  }
  // The loop compares whole names, so these names without a folder are matched separately.
  if (name == "sgi.cvg") return Kind::Statistics;
  if (name == "odbs.cvg") return Kind::ReceivedSkin;
  if (name == "odf.cvg") return Kind::ReceivedDecal;
  if (name == "evopt.cvg") return Kind::EventState;
  return std::nullopt;
}

// A root without a name and a root with an unknown name both give nullopt.
std::optional<Kind> RecordJson::KindOf(const nrbf::Value& root) {
  auto name = SaveRecordCodec::RootName(root);
  if (!name) return std::nullopt;
  for (Kind kind : SaveFiles::kAllKinds) {
    if (*name == SaveFiles::RecordOf(kind)) return kind;
  }
  return std::nullopt;
}

// The caller picks the kind, usually through KindOf; the codec's conversion does the check that
// the root fits it.
json RecordJson::ToJson(Kind kind, const nrbf::Value& root) {
  switch (kind) {
    case Kind::OwnedCars:
      return json{{"index", SaveRecordCodec::ToSaveParametrs(root).index}};
    case Kind::Settings: {
      SaveSettings s = SaveRecordCodec::ToSaveSettings(root);
      return json{{"_enablePPs", s._enablePPs}, {"_enableFPS", s._enableFPS}, {"_QualityParam", s._QualityParam},
                  {"_SoundVol", Float(s._SoundVol)}, {"_FXVol", Float(s._FXVol)}, {"_screen", s._screen}};
    }
    case Kind::Statistics:
      return json{{"_params", Floats(SaveRecordCodec::ToSetGetIn(root)._params)}};
    case Kind::Upgrades: {
      json out = json::array();
      // The codec hands over one record at a time, and each becomes one array element in the same
      // order. The array is made beforehand, so a list without records gives [] and not null.
      SaveRecordCodec::ForEachBuyedItems(root, [&](BuyedItems r) {
        out.push_back(json{{"_ID", r._ID}, {"_dmageID", r._dmageID}});
      });
      return out;
    }
    case Kind::ReceivedMusic: {
      json out = json::array();
      SaveRecordCodec::ForEachSetSndStats(root, [&](setSndStats r) {
        out.push_back(json{{"id", r.id}, {"_isRecieve", r._isRecieve}});
      });
      return out;
    }
    case Kind::ReceivedSkin: {
      setScnStats s = SaveRecordCodec::ToSetScnStats(root);
      return json{{"_isRecieved", s._isRecieved}, {"_skinID", s._skinID}};
    }
    case Kind::ReceivedDecal: {
      setDecStats s = SaveRecordCodec::ToSetDecStats(root);
      return json{{"_isRecieved", s._isRecieved}, {"_skinID", s._skinID}};
    }
    case Kind::EventState: {
      json out = json::array();
      SaveRecordCodec::ForEachSetES(root, [&](setES r) { out.push_back(json{{"_isActive", r._isActive}, {"_id", r._id}}); });
      return out;
    }
  }
  // Reached only by a value outside the enumerators; the result is JSON null.
  return json();
}

// The inverse of ToJson. Members are read by key, so their order in the JSON does not matter and
// extra members are ignored.
std::vector<uint8_t> RecordJson::FromJson(Kind kind, const json& v) {
  switch (kind) {
    case Kind::OwnedCars:
      return SaveRecordCodec::Write(SaveParametrs{IntsField(v, "index")});
    case Kind::Settings:
      // Braced initialisers are evaluated from left to right, so with several bad members the
      // error names the first in this order. The order must also match the declaration of
      // SaveSettings, because the values are assigned by position.
      return SaveRecordCodec::Write(SaveSettings{BoolField(v, "_enablePPs"), BoolField(v, "_enableFPS"),
                                                 IntField(v, "_QualityParam"), FloatField(v, "_SoundVol"),
                                                 FloatField(v, "_FXVol"), BoolField(v, "_screen")});
    case Kind::Statistics: {
      const json& list = Field(v, "_params");
      if (!list.is_array()) throw DataError("member _params must be a list");
      SetGetIn r;
      // Drops whatever a default record starts with, so that the result holds exactly the items of
      // the JSON list.
      r._params.clear();
      for (const json& item : list) r._params.push_back(ToFloat(item, "_params"));
      return SaveRecordCodec::Write(r);
    }
    case Kind::Upgrades: {
      std::vector<BuyedItems> items;
      // An empty array is valid and writes an empty list; anything but an array is refused by
      // ListOf.
      for (const json& r : ListOf(v)) items.push_back(BuyedItems{IntField(r, "_ID"), IntsField(r, "_dmageID")});
      return SaveRecordCodec::Write(items);
    }
    case Kind::ReceivedMusic: {
      std::vector<setSndStats> items;
      for (const json& r : ListOf(v)) items.push_back(setSndStats{IntField(r, "id"), BoolField(r, "_isRecieve")});
      return SaveRecordCodec::Write(items);
    }
    case Kind::ReceivedSkin:
      return SaveRecordCodec::Write(setScnStats{BoolField(v, "_isRecieved"), IntField(v, "_skinID")});
    case Kind::ReceivedDecal:
      return SaveRecordCodec::Write(setDecStats{BoolField(v, "_isRecieved"), IntField(v, "_skinID")});
    case Kind::EventState: {
      std::vector<setES> items;
      for (const json& r : ListOf(v)) items.push_back(setES{BoolField(r, "_isActive"), IntField(r, "_id")});
      return SaveRecordCodec::Write(items);
    }
  }
  // Like the end of ToJson, reached only by a value outside the enumerators; no bytes are
  // returned.
  return {};
}

}  // namespace sky::tools
