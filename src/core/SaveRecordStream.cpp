/*
 * Describes the byte layout of each save record once and uses that description for both writing
 * and reading. A StreamOf overload walks the stream from header to end mark and hands every code,
 * id, name and value to an `io` object: RecordBytesOut puts them out, RecordBytesIn takes them
 * from the bytes and compares the fixed parts. Object ids follow a fixed plan, with the root at 1,
 * the library at 2 and the other objects from 3 upward in the order they are handed out. The order
 * of the io calls is thus the format itself, and moving one changes both directions.
 */
#include "core/SaveRecordStream.h"

#include <string>
#include <string_view>

#include "core/RecordBytesIo.h"
#include "core/SaveRecordCodec.h"
#include "platform/nrbf/ObjectWriter.h"
#include "platform/nrbf/TypeNames.h"

namespace sky {

namespace {

// Record and type codes of the stream format used below.
enum : uint8_t {
  // These values are written to the stream as they stand, so they can't be renumbered. The first
  // byte of a record is one of these codes and determines the layout of what follows.
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryArray = 7,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
};
// The first group says what kind of type a member has and the second which primitive it is. They
// overlap in value with the record codes above; their position in the stream tells them apart.
enum : uint8_t { kTypePrimitive = 0, kTypeSystemClass = 3, kTypeClass = 4, kTypePrimitiveArray = 7 };
enum : uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Built on first use and then kept, since the same long name is needed for the list metadata and
// for the members that declare such a list.
const std::string& IntListType() {
  static const std::string name =
      nrbf::ListTypeName(nrbf::TypeRef::Of(nrbf::PrimitiveType::Int32), SaveRecordCodec::kLibrary);
  return name;
}

const std::string& RecordListType(std::string_view record) {
  static const std::string buyed = nrbf::ListTypeName(nrbf::TypeRef::ClassNamed("BuyedItems"), SaveRecordCodec::kLibrary);
  static const std::string snd = nrbf::ListTypeName(nrbf::TypeRef::ClassNamed("setSndStats"), SaveRecordCodec::kLibrary);
  static const std::string es = nrbf::ListTypeName(nrbf::TypeRef::ClassNamed("setES"), SaveRecordCodec::kLibrary);
  // Any name other than the first two gets the setES type, so a further list record needs its own
  // string and its own branch here.
  return record == "BuyedItems" ? buyed : record == "setSndStats" ? snd : es;
}

// Narrows an id computed in 64 bits, wrapping modulo 2^32 instead of overflowing: 4 stays 4, and
// 2147483648 becomes -2147483648.
int32_t Id(int64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id)); }

// Serialization header and the library record, which always takes id 2.
template <typename Io>
void Begin(Io& io) {
  // The root id comes first, then the header id and the major and minor version, 1 and 0. The
  // library record has to precede the first class, because class metadata refers to it by id.
  io.U8(kHeader);
  io.I32(kRootId);
  io.I32(-1);
  io.I32(1);
  io.I32(0);
  io.U8(kBinaryLibrary);
  io.I32(kLibraryId);
  io.Str(SaveRecordCodec::kLibrary);
}

// Writes a class record as far as its member names. The caller must go on with the member types
// and the library id, which it alone knows, and then the values.
template <typename Io>
void ClassHead(Io& io, int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
  io.U8(kClassWithMembersAndTypes);
  io.I32(id);
  io.Str(name);
  io.I32(static_cast<int32_t>(members.size()));
  for (std::string_view m : members) io.Str(m);
}

// A class whose members are all primitives: full metadata the first time,
// then by reference to the metadata of object `metaId`.
template <typename Io>
void FlatClassHead(Io& io, int32_t id, int32_t metaId, std::string_view name,
                   std::initializer_list<std::string_view> members, std::initializer_list<uint8_t> types) {
  // Example with metaId 4: object 4 carries the names and types, while object 5 is the code byte,
  // 5 and 4, followed directly by its values. The object with id metaId must therefore come first
  // in the stream.
  if (id != metaId) {
    io.U8(kClassWithId);
    io.I32(id);
    io.I32(metaId);
    return;
  }
  ClassHead(io, id, name, members);
  // The type kinds of all members come first and the primitive codes after them, not in pairs.
  // `types` and `members` need the same length and order, as the member count is taken from
  // `members`.
  for (size_t i = 0; i < types.size(); ++i) io.U8(kTypePrimitive);
  for (uint8_t t : types) io.U8(t);
  io.I32(kLibraryId);
}

