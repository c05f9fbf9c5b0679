#include "core/SaveRecordStream.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/SaveRecordCodec.h"
#include "platform/nrbf/ObjectWriter.h"
#include "platform/nrbf/TypeNames.h"

namespace sky {

namespace {

// Record and type codes of the stream format used below.
enum : uint8_t {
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
enum : uint8_t { kTypePrimitive = 0, kTypeSystemClass = 3, kTypeClass = 4, kTypePrimitiveArray = 7 };
enum : uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

const std::string& IntListType() {
  static const std::string name =
      nrbf::ListTypeName(nrbf::TypeRef::Of(nrbf::PrimitiveType::Int32), SaveRecordCodec::kLibrary);
  return name;
}

const std::string& RecordListType(std::string_view record) {
  static const std::string buyed = nrbf::ListTypeName(nrbf::TypeRef::ClassNamed("BuyedItems"), SaveRecordCodec::kLibrary);
  static const std::string snd = nrbf::ListTypeName(nrbf::TypeRef::ClassNamed("setSndStats"), SaveRecordCodec::kLibrary);
  static const std::string es = nrbf::ListTypeName(nrbf::TypeRef::ClassNamed("setES"), SaveRecordCodec::kLibrary);
  return record == "BuyedItems" ? buyed : record == "setSndStats" ? snd : es;
}

uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Writing: constants and values are appended as they come.
class Out {
 public:
  static constexpr bool kReading = false;

  explicit Out(std::vector<uint8_t>& bytes) : b_(bytes) {
    b_.clear();
    if (b_.capacity() < 512) b_.reserve(512);
  }

  void U8(uint8_t v) { b_.push_back(v); }
  void I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    const uint8_t x[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    b_.insert(b_.end(), x, x + 4);
  }
  void Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t byte = n & 0x7F;
      n >>= 7;
      b_.push_back(n != 0 ? static_cast<uint8_t>(byte | 0x80) : byte);
    } while (n != 0);
    b_.insert(b_.end(), s.begin(), s.end());
  }
  void Value(const int32_t& v) { I32(v); }
  void Value(const float& v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    I32(static_cast<int32_t>(u));
  }
  void Value(const bool& v) { U8(v ? 1 : 0); }
  template <typename T>
  size_t Count(const std::vector<T>& items, size_t /*minBytesEach*/) {
    I32(static_cast<int32_t>(items.size()));
    return items.size();
  }
  void Version(size_t count) { I32(static_cast<int32_t>(count)); }
  size_t Capacity(size_t count, bool /*exact*/ = false) {
    auto capacity = static_cast<size_t>(nrbf::ObjectWriter::GrownCapacity(count));
    I32(static_cast<int32_t>(capacity));
    return capacity;
  }
  void Fill(size_t bytes) { b_.insert(b_.end(), bytes, uint8_t{0}); }
  void Check(bool) {}

 private:
  std::vector<uint8_t>& b_;
};

// Reading: constants must match byte for byte, values are taken; the first
// mismatch turns the read into a refusal and every later step into a no-op.
class In {
 public:
  static constexpr bool kReading = true;

  explicit In(std::span<const uint8_t> bytes) : b_(bytes) {}

  bool Done() const { return ok_ && p_ == b_.size(); }

  void U8(uint8_t v) {
    const uint8_t* p = Take(1);
    if (p && *p != v) ok_ = false;
  }
  void I32(int32_t v) {
    const uint8_t* p = Take(4);
    if (p && Load32(p) != static_cast<uint32_t>(v)) ok_ = false;
  }
  void Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t byte = n & 0x7F;
      n >>= 7;
      U8(n != 0 ? static_cast<uint8_t>(byte | 0x80) : byte);
    } while (n != 0);
    const uint8_t* p = Take(s.size());
    if (p && std::memcmp(p, s.data(), s.size()) != 0) ok_ = false;
  }
  void Value(int32_t& v) {
    if (const uint8_t* p = Take(4)) v = static_cast<int32_t>(Load32(p));
  }
  void Value(float& v) {
    if (const uint8_t* p = Take(4)) {
      uint32_t u = Load32(p);
      std::memcpy(&v, &u, sizeof v);
    }
  }
  void Value(bool& v) {
    const uint8_t* p = Take(1);
    if (!p) return;
    if (*p > 1) ok_ = false;
    v = *p != 0;
  }
  template <typename T>
  size_t Count(std::vector<T>& items, size_t minBytesEach) {
    int32_t n = 0;
    Value(n);
    if (!ok_ || n < 0 || static_cast<uint64_t>(n) * minBytesEach > b_.size() - p_) {
      ok_ = false;
      return 0;
    }
    items.resize(static_cast<size_t>(n));
    return static_cast<size_t>(n);
  }
  void Version(size_t) { Take(4); }
  // `exact`: only the capacity our writer gives (an array of references,
  // whose spare slots cost the stream almost nothing); else any capacity at
  // least `count`, its slots being bytes of the stream.
  size_t Capacity(size_t count, bool exact = false) {
    int32_t capacity = 0;
    Value(capacity);
    if (!ok_ || capacity < 0 || static_cast<size_t>(capacity) < count ||
        (exact && capacity != nrbf::ObjectWriter::GrownCapacity(count))) {
      ok_ = false;
      return count;
    }
    return static_cast<size_t>(capacity);
  }
  void Fill(size_t bytes) { Take(bytes); }
  void Check(bool condition) { ok_ = ok_ && condition; }

 private:
  const uint8_t* Take(size_t n) {
    if (!ok_ || n > b_.size() - p_) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* p = b_.data() + p_;
    p_ += n;
    return p;
  }

  std::span<const uint8_t> b_;
  size_t p_ = 0;
  bool ok_ = true;
};

