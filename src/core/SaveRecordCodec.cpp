/*
 * Converts the save records to and from object-graph streams by two routes. Write hands a record
 * to SaveRecordStream, which produces the bytes directly, while Graph builds a tree of values that
 * WriteGraph can serialize. Decode first tries the direct reader and, when that declines the
 * bytes, parses them with Read and passes the root to the matching To* or ForEach* function, which
 * checks types by name. The member names and their order therefore exist both here and in the
 * direct writer, so a change to a record has to be made in both.
 */
#include "core/SaveRecordCodec.h"

#include "core/DataError.h"
#include "platform/nrbf/ObjectReader.h"
#include "core/SaveRecordStream.h"
#include "platform/nrbf/ObjectWriter.h"

namespace sky {

namespace {

using nrbf::ClassValue;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::SequenceValue;
using nrbf::TypeRef;
using nrbf::Value;

// Starts a record without members. The library name goes in here, so the Graph functions need to
// give just the class name and then add members in file order.
std::shared_ptr<ClassValue> NewRecord(const char* name) {
  return nrbf::MakeClass(name, std::string(SaveRecordCodec::kLibrary));
}

// The declared type and the stored primitive are given separately and have to agree. The decoders
// compare the stored type exactly, so a member added with another width would not be accepted by
// IntOf.
void AddInt(ClassValue& c, const char* name, int v) {
  c.Add(name, TypeRef::Of(PrimitiveType::Int32), Primitive::Int32(v));
}
void AddFloat(ClassValue& c, const char* name, float v) {
  c.Add(name, TypeRef::Of(PrimitiveType::Single), Primitive::Single(v));
}
void AddBool(ClassValue& c, const char* name, bool v) {
  c.Add(name, TypeRef::Of(PrimitiveType::Boolean), Primitive::Boolean(v));
}

// The element type is stated apart from the items, so an empty vector still becomes a typed list
// of Int32, which IntListOf accepts on the way back.
Value IntList(const std::vector<int>& values) {
  std::vector<Value> items;
  items.reserve(values.size());
  for (int v : values) items.emplace_back(Primitive::Int32(v));
  return Value(nrbf::MakeList(TypeRef::Of(PrimitiveType::Int32), std::move(items)));
}

// Wraps a list of records, with `encode` turning one record into its class value. The element
// class comes from `className`, not from the items, so an empty list keeps the type that
// ExpectList looks for.
template <typename T, typename F>
Value RecordList(const char* className, const std::vector<T>& records, F encode) {
  std::vector<Value> items;
  items.reserve(records.size());
  for (const T& r : records) items.emplace_back(encode(r));
  return Value(nrbf::MakeList(TypeRef::ClassNamed(className), std::move(items)));
}

// ---- decoding ----

const ClassValue& ExpectClass(const Value& v, const char* name) {
  // The returned reference points into `v`, so the caller has to keep the root alive while it
  // reads members. The two failures have separate messages: one for a value that is no class at
  // all, one for a class of another name.
  const ClassValue* c = v.AsClass();
  if (!c) throw DataError(std::string("the file does not hold a ") + name + " record");
  if (!nrbf::ClassNameIs(c->name, name)) {
    throw DataError("the file holds a " + c->name + " record, not " + name);
  }
  return *c;
}

const SequenceValue& ExpectList(const Value& v, const char* element) {
  // A plain array is refused even if its element class matches, because `isList` has to be set.
  // The items themselves are not looked at here; ForEachRecord checks them one at a time as it
  // reaches them.
  const SequenceValue* s = v.AsSequence();
  if (!s || !s->isList || s->element.kind != TypeRef::Kind::Class ||
      !nrbf::ClassNameIs(s->element.className, element)) {
    throw DataError(std::string("the file does not hold a list of ") + element);
  }
  return *s;
}

// Looks the member up by name, so decoding does not depend on the order of members in the stream.
// A null value counts as present and is returned as it is; callers decide what null means.
const Value& MemberValue(const ClassValue& c, const char* member) {
  const nrbf::Member* m = c.Find(member);
  if (!m) throw DataError("member " + std::string(member) + " of " + c.name + " is missing");
  return m->value;
}

// Types must match exactly, with no numeric conversion: a Single where an Int32 is expected is an
// error. `typeName` carries its own article because it is used only in the message.
const Primitive& PrimitiveOf(const ClassValue& c, const char* member, PrimitiveType type, const char* typeName) {
  const Primitive* p = MemberValue(c, member).AsPrimitive();
  if (!p || p->type != type) {
    throw DataError("member " + std::string(member) + " of " + c.name + " is not " + typeName);
  }
  return *p;
}

int IntOf(const ClassValue& c, const char* member) {
  return PrimitiveOf(c, member, PrimitiveType::Int32, "an Int32").AsInt32();
}
float FloatOf(const ClassValue& c, const char* member) {
  return PrimitiveOf(c, member, PrimitiveType::Single, "a Single").AsSingle();
}
bool BoolOf(const ClassValue& c, const char* member) {
  return PrimitiveOf(c, member, PrimitiveType::Boolean, "a Boolean").AsBoolean();
}

// Checks the list's declared element type and then every item again. The vector is built locally,
// so a bad item throws without handing a partial list to the caller.
std::vector<int> IntListOf(const ClassValue& c, const char* member) {
  const Value& v = MemberValue(c, member);
  if (v.IsNull()) throw DataError("member " + std::string(member) + " of " + c.name + " is null");
  const SequenceValue* s = v.AsSequence();
  if (!s || !s->isList || s->element.kind != TypeRef::Kind::Primitive ||
      s->element.primitive != PrimitiveType::Int32) {
    throw DataError("member " + std::string(member) + " of " + c.name + " is not a list of Int32");
  }
  std::vector<int> out;
  out.reserve(s->items.size());
  for (const Value& item : s->items) {
    const Primitive* p = item.AsPrimitive();
    if (!p || p->type != PrimitiveType::Int32) {
      throw DataError("member " + std::string(member) + " of " + c.name + " holds an item that is not an Int32");
    }
    out.push_back(p->AsInt32());
  }
  return out;
}

}  // namespace

// The member is declared as a list of Int32, the same type that IntList gives its value; the two
// have to stay in step.
Value SaveRecordCodec::Graph(const SaveParametrs& record) {
  auto c = NewRecord("SaveParametrs");
  c->Add("index", TypeRef::ListOf(PrimitiveType::Int32), IntList(record.index));
  return Value(c);
}

// The order of these Add calls is the member order of the record. SaveSettings is streamed in this
// same order by the direct writer, so moving a line here alone would make the two outputs differ.
Value SaveRecordCodec::Graph(const SaveSettings& r) {
  auto c = NewRecord("SaveSettings");
  AddBool(*c, "_enablePPs", r._enablePPs);
  AddBool(*c, "_enableFPS", r._enableFPS);
  AddInt(*c, "_QualityParam", r._QualityParam);
  AddFloat(*c, "_SoundVol", r._SoundVol);
  AddFloat(*c, "_FXVol", r._FXVol);
  AddBool(*c, "_screen", r._screen);
  return Value(c);
}

// Unlike the other collections, `_params` is a plain array of Single and not a list. ToSetGetIn
// insists on this and rejects a list.
Value SaveRecordCodec::Graph(const SetGetIn& r) {
  auto c = NewRecord("SetGetIn");
  std::vector<Value> items;
  items.reserve(r._params.size());
  for (float v : r._params) items.emplace_back(Primitive::Single(v));
  c->Add("_params", TypeRef::ArrayOf(PrimitiveType::Single),
         Value(nrbf::MakeArray(TypeRef::Of(PrimitiveType::Single), std::move(items))));
  return Value(c);
}

// The root is the list itself, with no enclosing record. Every entry carries its own nested list
// of Int32, which may be empty.
Value SaveRecordCodec::Graph(const std::vector<BuyedItems>& records) {
  return RecordList("BuyedItems", records, [](const BuyedItems& r) {
    auto c = NewRecord("BuyedItems");
    AddInt(*c, "_ID", r._ID);
    c->Add("_dmageID", TypeRef::ListOf(PrimitiveType::Int32), IntList(r._dmageID));
    return Value(c);
  });
}

Value SaveRecordCodec::Graph(const std::vector<setSndStats>& records) {
  return RecordList("setSndStats", records, [](const setSndStats& r) {
    auto c = NewRecord("setSndStats");
    AddInt(*c, "id", r.id);
    AddBool(*c, "_isRecieve", r._isRecieve);
    return Value(c);
  });
}

Value SaveRecordCodec::Graph(const setScnStats& r) {
  auto c = NewRecord("setScnStats");
  AddBool(*c, "_isRecieved", r._isRecieved);
  AddInt(*c, "_skinID", r._skinID);
  return Value(c);
}

Value SaveRecordCodec::Graph(const setDecStats& r) {
  auto c = NewRecord("setDecStats");
  AddBool(*c, "_isRecieved", r._isRecieved);
  AddInt(*c, "_skinID", r._skinID);
  return Value(c);
}

// The flag comes before the id here, the reverse of setSndStats. The order belongs to the format
// and has to be kept.
Value SaveRecordCodec::Graph(const std::vector<setES>& records) {
  return RecordList("setES", records, [](const setES& r) {
    auto c = NewRecord("setES");
    AddBool(*c, "_isActive", r._isActive);
    AddInt(*c, "_id", r._id);
    return Value(c);
  });
}

// Parses the whole stream before any record is checked, so a damaged stream is reported ahead of a
// wrong type or member.
Value SaveRecordCodec::Read(std::span<const uint8_t> bytes) { return nrbf::ObjectReader::Read(bytes); }

// Throws before anything is returned if the root is of another class or `index` is missing, null
// or not a list of Int32. An empty list is valid and gives an empty `index`.
SaveParametrs SaveRecordCodec::ToSaveParametrs(const Value& root) {
  const ClassValue& c = ExpectClass(root, "SaveParametrs");
  SaveParametrs r;
  r.index = IntListOf(c, "index");
  return r;
}

// Members are fetched by name, in file order, so with several bad members the error names the
// first of them. Values are taken over without a range check.
SaveSettings SaveRecordCodec::ToSaveSettings(const Value& root) {
  const ClassValue& c = ExpectClass(root, "SaveSettings");
  SaveSettings r;
  r._enablePPs = BoolOf(c, "_enablePPs");
  r._enableFPS = BoolOf(c, "_enableFPS");
  r._QualityParam = IntOf(c, "_QualityParam");
  r._SoundVol = FloatOf(c, "_SoundVol");
  r._FXVol = FloatOf(c, "_FXVol");
  r._screen = BoolOf(c, "_screen");
  return r;
}

SetGetIn SaveRecordCodec::ToSetGetIn(const Value& root) {
  const ClassValue& c = ExpectClass(root, "SetGetIn");
  const Value& v = MemberValue(c, "_params");
  SetGetIn r;
  // Removes whatever entries a default-constructed record may hold, since the loop below appends.
  // Without this the file's values would come after the defaults instead of replacing them.
  r._params.clear();
  if (v.IsNull()) throw DataError("member _params of SetGetIn is null");
  const SequenceValue* s = v.AsSequence();
  // The test on `isList` is the opposite of the one in IntListOf: here a list is the wrong kind
  // and an array the right one.
  if (!s || s->isList || s->element.kind != TypeRef::Kind::Primitive ||
      s->element.primitive != PrimitiveType::Single) {
    throw DataError("member _params of SetGetIn is not an array of Single");
  }
  r._params.reserve(s->items.size());
  for (const Value& item : s->items) {
    const Primitive* p = item.AsPrimitive();
    if (!p || p->type != PrimitiveType::Single) throw DataError("member _params of SetGetIn holds a non-Single item");
    r._params.push_back(p->AsSingle());
  }
  return r;
}

setScnStats SaveRecordCodec::ToSetScnStats(const Value& root) {
  const ClassValue& c = ExpectClass(root, "setScnStats");
  // Braced initializers run left to right, so `_isRecieved` is checked before `_skinID`. The
  // values are matched to fields by position, so the fields of the struct must stay in this order.
  return setScnStats{BoolOf(c, "_isRecieved"), IntOf(c, "_skinID")};
}

setDecStats SaveRecordCodec::ToSetDecStats(const Value& root) {
  const ClassValue& c = ExpectClass(root, "setDecStats");
  return setDecStats{BoolOf(c, "_isRecieved"), IntOf(c, "_skinID")};
}

namespace {
// Checks and delivers in one pass. With a null at position 2 of 4, `each` has already received
// records 0 and 1 when the error is thrown, and position 3 is not visited.
template <typename F>
void ForEachRecord(const Value& root, const char* name, F each) {
  const SequenceValue& list = ExpectList(root, name);
  for (size_t i = 0; i < list.items.size(); ++i) {
    if (list.items[i].IsNull()) {
      throw DataError(std::string("the ") + name + " record at position " + std::to_string(i) + " is null");
    }
    each(ExpectClass(list.items[i], name));
  }
}
}  // namespace

// The record is complete before `each` sees it: if its `_dmageID` is faulty, IntListOf throws
// first and that record is not delivered.
void SaveRecordCodec::ForEachBuyedItems(const Value& root, const std::function<void(BuyedItems)>& each) {
  ForEachRecord(root, "BuyedItems", [&](const ClassValue& c) {
    BuyedItems r;
    r._ID = IntOf(c, "_ID");
    r._dmageID = IntListOf(c, "_dmageID");
    each(std::move(r));
  });
}

// The id precedes the flag in this initializer, matching the field order of setSndStats; setES
// below has them the other way round.
void SaveRecordCodec::ForEachSetSndStats(const Value& root, const std::function<void(setSndStats)>& each) {
  ForEachRecord(root, "setSndStats",
                [&](const ClassValue& c) { each(setSndStats{IntOf(c, "id"), BoolOf(c, "_isRecieve")}); });
}

void SaveRecordCodec::ForEachSetES(const Value& root, const std::function<void(setES)>& each) {
  ForEachRecord(root, "setES",
                [&](const ClassValue& c) { each(setES{BoolOf(c, "_isActive"), IntOf(c, "_id")}); });
}

// Looks at the root's type alone and never at its members or items, so a name does not promise
// that decoding will succeed. A class root is compared with the single records and a list root
// with the list elements; BuyedItems as a bare class, or an array of it, gives nullopt. A new
// record class has to be entered in one of the two tables.
std::optional<std::string> SaveRecordCodec::RootName(const Value& root) {
  static const char* kClasses[] = {"SaveParametrs", "SaveSettings", "SetGetIn", "setScnStats", "setDecStats"};
  static const char* kLists[] = {"BuyedItems", "setSndStats", "setES"};
  if (const ClassValue* c = root.AsClass()) {
    for (const char* name : kClasses) {
      if (nrbf::ClassNameIs(c->name, name)) return std::string(name);
    }
    return std::nullopt;
  }
  if (const SequenceValue* s = root.AsSequence()) {
    if (!s->isList || s->element.kind != TypeRef::Kind::Class) return std::nullopt;
    for (const char* name : kLists) {
      if (nrbf::ClassNameIs(s->element.className, name)) return "List<" + std::string(name) + ">";
    }
  }
  return std::nullopt;
}

}  // namespace sky

