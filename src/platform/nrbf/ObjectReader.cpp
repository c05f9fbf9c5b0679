/*
 * Turns a binary object-graph stream into a Value in two phases. The first reads the records up to
 * the end marker into tables of libraries, class metadata and raw objects, where links between
 * objects are kept as ids. The second starts at the root id and follows those ids, building the
 * values and remembering the finished ones. The phases are separate because a reference may name
 * an object that comes later in the stream. Both draw on the same slot budget and both limit their
 * depth, and whatever they refuse ends in a FormatError.
 */
#include "platform/nrbf/ObjectReader.h"

#include <algorithm>

#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/TypeNames.h"

namespace sky::nrbf {

namespace {

// Limits recursion both while records are read and while values are built; each phase counts from
// 0, so depth 32 is still accepted.
constexpr int kMaxDepth = 32;
// Value slots a stream may create per byte of input, one budget for the whole
// stream: slots are charged while its records are read and again while the
// values are handed out (an object referenced again is charged again, its
// whole content). A legitimate stream never comes near it (every value costs
// at least a byte, and a null run of a list's spare capacity is at most one
// slot per stored item); it stops a short stream from claiming a huge array
// or from multiplying one shared list by reference.
constexpr uint64_t kSlotsPerByte = 4;
// Added to the budget so that very short streams have room: 100 bytes of input allow 1024 + 4 *
// 100 = 1424 slots.
constexpr uint64_t kSlotsBase = 1024;

// True for the records that define an object with its own id. ReadAll accepts these at the top
// level, and ReadValueRecord accepts them nested in place of a value.
bool IsObjectRecord(RecordType t) {
  switch (t) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

std::optional<PrimitiveType> PrimitiveFromSystemName(std::string_view name) {
  for (uint8_t code = 1; code <= 18; ++code) {
    if (!IsKnownPrimitive(code)) continue;
    auto p = static_cast<PrimitiveType>(code);
    // String is left out, so a list of strings keeps its element name and is handled by that name
    // instead.
    if (p == PrimitiveType::String) continue;
    if (SystemPrimitiveName(p) == name) return p;
  }
  return std::nullopt;
}

}  // namespace

// Each call uses a reader of its own, so ids, metadata and budget never carry over from one stream
// to the next.
Value ObjectReader::Read(std::span<const uint8_t> bytes) {
  ObjectReader reader(bytes);
  return reader.ReadAll();
}

ObjectReader::ObjectReader(std::span<const uint8_t> bytes)
    : in_(bytes), budget_(kSlotsBase + kSlotsPerByte * bytes.size()) {}

void ObjectReader::Spend(uint64_t slots) {
  // Tested before subtracting because the budget is unsigned and would wrap round to a huge value.
  if (slots > budget_) in_.Fail("the stream claims more values than its size can hold");
  budget_ -= slots;
}

Value ObjectReader::ReadAll() {
  if (in_.AtEnd()) in_.Fail("empty stream");
  if (in_.U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
    in_.Fail("the stream does not start with a serialization header");
  }
  int32_t rootId = in_.I32();
  in_.I32();  // header id
  int32_t major = in_.I32();
  int32_t minor = in_.I32();
  if (major != 1 || minor != 0) in_.Fail("unsupported format version");
  for (;;) {
    auto type = static_cast<RecordType>(in_.U8());
    // Reading stops at the end marker; bytes that follow it are not looked at.
    if (type == RecordType::MessageEnd) break;
    if (type == RecordType::BinaryLibrary) {
      ReadLibrary();
    } else if (IsObjectRecord(type)) {
      // The returned id is not needed here, since the object has already been registered under it.
      ReadObjectRecord(type, 0);
    } else {
      in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
    }
  }
  // Checked only after the last record, as the root object may stand anywhere in the stream.
  if (objects_.find(rootId) == objects_.end()) {
    in_.Fail("the root object " + std::to_string(rootId) + " is not in the stream");
  }
  return Materialize(rootId, 0);
}

void ObjectReader::ReadLibrary() {
  int32_t id = in_.I32();
  std::string name = in_.LengthPrefixedString();
  // Id 0 has to stay free: MaterializeClass takes a library id of 0 to mean a system class that
  // belongs to no library.
  if (id == 0 || !libraries_.emplace(id, std::move(name)).second) {
    in_.Fail("duplicate or zero library id " + std::to_string(id));
  }
}

// Callers register an object once its content is complete, so objects nested inside it are entered
// before it.
void ObjectReader::Register(int32_t id, RawObject object) {
  if (id == 0) in_.Fail("object id 0");
  if (!objects_.emplace(id, std::move(object)).second) {
    in_.Fail("duplicate object id " + std::to_string(id));
  }
}

int32_t ObjectReader::ReadObjectRecord(RecordType type, int depth) {
  // Nested objects come back here through ReadValueRecord with a greater depth, so this bounds the
  // use of the call stack.
  if (depth > kMaxDepth) in_.Fail("objects nested too deeply");
  switch (type) {
    case RecordType::BinaryObjectString: {
      int32_t id = in_.I32();
      RawObject object;
      object.kind = RawObject::Kind::String;
      object.text = in_.LengthPrefixedString();
      Register(id, std::move(object));
      return id;
    }
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return ReadArray(type, depth);
    default:
      return ReadClass(type, depth);
  }
}

PrimitiveType ObjectReader::ReadPrimitiveType() {
  uint8_t code = in_.U8();
  if (!IsKnownPrimitive(code)) in_.Fail("unknown primitive type " + std::to_string(code));
  return static_cast<PrimitiveType>(code);
}

// Reads the part common to the class records that carry their own metadata: object id, class name
// and member names. The id goes out through the parameter because it belongs to the object, while
// the metadata may serve several objects.
ObjectReader::ClassMeta ObjectReader::ReadClassInfo(int32_t& id) {
  ClassMeta meta;
  id = in_.I32();
  meta.name = in_.LengthPrefixedString();
  int32_t count = in_.I32();
  if (count < 0) in_.Fail("negative member count");
  // Each name takes at least its one-byte length prefix, so a count above the bytes left cannot be
  // genuine. Checking first keeps the reserve below from allocating for a false count.
  in_.RequireItems(static_cast<uint64_t>(count), 1, "a member list");
  Spend(static_cast<uint64_t>(count));
  meta.memberNames.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) meta.memberNames.push_back(in_.LengthPrefixedString());
  return meta;
}

// Reads what follows a type code, which depends on the code: a primitive type, a class name, a
// class name with its library id, or nothing at all. Reading too much or too little here would
// shift everything after it.
ObjectReader::MemberInfo ObjectReader::ReadAdditionalInfo(BinaryType type) {
  MemberInfo info;
  info.binaryType = type;
  switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      info.primitive = ReadPrimitiveType();
      if (info.primitive == PrimitiveType::Null || info.primitive == PrimitiveType::String) {
        in_.Fail("a primitive member of type Null or String");
      }
      break;
    case BinaryType::SystemClass:
      info.typeName = in_.LengthPrefixedString();
      break;
    case BinaryType::Class: {
      info.typeName = in_.LengthPrefixedString();
      int32_t library = in_.I32();
      // A library record has to come before the first type that names it, so an id not yet seen is
      // an error.
      if (libraries_.find(library) == libraries_.end()) {
        in_.Fail("member type refers to unknown library " + std::to_string(library));
      }
      break;
    }
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
    default:
      in_.Fail("unknown member type " + std::to_string(static_cast<int>(type)));
  }
  return info;
}

