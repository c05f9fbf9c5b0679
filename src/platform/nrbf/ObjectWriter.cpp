/*
 * Turns a value graph into bytes by draining a queue of jobs. Writing one record hands out ids for
 * the objects it refers to and queues them, so a reference usually points ahead to a record that
 * comes later. Objects, item arrays, inline strings and the library draw ids from one counter,
 * which makes the order of calls part of the output. The id and metadata maps live for one stream
 * and are cleared when the next begins.
 */
#include "platform/nrbf/ObjectWriter.h"

#include <stdexcept>

#include "platform/nrbf/TypeNames.h"

namespace sky::nrbf {

namespace {

// The prefix keeps a class named S ("C:S") apart from the string key "S".
std::string ElementKey(const TypeRef& element) {
  switch (element.kind) {
    case TypeRef::Kind::Class: return "C:" + element.className;
    case TypeRef::Kind::String: return "S";
    case TypeRef::Kind::Object: return "O";
    default: return "P:" + std::to_string(static_cast<int>(element.primitive));
  }
}

TypeRef ElementOf(const TypeRef& seq) {
  if (seq.elementIsClass) return TypeRef::ClassNamed(seq.className);
  return TypeRef::Of(seq.primitive);
}

}  // namespace

ObjectWriter::ObjectWriter(std::string libraryName) : library_(std::move(libraryName)) {}

// Smallest capacity reached by doubling from 4 that holds count: 3 gives 4, 5 gives 8, 9 gives 16.
int32_t ObjectWriter::GrownCapacity(size_t count) {
  if (count == 0) return 0;
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<int32_t>(capacity);
}

// Ids, metadata and the library record mean something only within one stream, and the maps are
// keyed by addresses that may be reused once a graph is gone.
void ObjectWriter::Reset() {
  out_ = OutputBuffer();
  nextId_ = 1;
  libraryId_ = 0;
  queue_.clear();
  ids_.clear();
  itemArrayIds_.clear();
  sharedEmptyArrays_.clear();
  metadataIds_.clear();
}

std::vector<uint8_t> ObjectWriter::Write(const Value& root) {
  Reset();
  if (!root.AsClass() && !root.AsSequence()) {
    throw std::invalid_argument("the root of a stream must be a class object, a list or an array");
  }
  out_.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  out_.I32(1);   // root id
  out_.I32(-1);  // header id
  out_.I32(1);   // major version
  out_.I32(0);   // minor version
  // The counter was just reset, so the root takes id 1, matching the root id already written in
  // the header.
  ReferenceTo(root);
  while (!queue_.empty()) {
    // Copied before the pop, which destroys the queue's element; writing the job may also push new
    // ones.
    Job job = queue_.front();
    queue_.pop_front();
    WriteJob(job);
  }
  out_.U8(static_cast<uint8_t>(RecordType::MessageEnd));
  return std::move(out_.Bytes());
}

// Identity is the object's address, not its content: two references to one object share an id,
// while two equal objects get two. The id is stored before the object is written, so a cycle finds
// it here and ends instead of queueing again. The value must be a class or a sequence; callers
// check this first.
int32_t ObjectWriter::ReferenceTo(const Value& value) {
  const void* key = value.AsClass() ? static_cast<const void*>(value.AsClass())
                                    : static_cast<const void*>(value.AsSequence());
  auto it = ids_.find(key);
  if (it != ids_.end()) return it->second;
  int32_t id = nextId_++;
  ids_.emplace(key, id);
  queue_.push_back({value.AsClass(), value.AsSequence(), false, id});
  return id;
}

// A list and its item array are two records with two ids but a single address, hence a map
// separate from ids_.
int32_t ObjectWriter::ItemArrayId(const SequenceValue& list) {
  auto it = itemArrayIds_.find(&list);
  if (it != itemArrayIds_.end()) return it->second;
  int32_t id = 0;
  if (list.items.empty()) {
    // An empty list holds its type's single static empty array.
    std::string key = ElementKey(list.element);
    auto shared = sharedEmptyArrays_.find(key);
    if (shared != sharedEmptyArrays_.end()) {
      id = shared->second;
    } else {
      // Only the first empty list of an element type queues an array. Later ones reuse its id, so
      // two empty lists of one type give two list records and one array of length 0.
      id = nextId_++;
      sharedEmptyArrays_.emplace(key, id);
      queue_.push_back({nullptr, &list, true, id});
    }
  } else {
    id = nextId_++;
    queue_.push_back({nullptr, &list, true, id});
  }
  itemArrayIds_.emplace(&list, id);
  return id;
}

void ObjectWriter::WriteJob(const Job& job) {
  if (job.object) {
    WriteClass(*job.object, job.id);
  } else if (job.listItems) {
    WriteArray(*job.sequence, GrownCapacity(job.sequence->items.size()), job.id);
  } else if (job.sequence->isList) {
    WriteList(*job.sequence, job.id);
  } else {
    WriteArray(*job.sequence, static_cast<int32_t>(job.sequence->items.size()), job.id);
  }
}

// Emits a whole record, so it must run before the first byte of the record that needs the library.
// With a class as root, the root is 1, the library 2, and the first member reference gets 3.
void ObjectWriter::EnsureLibrary() {
  if (libraryId_ != 0) return;
  libraryId_ = nextId_++;
  out_.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
  out_.I32(libraryId_);
  out_.LengthPrefixedString(library_);
}

bool ObjectWriter::NeedsLibrary(const TypeRef& type) const {
  return type.kind == TypeRef::Kind::Class ||
         (type.kind == TypeRef::Kind::Array && type.elementIsClass);
}

void ObjectWriter::WriteClass(const ClassValue& object, int32_t id) {
  std::string key = "C:" + object.name;
  auto meta = metadataIds_.find(key);
  if (meta != metadataIds_.end()) {
    // Only values follow this short form, so the object's members must agree in number, order and
    // type with the first object written under that name. The second id is that first object's,
    // which stands for its metadata.
    out_.U8(static_cast<uint8_t>(RecordType::ClassWithId));
    out_.I32(id);
    out_.I32(meta->second);
  } else {
    // The id of the first object doubles as the metadata id that later records of this class cite.
    metadataIds_.emplace(key, id);
    EnsureLibrary();
    out_.U8(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    out_.I32(id);
    out_.LengthPrefixedString(object.name);
    out_.I32(static_cast<int32_t>(object.members.size()));
    std::vector<const TypeRef*> types;
    for (const Member& m : object.members) {
      out_.LengthPrefixedString(m.name);
      types.push_back(&m.type);
    }
    WriteMemberTypes(types);
    out_.I32(libraryId_);
  }
  for (const Member& m : object.members) WriteMemberValue(m.type, m.value);
}

void ObjectWriter::WriteList(const SequenceValue& list, int32_t id) {
  std::string typeName = ListTypeName(list.element, library_);
  auto meta = metadataIds_.find("L:" + typeName);
  if (meta != metadataIds_.end()) {
    out_.U8(static_cast<uint8_t>(RecordType::ClassWithId));
    out_.I32(id);
    out_.I32(meta->second);
  } else {
    // The "L:" prefix keeps list types apart from class names, which share this map under "C:".
    metadataIds_.emplace("L:" + typeName, id);
    TypeRef items = list.element.kind == TypeRef::Kind::Class
                        ? TypeRef::ArrayOf(list.element.className)
                        : TypeRef::ArrayOf(list.element.primitive);
    if (list.element.kind == TypeRef::Kind::String || list.element.kind == TypeRef::Kind::Object) {
      items = TypeRef{TypeRef::Kind::Array, PrimitiveType::Int32, {}, false};
      // The class name acts as a marker: WriteMemberTypes picks the string or object array type
      // from it, and an empty name means an array of primitives.
      items.className = list.element.kind == TypeRef::Kind::String ? "System.String" : "System.Object";
    }
    if (NeedsLibrary(items)) EnsureLibrary();
    out_.U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    out_.I32(id);
    out_.LengthPrefixedString(typeName);
    out_.I32(3);
    out_.LengthPrefixedString("_items");
    out_.LengthPrefixedString("_size");
    out_.LengthPrefixedString("_version");
    TypeRef counter = TypeRef::Of(PrimitiveType::Int32);
    WriteMemberTypes({&items, &counter, &counter});
  }
  // Values follow in the order of the names above. The size is the real item count, not the padded
  // array length: a list of 5 writes 5 here while its array has 8 slots. The two counters need no
  // record byte because the metadata gives their type.
  out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
  out_.I32(ItemArrayId(list));
  out_.I32(static_cast<int32_t>(list.items.size()));
  out_.I32(list.version);
}

// Writes all type bytes first, then the extra details in the same order; the two loops can't be
// merged. A list of strings gives 3 type bytes and 2 detail bytes, since a string array has no
// details. The library id must already be set if a class or class array is among the types.
void ObjectWriter::WriteMemberTypes(const std::vector<const TypeRef*>& types) {
  for (const TypeRef* t : types) {
    BinaryType bt = BinaryType::Primitive;
    switch (t->kind) {
      case TypeRef::Kind::Primitive: bt = BinaryType::Primitive; break;
      case TypeRef::Kind::String: bt = BinaryType::String; break;
      case TypeRef::Kind::Object: bt = BinaryType::Object; break;
      case TypeRef::Kind::Class: bt = BinaryType::Class; break;
      case TypeRef::Kind::List: bt = BinaryType::SystemClass; break;
      case TypeRef::Kind::Array:
        if (t->elementIsClass) {
          bt = BinaryType::Class;
        } else if (t->className == "System.String") {
          bt = BinaryType::StringArray;
        } else if (t->className == "System.Object") {
          bt = BinaryType::ObjectArray;
        } else {
          bt = BinaryType::PrimitiveArray;
        }
        break;
    }
    out_.U8(static_cast<uint8_t>(bt));
  }
  for (const TypeRef* t : types) {
    switch (t->kind) {
      case TypeRef::Kind::Primitive:
        out_.U8(static_cast<uint8_t>(t->primitive));
        break;
      case TypeRef::Kind::Class:
        out_.LengthPrefixedString(t->className);
        out_.I32(libraryId_);
        break;
      case TypeRef::Kind::List: {
        TypeRef element = ElementOf(*t);
        out_.LengthPrefixedString(ListTypeName(element, library_));
        break;
      }
      case TypeRef::Kind::Array:
        if (t->elementIsClass) {
          out_.LengthPrefixedString(t->className + "[]");
          out_.I32(libraryId_);
        } else if (t->className.empty()) {
          out_.U8(static_cast<uint8_t>(t->primitive));
        }
        break;
      default:
        break;
    }
  }
}

void ObjectWriter::WritePrimitive(PrimitiveType type, const Value& value) {
  const Primitive* p = value.AsPrimitive();
  int size = PrimitiveSize(type);
  // A size of 0 marks a type without a fixed width, which can't be written as raw bits.
  if (!p || size == 0) {
    throw std::invalid_argument("a primitive member holds no primitive value of a fixed size");
  }
  out_.Fixed(p->bits, size);
}

void ObjectWriter::WriteMemberValue(const TypeRef& type, const Value& value) {
  // Primitives go out bare, with no record byte, so they are handled before the null test; a null
  // here makes WritePrimitive throw.
  if (type.kind == TypeRef::Kind::Primitive) {
    WritePrimitive(type.primitive, value);
    return;
  }
  if (value.IsNull()) {
    out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
    return;
  }
  if (const std::string* s = value.AsString()) {
    out_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    // Strings are written in place and never queued, yet each consumes an id from the shared
    // counter, shifting those that follow.
    out_.I32(nextId_++);
    out_.LengthPrefixedString(*s);
    return;
  }
  if (!value.AsClass() && !value.AsSequence()) {
    throw std::invalid_argument("an object member holds a primitive value");
  }
  out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
  out_.I32(ReferenceTo(value));
}

// Picks the shortest form: 1 null takes one byte, 2 to 255 take two, and 256 or more take five.
// The count must be at least 1.
void ObjectWriter::WriteNullRun(int32_t count) {
  if (count == 1) {
    out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
  } else if (count < 256) {
    out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
    out_.U8(static_cast<uint8_t>(count));
  } else {
    out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
    out_.I32(count);
  }
}

void ObjectWriter::WriteElements(const TypeRef& element, const std::vector<Value>& items,
                                 int32_t length) {
  int32_t nulls = 0;
  for (int32_t i = 0; i < length; ++i) {
    // Slots past the last item count as null, which pads a list's array to its capacity: 5 strings
    // in 8 slots end with a run of 3.
    const Value* v = static_cast<size_t>(i) < items.size() ? &items[static_cast<size_t>(i)] : nullptr;
    if (!v || v->IsNull()) {
      ++nulls;
      continue;
    }
    // Pending nulls must go out before the value, or it would land in an earlier slot. Null, null,
    // A, null becomes a run of 2, A, then a single null.
    if (nulls > 0) WriteNullRun(nulls);
    nulls = 0;
    WriteMemberValue(element, *v);
  }
  if (nulls > 0) WriteNullRun(nulls);
}

void ObjectWriter::WriteArray(const SequenceValue& sequence, int32_t length, int32_t id) {
  const TypeRef& element = sequence.element;
  switch (element.kind) {
    case TypeRef::Kind::Primitive: {
      out_.U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
      out_.I32(id);
      out_.I32(length);
      out_.U8(static_cast<uint8_t>(element.primitive));
      int size = PrimitiveSize(element.primitive);
      for (const Value& v : sequence.items) WritePrimitive(element.primitive, v);
      // Primitives have no null record, so spare slots are filled with zeros: 3 four-byte items at
      // length 4 add four zero bytes.
      for (size_t i = sequence.items.size(); i < static_cast<size_t>(length); ++i) out_.Fixed(0, size);
      return;
    }
    case TypeRef::Kind::Class:
      EnsureLibrary();
      out_.U8(static_cast<uint8_t>(RecordType::BinaryArray));
      out_.I32(id);
      out_.U8(static_cast<uint8_t>(BinaryArrayType::Single));
      out_.I32(1);  // rank
      out_.I32(length);
      out_.U8(static_cast<uint8_t>(BinaryType::Class));
      out_.LengthPrefixedString(element.className);
      out_.I32(libraryId_);
      break;
    case TypeRef::Kind::String:
      out_.U8(static_cast<uint8_t>(RecordType::ArraySingleString));
      out_.I32(id);
      out_.I32(length);
      break;
    default:
      out_.U8(static_cast<uint8_t>(RecordType::ArraySingleObject));
      out_.I32(id);
      out_.I32(length);
      break;
  }
  // With a type that isn't primitive, WriteMemberValue chooses the record from each value.
  TypeRef valueType = element.kind == TypeRef::Kind::Class ? element : TypeRef::AnyObject();
  WriteElements(valueType, sequence.items, length);
}

}  // namespace sky::nrbf