int32_t Id(int64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id)); }

// Serialization header and the library record, which always takes id 2.
template <typename Io>
void Begin(Io& io) {
  io.U8(kHeader);
  io.I32(kRootId);
  io.I32(-1);
  io.I32(1);
  io.I32(0);
  io.U8(kBinaryLibrary);
  io.I32(kLibraryId);
  io.Str(SaveRecordCodec::kLibrary);
}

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
  if (id != metaId) {
    io.U8(kClassWithId);
    io.I32(id);
    io.I32(metaId);
    return;
  }
  ClassHead(io, id, name, members);
  for (size_t i = 0; i < types.size(); ++i) io.U8(kTypePrimitive);
  for (uint8_t t : types) io.U8(t);
  io.I32(kLibraryId);
}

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
  io.I32(3);
  io.Str("_items");
  io.Str("_size");
  io.Str("_version");
}

// A List<int> object (metadata in full when id == metaId) up to its item
// array's reference; the array itself follows later in the stream.
template <typename Io>
void IntListHead(Io& io, int32_t id, int32_t metaId) {
  if (id != metaId) {
    io.U8(kClassWithId);
    io.I32(id);
    io.I32(metaId);
    return;
  }
  io.U8(kSystemClassWithMembersAndTypes);
  io.I32(id);
  io.Str(IntListType());
  ListMembers(io);
  io.U8(kTypePrimitiveArray);
  io.U8(kTypePrimitive);
  io.U8(kTypePrimitive);
  io.U8(kInt32);
  io.U8(kInt32);
  io.U8(kInt32);
}

// The item array of a List<int>: capacity slots, the unused ones zero.
template <typename Io, typename Ints>
void IntArray(Io& io, int32_t id, Ints& values) {
  io.U8(kArraySinglePrimitive);
  io.I32(id);
  size_t capacity = io.Capacity(values.size());
  io.U8(kInt32);
  for (auto& v : values) io.Value(v);
  io.Fill((capacity - values.size()) * 4);
}

// A root List<record> up to and including the references to its records
// (ids 4 ...); returns the record count.
template <typename Io, typename List>
size_t RecordListHead(Io& io, std::string_view record, List& records) {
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
  for (size_t k = 0; k < n; ++k) {
    io.U8(kMemberReference);
    io.I32(Id(4 + static_cast<int64_t>(k)));
  }
  NullRun(io, capacity - n);
  return n;
}

template <typename Io, typename R>
void StreamOf(Io& io, R& r, const SaveParametrs*) {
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
  const size_t n = RecordListHead(io, "BuyedItems", records);
  const int64_t firstList = 4 + static_cast<int64_t>(n);
  for (size_t k = 0; k < n; ++k) {
    int32_t id = Id(4 + static_cast<int64_t>(k));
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
  int64_t next = firstList + static_cast<int64_t>(n);
  int32_t sharedEmpty = 0;
  std::vector<std::pair<int32_t, size_t>> arrays;  // (id, record) in the order the ids were handed out
  arrays.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    IntListHead(io, Id(firstList + static_cast<int64_t>(k)), Id(firstList));
    io.U8(kMemberReference);
    int32_t arrayId = 0;
    if constexpr (!Io::kReading) {
      arrayId = records[k]._dmageID.empty() && sharedEmpty != 0 ? sharedEmpty : Id(next);
    }
    io.Value(arrayId);
    size_t count = io.Count(records[k]._dmageID, 4);
    bool reuses = count == 0 && sharedEmpty != 0;
    io.Check(arrayId == (reuses ? sharedEmpty : Id(next)));
    if (!reuses) {
      if (count == 0) sharedEmpty = Id(next);
      arrays.emplace_back(Id(next), k);
      ++next;
    }
    io.Version(count);
  }
  for (const auto& [id, k] : arrays) IntArray(io, id, records[k]._dmageID);
  io.U8(kMessageEnd);
}

template <typename R>
void WriteStream(const R& record, std::vector<uint8_t>& out) {
  Out io(out);
  StreamOf(io, record, static_cast<const R*>(nullptr));
}

template <typename R>
bool ReadStream(std::span<const uint8_t> bytes, R& out) {
  In io(bytes);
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

bool SaveRecordStream::Read(std::span<const uint8_t> b, SaveParametrs& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, SaveSettings& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, SetGetIn& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, std::vector<BuyedItems>& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, std::vector<setSndStats>& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, setScnStats& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, setDecStats& out) { return ReadStream(b, out); }
bool SaveRecordStream::Read(std::span<const uint8_t> b, std::vector<setES>& out) { return ReadStream(b, out); }

}  // namespace sky