// Picks the shortest form for a run of nulls. A count of 1 takes one byte, 3 takes the code and a
// one-byte count, and 256 no longer fits in a byte and takes a four-byte count. A count of 0
// writes nothing, since an empty run has no record.
template <typename Io>
void NullRun(Io& io, size_t count) {
  if (count == 0) return;
  if (count == 1) {
    io.U8(kObjectNull);
  } else if (count < 256) {
    io.U8(kObjectNullMultiple256);
    io.U8(static_cast<uint8_t>(count));
  } else {
    io.U8(kObjectNullMultiple);
    io.I32(static_cast<int32_t>(count));
  }
}

template <typename Io>
void ListMembers(Io& io) {
  // The values must follow in this order: the reference to the item array, then the size, then the
  // version.
  io.I32(3);
  io.Str("_items");
  io.Str("_size");
  io.Str("_version");
}

// A List<int> object (metadata in full when id == metaId) up to its item
// array's reference; the array itself follows later in the stream.
template <typename Io>
void IntListHead(Io& io, int32_t id, int32_t metaId) {
  // Later lists of the same stream leave out names and types and point to the first one. Either
  // way the caller continues with the reference to the item array.
  if (id != metaId) {
    io.U8(kClassWithId);
    io.I32(id);
    io.I32(metaId);
    return;
  }
  // A system class has no library id after its types, unlike the records built on ClassHead.
  io.U8(kSystemClassWithMembersAndTypes);
  io.I32(id);
  io.Str(IntListType());
  ListMembers(io);
  io.U8(kTypePrimitiveArray);
  io.U8(kTypePrimitive);
  io.U8(kTypePrimitive);
  // The first code is the element type of `_items`; the next two are the types of `_size` and
  // `_version`.
  io.U8(kInt32);
  io.U8(kInt32);
  io.U8(kInt32);
}

// The item array of a List<int>: capacity slots, the unused ones zero.
template <typename Io, typename Ints>
void IntArray(Io& io, int32_t id, Ints& values) {
  io.U8(kArraySinglePrimitive);
  io.I32(id);
  // The array length in the stream is the capacity, not the number of values, and the real count
  // sits in the list's `_size`. If 5 values have capacity 8, the 3 spare slots add 12 zero bytes.
  size_t capacity = io.Capacity(values.size());
  io.U8(kInt32);
  for (auto& v : values) io.Value(v);
  io.Fill((capacity - values.size()) * 4);
}

// A root List<record> up to and including the references to its records
// (ids 4 ...); returns the record count.
template <typename Io, typename List>
size_t RecordListHead(Io& io, std::string_view record, List& records) {
  // The list object has id 1 and its item array id 3, because 2 belongs to the library. The
  // records themselves come after this head and must use the ids announced here.
  Begin(io);
  io.U8(kSystemClassWithMembersAndTypes);
  io.I32(kRootId);
  io.Str(RecordListType(record));
  ListMembers(io);
  io.U8(kTypeClass);
  io.U8(kTypePrimitive);
  io.U8(kTypePrimitive);
  io.Str(std::string(record) + "[]");
  io.I32(kLibraryId);
  io.U8(kInt32);
  io.U8(kInt32);
  io.U8(kMemberReference);
  io.I32(3);
  // One reference takes 5 bytes, a code and a four-byte id. The callers index `records` up to n,
  // so on reading the list must have n entries from here on.
  size_t n = io.Count(records, 5);
  io.Version(n);
  io.U8(kBinaryArray);
  io.I32(3);
  io.U8(0);  // single-dimensional
  io.I32(1);  // rank
  size_t capacity = io.Capacity(n, true);
  io.U8(kTypeClass);
  io.Str(record);
  io.I32(kLibraryId);
  // With 3 records the references are 4, 5 and 6, and the callers number their records by the same
  // formula.
  for (size_t k = 0; k < n; ++k) {
    io.U8(kMemberReference);
    io.I32(Id(4 + static_cast<int64_t>(k)));
  }
  // The slots between the count and the capacity hold nulls, folded into one run. Without them the
  // array would have fewer entries than its declared length.
  NullRun(io, capacity - n);
  return n;
}

