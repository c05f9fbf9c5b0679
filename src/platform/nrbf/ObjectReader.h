#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/nrbf/Format.h"
#include "platform/nrbf/InputCursor.h"
#include "platform/nrbf/Value.h"

namespace sky::nrbf {

// Reads one binary object-graph stream into plain values. The input is
// treated as hostile: every length, count and id is checked against the bytes
// left and the ids seen before anything is allocated; nesting is limited; a
// reference cycle or a reference to a missing object is refused. Every object
// handed out counts against one budget per stream, a shared one at each
// reference, so no stream can make its reader build more than a small multiple
// of its own size. Generic lists
// come back as SequenceValue lists holding their first _size items.
class ObjectReader {
 public:
  // Throws FormatError with a message naming the fault and its offset.
  static Value Read(std::span<const uint8_t> bytes);

 private:
  struct MemberInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string typeName;
  };
  struct ClassMeta {
    std::string name;
    int32_t libraryId = 0;  // 0 for system classes
    std::vector<std::string> memberNames;
    std::vector<MemberInfo> members;
    bool typed = false;
  };
  struct RawValue {
    enum class Kind : uint8_t { Null, Primitive, Reference } kind = Kind::Null;
    Primitive primitive;
    int32_t reference = 0;
  };
  struct RawObject {
    enum class Kind : uint8_t { Class, Array, String } kind = Kind::Class;
    size_t meta = 0;          // index into metas_, for classes
    MemberInfo element;       // for arrays
    std::vector<RawValue> values;
    std::string text;         // for strings
  };

  explicit ObjectReader(std::span<const uint8_t> bytes);

  Value ReadAll();
  void ReadLibrary();
  int32_t ReadObjectRecord(RecordType type, int depth);
  int32_t ReadClass(RecordType type, int depth);
  int32_t ReadArray(RecordType type, int depth);
  ClassMeta ReadClassInfo(int32_t& id);
  void ReadMemberTypes(ClassMeta& meta);
  MemberInfo ReadAdditionalInfo(BinaryType type);
  void ReadClassValues(const ClassMeta& meta, std::vector<RawValue>& values, int depth);
  // A value record; returns the number of null slots for a null run (arrays only), else 0.
  int32_t ReadValueRecord(RawValue& out, int depth, bool inArray);
  void ReadElements(const MemberInfo& element, int32_t length, std::vector<RawValue>& values, int depth);
  Primitive ReadPrimitive(PrimitiveType type);
  PrimitiveType ReadPrimitiveType();
  void Spend(uint64_t slots);
  void Register(int32_t id, RawObject object);

  Value Materialize(int32_t id, int depth);
  Value MaterializeValue(const RawValue& raw, int depth);
  Value MaterializeClass(const RawObject& object, int depth);
  Value MaterializeList(const ClassMeta& meta, const RawObject& object, int depth);
  Value MaterializeArray(const RawObject& object, int depth);
  TypeRef TypeOf(const MemberInfo& info) const;
  TypeRef ElementTypeOf(const MemberInfo& element) const;

  InputCursor in_;
  uint64_t budget_ = 0;  // value slots the input may still create
  std::unordered_map<int32_t, std::string> libraries_;
  std::deque<ClassMeta> metas_;  // a deque: nested records add metadata while a parent's is in use
  std::unordered_map<int32_t, size_t> metaById_;
  std::unordered_map<int32_t, RawObject> objects_;
  struct Handed {
    Value value;
    uint64_t cost = 0;  // slots its first hand-out spent, itself and everything below
  };
  std::unordered_map<int32_t, Handed> done_;
  std::unordered_set<int32_t> inProgress_;
};

}  // namespace sky::nrbf