// The type codes of all members come first and their additional information follows in the same
// order, hence the two loops. For an Int32 member and a String member the bytes are 0, 1 and then
// 8: the codes Primitive and String, then the primitive type of the first member.
void ObjectReader::ReadMemberTypes(ClassMeta& meta) {
  std::vector<BinaryType> types;
  types.reserve(meta.memberNames.size());
  for (size_t i = 0; i < meta.memberNames.size(); ++i) {
    uint8_t code = in_.U8();
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      in_.Fail("unknown member type " + std::to_string(code));
    }
    types.push_back(static_cast<BinaryType>(code));
  }
  meta.members.reserve(types.size());
  for (BinaryType t : types) meta.members.push_back(ReadAdditionalInfo(t));
  meta.typed = true;
}

int32_t ObjectReader::ReadClass(RecordType type, int depth) {
  int32_t id = 0;
  size_t metaIndex = 0;
  // This record holds no metadata of its own: it names an earlier object of the same class, and
  // its values follow directly.
  if (type == RecordType::ClassWithId) {
    id = in_.I32();
    int32_t metadataId = in_.I32();
    auto it = metaById_.find(metadataId);
    if (it == metaById_.end()) {
      in_.Fail("class record refers to unknown metadata id " + std::to_string(metadataId));
    }
    metaIndex = it->second;
  } else {
    ClassMeta meta = ReadClassInfo(id);
    bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                 type == RecordType::ClassWithMembersAndTypes;
    if (typed) ReadMemberTypes(meta);
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
      meta.libraryId = in_.I32();
      if (libraries_.find(meta.libraryId) == libraries_.end()) {
        in_.Fail("class " + meta.name + " refers to unknown library " + std::to_string(meta.libraryId));
      }
    }
    // The metadata is entered before the values are read, so an object nested in this one can
    // already refer to it, as when a node holds another node of its class.
    metaIndex = metas_.size();
    metas_.push_back(std::move(meta));
    if (!metaById_.emplace(id, metaIndex).second) in_.Fail("duplicate object id " + std::to_string(id));
  }
  // Catches a used id before the values are read. Register tests again afterwards, because a
  // nested object may have taken the same id in the meantime.
  if (objects_.count(id) != 0 || id == 0) in_.Fail("duplicate or zero object id " + std::to_string(id));
  RawObject object;
  object.kind = RawObject::Kind::Class;
  object.meta = metaIndex;
  ReadClassValues(metas_[metaIndex], object.values, depth);
  Register(id, std::move(object));
  return id;
}