template <typename Io, typename R>
void StreamOf(Io& io, R& r, const SaveParametrs*) {
  // Three objects are chained by reference: the record with id 1 points to list 3, and the list
  // points to array 4. This is the only list in the stream, so it is its own metadata object.
  Begin(io);
  ClassHead(io, kRootId, "SaveParametrs", {"index"});
  io.U8(kTypeSystemClass);
  io.Str(IntListType());
  io.I32(kLibraryId);
  io.U8(kMemberReference);
  io.I32(3);
  IntListHead(io, 3, 3);
  io.U8(kMemberReference);
  io.I32(4);
  size_t n = io.Count(r.index, 4);
  io.Version(n);
  IntArray(io, 4, r.index);
  io.U8(kMessageEnd);
}

template <typename Io, typename R>
void StreamOf(Io& io, R& r, const SaveSettings*) {
  Begin(io);
  // Passing the root id twice makes FlatClassHead write the full metadata. The values below have
  // no names of their own, so their order must match the names and types listed here.
  FlatClassHead(io, kRootId, kRootId, "SaveSettings",
                {"_enablePPs", "_enableFPS", "_QualityParam", "_SoundVol", "_FXVol", "_screen"},
                {kBoolean, kBoolean, kInt32, kSingle, kSingle, kBoolean});
  io.Value(r._enablePPs);
  io.Value(r._enableFPS);
  io.Value(r._QualityParam);
  io.Value(r._SoundVol);
  io.Value(r._FXVol);
  io.Value(r._screen);
  io.U8(kMessageEnd);
}

template <typename Io, typename R>
void StreamOf(Io& io, R& r, const SetGetIn*) {
  Begin(io);
  ClassHead(io, kRootId, "SetGetIn", {"_params"});
  io.U8(kTypePrimitiveArray);
  io.U8(kSingle);
  io.I32(kLibraryId);
  // The array is referenced directly, without a list object around it, so there is no version and
  // no spare capacity: its length is exactly the number of values.
  io.U8(kMemberReference);
  io.I32(3);
  io.U8(kArraySinglePrimitive);
  io.I32(3);
  io.Count(r._params, 4);
  io.U8(kSingle);
  for (auto& v : r._params) io.Value(v);
  io.U8(kMessageEnd);
}

template <typename Io, typename R>
void SkinLike(Io& io, R& r, std::string_view name) {
  // Both records have the same members and differ in class name alone, so a change here alters the
  // format of both.
  Begin(io);
  FlatClassHead(io, kRootId, kRootId, name, {"_isRecieved", "_skinID"}, {kBoolean, kInt32});
  io.Value(r._isRecieved);
  io.Value(r._skinID);
  io.U8(kMessageEnd);
}

template <typename Io, typename R>
void StreamOf(Io& io, R& r, const setScnStats*) {
  SkinLike(io, r, "setScnStats");
}

template <typename Io, typename R>
void StreamOf(Io& io, R& r, const setDecStats*) {
  SkinLike(io, r, "setDecStats");
}

template <typename Io, typename List>
void StreamOf(Io& io, List& records, const std::vector<setSndStats>*) {
  size_t n = RecordListHead(io, "setSndStats", records);
  for (size_t k = 0; k < n; ++k) {
    // The first record has id 4, equal to the metadata id, and carries the full description; those
    // after it refer back to it. An empty list writes no description at all.
    FlatClassHead(io, Id(4 + static_cast<int64_t>(k)), 4, "setSndStats", {"id", "_isRecieve"}, {kInt32, kBoolean});
    io.Value(records[k].id);
    io.Value(records[k]._isRecieve);
  }
  io.U8(kMessageEnd);
}

template <typename Io, typename List>
void StreamOf(Io& io, List& records, const std::vector<setES>*) {
  size_t n = RecordListHead(io, "setES", records);
  for (size_t k = 0; k < n; ++k) {
    // Same numbering as for setSndStats, but the flag comes first in names, types and values
    // alike.
    FlatClassHead(io, Id(4 + static_cast<int64_t>(k)), 4, "setES", {"_isActive", "_id"}, {kBoolean, kInt32});
    io.Value(records[k]._isActive);
    io.Value(records[k]._id);
  }
  io.U8(kMessageEnd);
}