namespace sky {

namespace {
// Gives the writer an empty buffer of its own, so the returned bytes hold this one record and
// nothing else.
template <typename R>
std::vector<uint8_t> WriteFresh(const R& record) {
  std::vector<uint8_t> out;
  SaveRecordStream::Write(record, out);
  return out;
}

// Tries the direct reader and falls back to the general parser when it returns false. `out` is
// assigned only once a complete record exists, so an exception from the parser or from `convert`
// leaves the caller's old value in place.
template <typename R, typename Convert>
void DecodeRecord(std::span<const uint8_t> bytes, R& out, Convert convert) {
  // A separate object takes the direct attempt, because a read that fails midway may already have
  // filled some fields.
  R direct{};
  if (SaveRecordStream::Read(bytes, direct)) {
    out = std::move(direct);
    return;
  }
  // The parsed root is a temporary that lives until this statement ends, long enough for the
  // references that `convert` takes into it.
  out = convert(SaveRecordCodec::Read(bytes));
}

// Appends to what the caller already has. The direct route adds the whole list or nothing, while
// the fallback adds records as they are checked: with 2 records present and a fault at position 3
// of the file, the caller is left with 5 records and the exception.
template <typename R, typename ForEach>
void DecodeList(std::span<const uint8_t> bytes, std::vector<R>& appendTo, ForEach forEach) {
  std::vector<R> direct;
  if (SaveRecordStream::Read(bytes, direct)) {
    // An empty target takes over the decoded vector as a whole; otherwise the records are moved
    // behind the existing ones, which keep their places.
    if (appendTo.empty()) {
      appendTo = std::move(direct);
    } else {
      appendTo.insert(appendTo.end(), std::make_move_iterator(direct.begin()), std::make_move_iterator(direct.end()));
    }
    return;
  }
  forEach(SaveRecordCodec::Read(bytes), [&](R r) { appendTo.push_back(std::move(r)); });
}
}  // namespace

// These overloads share one template; the argument type selects the matching overload of
// SaveRecordStream::Write.
std::vector<uint8_t> SaveRecordCodec::Write(const SaveParametrs& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const SaveSettings& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const SetGetIn& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const std::vector<BuyedItems>& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const std::vector<setSndStats>& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const setScnStats& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const setDecStats& r) { return WriteFresh(r); }
std::vector<uint8_t> SaveRecordCodec::Write(const std::vector<setES>& r) { return WriteFresh(r); }

// Accepts any value tree, not just those made by Graph, and does not check that the root is a
// known record. The writer gets the same library name that NewRecord puts on the classes.
std::vector<uint8_t> SaveRecordCodec::WriteGraph(const Value& root) {
  return nrbf::ObjectWriter(std::string(kLibrary)).Write(root);
}

// Single records replace `out`; the converter passed here has to match the type of `out`, as its
// result is assigned to it.
void SaveRecordCodec::Decode(std::span<const uint8_t> b, SaveParametrs& out) { DecodeRecord(b, out, ToSaveParametrs); }
void SaveRecordCodec::Decode(std::span<const uint8_t> b, SaveSettings& out) { DecodeRecord(b, out, ToSaveSettings); }
void SaveRecordCodec::Decode(std::span<const uint8_t> b, SetGetIn& out) { DecodeRecord(b, out, ToSetGetIn); }
void SaveRecordCodec::Decode(std::span<const uint8_t> b, setScnStats& out) { DecodeRecord(b, out, ToSetScnStats); }
void SaveRecordCodec::Decode(std::span<const uint8_t> b, setDecStats& out) { DecodeRecord(b, out, ToSetDecStats); }
// The list overloads do not clear `appendTo`, so decoding two files into one vector joins them. A
// caller that wants the file's contents alone must pass an empty vector.
void SaveRecordCodec::Decode(std::span<const uint8_t> b, std::vector<BuyedItems>& appendTo) {
  DecodeList(b, appendTo, ForEachBuyedItems);
}
void SaveRecordCodec::Decode(std::span<const uint8_t> b, std::vector<setSndStats>& appendTo) {
  DecodeList(b, appendTo, ForEachSetSndStats);
}
void SaveRecordCodec::Decode(std::span<const uint8_t> b, std::vector<setES>& appendTo) {
  DecodeList(b, appendTo, ForEachSetES);
}

}  // namespace sky