Primitive ObjectReader::ReadPrimitive(PrimitiveType type) {
  Primitive p;
  p.type = type;
  int size = PrimitiveSize(type);
  if (size > 0) {
    p.bits = in_.Fixed(size);
  } else if (type == PrimitiveType::Char) {
    uint8_t lead = in_.U8();
    // The lead byte of a UTF-8 character tells how many bytes follow. They are packed with the
    // first byte highest: C3 A9 has one extra byte and gives 0xC3A9, which is the encoded form and
    // not the code point.
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    p.bits = lead;
    for (int i = 0; i < extra; ++i) p.bits = (p.bits << 8) | in_.U8();
  } else if (type == PrimitiveType::Decimal) {
    in_.LengthPrefixedString();  // kept as text by the format; no record here holds one
  } else {
    in_.Fail("a primitive value of type " + std::to_string(static_cast<int>(type)));
  }
  return p;
}

void ObjectReader::ReadClassValues(const ClassMeta& meta, std::vector<RawValue>& values, int depth) {
  values.resize(meta.memberNames.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // A member declared primitive is stored as bare bytes without a record type in front. The
    // others, and all members of an untyped class, start with a record byte and go through
    // ReadValueRecord.
    if (meta.typed && meta.members[i].binaryType == BinaryType::Primitive) {
      values[i].kind = RawValue::Kind::Primitive;
      values[i].primitive = ReadPrimitive(meta.members[i].primitive);
    } else {
      ReadValueRecord(values[i], depth + 1, false);
    }
  }
}

// Reads one value and returns 0 when it has filled out. For a run of nulls it leaves out alone and
// returns the length of the run, which is at least 1, so the two outcomes cannot be confused.
int32_t ObjectReader::ReadValueRecord(RawValue& out, int depth, bool inArray) {
  for (;;) {
    auto type = static_cast<RecordType>(in_.U8());
    switch (type) {
      case RecordType::BinaryLibrary:
        ReadLibrary();
        // A library record may stand in front of the value that needs it; it is stored and the
        // loop goes on to the value itself.
        continue;
      case RecordType::MemberReference:
        out.kind = RawValue::Kind::Reference;
        out.reference = in_.I32();
        return 0;
      case RecordType::ObjectNull:
        out.kind = RawValue::Kind::Null;
        return 0;
      case RecordType::MemberPrimitiveTyped: {
        PrimitiveType p = ReadPrimitiveType();
        out.kind = RawValue::Kind::Primitive;
        out.primitive = ReadPrimitive(p);
        return 0;
      }
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // A class member is exactly one value, so a run could not be matched to the members.
        if (!inArray) in_.Fail("a run of nulls outside an array");
        int32_t count = type == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.I32();
        if (count <= 0) in_.Fail("a run of " + std::to_string(count) + " nulls");
        return count;
      }
      default:
        if (!IsObjectRecord(type)) {
          in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " for a value");
        }
        // An object written in place is kept as a reference to its id, so the second phase treats
        // it just like one reached by a reference record.
        out.kind = RawValue::Kind::Reference;
        out.reference = ReadObjectRecord(type, depth);
        return 0;
    }
  }
}