// The upgrades list: the records (ids 4 ..), then their flag lists (ids
// 4+n ..), then the lists' item arrays in the order their ids were handed
// out, all empty lists sharing the first empty one's array.
template <typename Io, typename List>
void StreamOf(Io& io, List& records, const std::vector<BuyedItems>*) {
  // Example with 3 records whose lists hold 2, 0 and 0 values: the records are 4 to 6 and the
  // lists 7 to 9. The first list gets array 10, the second gets 11, and the third reuses 11, so
  // two arrays follow.
  const size_t n = RecordListHead(io, "BuyedItems", records);
  const int64_t firstList = 4 + static_cast<int64_t>(n);
  for (size_t k = 0; k < n; ++k) {
    int32_t id = Id(4 + static_cast<int64_t>(k));
    // FlatClassHead does not fit here because `_dmageID` is a list, which needs a type name in
    // place of a primitive code. The split between first and later records is the same.
    if (k == 0) {
      ClassHead(io, id, "BuyedItems", {"_ID", "_dmageID"});
      io.U8(kTypePrimitive);
      io.U8(kTypeSystemClass);
      io.U8(kInt32);
      io.Str(IntListType());
      io.I32(kLibraryId);
    } else {
      io.U8(kClassWithId);
      io.I32(id);
      io.I32(4);
    }
    io.Value(records[k]._ID);
    io.U8(kMemberReference);
    io.I32(Id(firstList + static_cast<int64_t>(k)));
  }
  // Array ids start right after the last list id. Zero in `sharedEmpty` means that no empty list
  // has been met yet; real ids start above it.
  int64_t next = firstList + static_cast<int64_t>(n);
  int32_t sharedEmpty = 0;
  std::vector<std::pair<int32_t, size_t>> arrays;  // (id, record) in the order the ids were handed out
  arrays.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    IntListHead(io, Id(firstList + static_cast<int64_t>(k)), Id(firstList));
    io.U8(kMemberReference);
    int32_t arrayId = 0;
    // On writing, the id follows from the list, which is already known. On reading it comes from
    // the stream before the size does, so it can be checked only after Count below.
    if constexpr (!Io::kReading) {
      arrayId = records[k]._dmageID.empty() && sharedEmpty != 0 ? sharedEmpty : Id(next);
    }
    io.Value(arrayId);
    size_t count = io.Count(records[k]._dmageID, 4);
    bool reuses = count == 0 && sharedEmpty != 0;
    // Recomputes the expected id from the count and compares it in both directions. A stream that
    // numbers its arrays differently is thereby not accepted as this layout.
    io.Check(arrayId == (reuses ? sharedEmpty : Id(next)));
    // A reused array takes no new id and is not queued, or it would appear twice in the stream.
    if (!reuses) {
      if (count == 0) sharedEmpty = Id(next);
      arrays.emplace_back(Id(next), k);
      ++next;
    }
    io.Version(count);
  }
  // The arrays come after all the lists, so their ids and owners had to be remembered. A shared
  // empty array is handled once, through the first record that had an empty list.
  for (const auto& [id, k] : arrays) IntArray(io, id, records[k]._dmageID);
  io.U8(kMessageEnd);
}

// The null pointer is never read; its type selects the StreamOf overload. Here the record is
// passed as const, while reading passes it as mutable, which lets one template body serve both.
template <typename R>
void WriteStream(const R& record, std::vector<uint8_t>& out) {
  RecordBytesOut io(out);
  StreamOf(io, record, static_cast<const R*>(nullptr));
}

// StreamOf reports nothing itself, so success is decided by Done after the whole walk. When the
// result is false, `out` may be partly filled and must be discarded, as the callers in
// SaveRecordCodec do by reading into a local object.
template <typename R>
bool ReadStream(std::span<const uint8_t> bytes, R& out) {
  RecordBytesIn io(bytes);
  StreamOf(io, out, static_cast<const R*>(nullptr));
  return io.Done();
}

}  // namespace

void SaveRecordStream::Write(const SaveParametrs& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const SaveSettings& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const SetGetIn& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const std::vector<BuyedItems>& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const std::vector<setSndStats>& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const setScnStats& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const setDecStats& r, std::vector<uint8_t>& out) { WriteStream(r, out); }
void SaveRecordStream::Write(const std::vector<setES>& r, std::vector<uint8_t>& out) { WriteStream(r, out); }

// False means that the bytes do not have this exact layout, which is not an error in itself: the
// general parser may still be able to read them.
bool SaveRecordStream::Read(std::span<const uint8_t> b, SaveParametrs& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, SaveSettings& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, SetGetIn& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, std::vector<BuyedItems>& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, std::vector<setSndStats>& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, setScnStats& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, setDecStats& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, std::vector<setES>& out) { return ReadStream(b, out); }

}  // namespace sky