void ObjectReader::ReadElements(const MemberInfo& element, int32_t length, std::vector<RawValue>& values,
                                int depth) {
  if (element.binaryType == BinaryType::Primitive) {
    int size = PrimitiveSize(element.primitive);
    // Primitive elements take bytes of their own, so the length can be checked against the input;
    // those without a fixed size count as at least one byte each.
    in_.RequireItems(static_cast<uint64_t>(length), size > 0 ? static_cast<uint64_t>(size) : 1u,
                     "a primitive array");
  }
  // For other elements the bytes left prove little, as a short null run can fill many slots. The
  // budget is what limits their length.
  Spend(static_cast<uint64_t>(length));
  // Reserves no more than the input makes likely: a length of 1000 with 10 bytes left reserves 11
  // slots, and the vector grows if null runs need more.
  values.reserve(static_cast<size_t>(std::min<int64_t>(length, static_cast<int64_t>(in_.Remaining()) + 1)));
  while (values.size() < static_cast<size_t>(length)) {
    RawValue v;
    if (element.binaryType == BinaryType::Primitive) {
      v.kind = RawValue::Kind::Primitive;
      v.primitive = ReadPrimitive(element.primitive);
      values.push_back(v);
      continue;
    }
    int32_t nulls = ReadValueRecord(v, depth + 1, true);
    if (nulls == 0) {
      values.push_back(v);
      continue;
    }
    // The loop condition keeps the size below the length, so this subtraction cannot wrap.
    if (static_cast<size_t>(nulls) > static_cast<size_t>(length) - values.size()) {
      in_.Fail("a run of nulls runs past the end of its array");
    }
    // The run becomes one default RawValue per null, so the elements after it keep their right
    // index.
    values.resize(values.size() + static_cast<size_t>(nulls));
  }
}

// Brings the four array records to one form, an element description and a length, before the
// elements are read. The general record spells out its shape and element type, while the short
// ones imply most of that by their record type.
int32_t ObjectReader::ReadArray(RecordType type, int depth) {
  int32_t id = in_.I32();
  RawObject object;
  object.kind = RawObject::Kind::Array;
  int32_t length = 0;
  if (type == RecordType::BinaryArray) {
    auto shape = static_cast<BinaryArrayType>(in_.U8());
    int32_t rank = in_.I32();
    if (shape != BinaryArrayType::Single || rank != 1) {
      in_.Fail("only single-dimensional arrays with lower bound 0 are supported");
    }
    length = in_.I32();
    uint8_t code = in_.U8();
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) in_.Fail("unknown array element type");
    object.element = ReadAdditionalInfo(static_cast<BinaryType>(code));
  } else {
    length = in_.I32();
    if (type == RecordType::ArraySinglePrimitive) {
      object.element.binaryType = BinaryType::Primitive;
      object.element.primitive = ReadPrimitiveType();
      // Elements of this record must have a fixed size, so Char and Decimal are refused here.
      if (PrimitiveSize(object.element.primitive) == 0) {
        in_.Fail("an array of a primitive type without fixed size");
      }
    } else {
      object.element.binaryType =
          type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
  }
  // Must come before ReadElements, which casts the length to unsigned types.
  if (length < 0) in_.Fail("negative array length");
  if (objects_.count(id) != 0 || id == 0) in_.Fail("duplicate or zero object id " + std::to_string(id));
  ReadElements(object.element, length, object.values, depth);
  Register(id, std::move(object));
  return id;
}

// ---- From raw records to values ----

Value ObjectReader::Materialize(int32_t id, int depth) {
  if (depth > kMaxDepth) in_.Fail("object graph nested too deeply");
  auto done = done_.find(id);
  // An object reached a second time is not built again, so shared references stay cheap in time
  // while still being paid for in slots.
  if (done != done_.end()) {
    Spend(done->second.cost);  // handed out again: charged again, as if copied
    return done->second.value;
  }
  auto it = objects_.find(id);
  if (it == objects_.end()) in_.Fail("reference to missing object id " + std::to_string(id));
  // The set holds the ids being built further up the call chain. If object 1 refers to 2 and 2
  // refers back to 1, the second insert of 1 fails, which stops an endless recursion.
  if (!inProgress_.insert(id).second) in_.Fail("reference cycle through object id " + std::to_string(id));
  const RawObject& object = it->second;
  const uint64_t budgetBefore = budget_;
  Value v;
  switch (object.kind) {
    case RawObject::Kind::String: v = Value(object.text); break;
    case RawObject::Kind::Array: v = MaterializeArray(object, depth); break;
    case RawObject::Kind::Class: v = MaterializeClass(object, depth); break;
  }
  inProgress_.erase(id);
  // The cost is what building the object took from the budget, its nested content included. If the
  // budget fell from 1000 to 990, each further reference costs 10. The minimum of 1 makes sure
  // that repeating a string, which spends nothing when built, is not free.
  done_.emplace(id, Handed{v, std::max<uint64_t>(1, budgetBefore - budget_)});
  return v;
}

Value ObjectReader::MaterializeValue(const RawValue& raw, int depth) {
  switch (raw.kind) {
    case RawValue::Kind::Null: return Value();
    case RawValue::Kind::Primitive: return Value(raw.primitive);
    // Depth grows only when a reference is followed, as nulls and primitives end the descent.
    case RawValue::Kind::Reference: return Materialize(raw.reference, depth + 1);
  }
  return Value();
}

TypeRef ObjectReader::ElementTypeOf(const MemberInfo& element) const {
  switch (element.binaryType) {
    case BinaryType::Primitive: return TypeRef::Of(element.primitive);
    case BinaryType::String: return TypeRef::Text();
    case BinaryType::Class: return TypeRef::ClassNamed(element.typeName);
    case BinaryType::SystemClass: return TypeRef::ClassNamed(element.typeName);
    default: return TypeRef::AnyObject();
  }
}

TypeRef ObjectReader::TypeOf(const MemberInfo& info) const {
  switch (info.binaryType) {
    case BinaryType::Primitive: return TypeRef::Of(info.primitive);
    case BinaryType::String: return TypeRef::Text();
    case BinaryType::PrimitiveArray: return TypeRef::ArrayOf(info.primitive);
    case BinaryType::StringArray: {
      TypeRef t = TypeRef::ArrayOf(PrimitiveType::Int32);
      // A string array is marked by this class name with elementIsClass left false; the Int32
      // passed above is only a filler.
      t.className = "System.String";
      return t;
    }
    case BinaryType::SystemClass: {
      // A system class that is a generic list becomes a list type. Its element is a primitive type
      // where the name matches one, and otherwise a class name, which is also the way taken by
      // strings.
      if (auto element = ListElementName(info.typeName)) {
        if (auto p = PrimitiveFromSystemName(*element)) return TypeRef::ListOf(*p);
        return TypeRef::ListOf(*element);
      }
      return TypeRef::ClassNamed(info.typeName);
    }
    case BinaryType::Class:
      // An array of classes is known only by its name: "Item[]" becomes an array of "Item". One
      // pair of brackets is removed, so "Item[][]" is an array of "Item[]".
      if (info.typeName.ends_with("[]")) {
        return TypeRef::ArrayOf(info.typeName.substr(0, info.typeName.size() - 2));
      }
      return TypeRef::ClassNamed(info.typeName);
    default:
      return TypeRef::AnyObject();
  }
}

Value ObjectReader::MaterializeClass(const RawObject& object, int depth) {
  const ClassMeta& meta = metas_[object.meta];
  // Only a class without a library can be the standard list; a class from a library stays an
  // ordinary object whatever its name.
  if (meta.libraryId == 0 && ListElementName(meta.name)) return MaterializeList(meta, object, depth);
  // The lookup cannot miss, because ReadClass has already refused library ids that were not in the
  // table.
  auto result = MakeClass(meta.name, meta.libraryId != 0 ? libraries_.at(meta.libraryId) : std::string());
  Spend(meta.memberNames.size());
  result->members.reserve(meta.memberNames.size());
  for (size_t i = 0; i < meta.memberNames.size(); ++i) {
    TypeRef type = meta.typed ? TypeOf(meta.members[i]) : TypeRef::AnyObject();
    // Without declared types, a primitive member still carries its type in its own record, so that
    // one is used; other members count as plain objects.
    if (!meta.typed && object.values[i].kind == RawValue::Kind::Primitive) {
      type = TypeRef::Of(object.values[i].primitive.type);
    }
    result->Add(meta.memberNames[i], std::move(type), MaterializeValue(object.values[i], depth));
  }
  return Value(std::move(result));
}

// Rebuilds a list from its three internal fields, found by name so that their order in the record
// does not matter. The element type comes from the class name and not from the item array.
Value ObjectReader::MaterializeList(const ClassMeta& meta, const RawObject& object, int depth) {
  auto index = [&](std::string_view name) -> const RawValue* {
    for (size_t i = 0; i < meta.memberNames.size(); ++i) {
      if (meta.memberNames[i] == name) return &object.values[i];
    }
    return nullptr;
  };
  const RawValue* items = index("_items");
  const RawValue* size = index("_size");
  const RawValue* version = index("_version");
  if (!items || !size || !version || size->kind != RawValue::Kind::Primitive ||
      version->kind != RawValue::Kind::Primitive) {
    in_.Fail("list " + meta.name + " lacks _items, _size or _version");
  }
  int32_t count = size->primitive.AsInt32();
  auto list = std::make_shared<SequenceValue>();
  list->isList = true;
  list->version = version->primitive.AsInt32();
  std::string elementName = *ListElementName(meta.name);
  if (auto p = PrimitiveFromSystemName(elementName)) {
    list->element = TypeRef::Of(*p);
  } else if (elementName == "System.String") {
    list->element = TypeRef::Text();
  } else if (elementName == "System.Object") {
    list->element = TypeRef::AnyObject();
  } else {
    list->element = TypeRef::ClassNamed(elementName);
  }
  if (items->kind == RawValue::Kind::Null) {
    // A missing item array is accepted only for an empty list.
    if (count != 0) in_.Fail("list " + meta.name + " has no item array but a size of " + std::to_string(count));
    return Value(std::move(list));
  }
  if (items->kind != RawValue::Kind::Reference) in_.Fail("list item array is not an object");
  auto it = objects_.find(items->reference);
  if (it == objects_.end()) in_.Fail("reference to missing object id " + std::to_string(items->reference));
  const RawObject& array = it->second;
  if (array.kind != RawObject::Kind::Array) in_.Fail("list item array is not an array");
  // The item array may be longer than the list, as it includes spare capacity: with 4 slots and a
  // size of 3, the first three are used and the last is ignored.
  if (count < 0 || static_cast<size_t>(count) > array.values.size()) {
    in_.Fail("list size " + std::to_string(count) + " outside its item array of " +
             std::to_string(array.values.size()));
  }
  Spend(static_cast<uint64_t>(count));
  list->items.reserve(static_cast<size_t>(count));
  // The item array is read here directly and not through Materialize, so its id has to be marked
  // by hand. Otherwise an item referring back to the array would not be noticed as a cycle at this
  // point.
  if (!inProgress_.insert(items->reference).second) in_.Fail("reference cycle through a list");
  for (int32_t i = 0; i < count; ++i) list->items.push_back(MaterializeValue(array.values[static_cast<size_t>(i)], depth));
  inProgress_.erase(items->reference);
  return Value(std::move(list));
}

Value ObjectReader::MaterializeArray(const RawObject& object, int depth) {
  auto array = std::make_shared<SequenceValue>();
  array->isList = false;
  array->element = ElementTypeOf(object.element);
  // Charged before the reserve, so an array that exceeds the budget fails without allocating.
  // Unlike a list, an array keeps its full length, null slots included.
  Spend(object.values.size());
  array->items.reserve(object.values.size());
  for (const RawValue& raw : object.values) array->items.push_back(MaterializeValue(raw, depth));
  return Value(std::move(array));
}

}  // namespace sky::nrbf
