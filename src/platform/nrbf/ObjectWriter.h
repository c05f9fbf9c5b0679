#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/OutputBuffer.h"
#include "platform/nrbf/Value.h"

namespace sky::nrbf {

// Writes an object graph as one binary object-graph stream, record for record
// as the .NET binary formatter does for plain serialisable classes:
// breadth-first in order of first reference, ids handed out on first
// reference (the library takes the next id when a record first needs it),
// class metadata written once per type and then reused by id, a generic list
// as its system class with the item array as a separate record sized like a
// list grown by appending (0, 4, 8, 16 ...), empty lists of one element type
// sharing one empty array, and runs of nulls in arrays collapsed.
// Every ClassValue is a class of the writer's library.
class ObjectWriter {
 public:
  explicit ObjectWriter(std::string libraryName);

  // The root must be a class object, a list or an array. Throws
  // std::invalid_argument when a member's value does not match its type.
  std::vector<uint8_t> Write(const Value& root);

  // Capacity of a list that reached `count` items by appending.
  static int32_t GrownCapacity(size_t count);

 private:
  struct Job {
    const ClassValue* object = nullptr;
    const SequenceValue* sequence = nullptr;  // a list, or a standalone array
    bool listItems = false;                   // sequence's item array, not the list itself
    int32_t id = 0;
  };

  void Reset();
  void WriteJob(const Job& job);
  void WriteClass(const ClassValue& object, int32_t id);
  void WriteList(const SequenceValue& list, int32_t id);
  void WriteArray(const SequenceValue& sequence, int32_t length, int32_t id);
  void WriteMemberTypes(const std::vector<const TypeRef*>& types);
  void WriteMemberValue(const TypeRef& type, const Value& value);
  void WriteElements(const TypeRef& element, const std::vector<Value>& items, int32_t length);
  void WriteNullRun(int32_t count);
  void WritePrimitive(PrimitiveType type, const Value& value);
  int32_t ReferenceTo(const Value& value);
  int32_t ItemArrayId(const SequenceValue& list);
  bool NeedsLibrary(const TypeRef& type) const;
  void EnsureLibrary();

  std::string library_;
  OutputBuffer out_;
  int32_t nextId_ = 1;
  int32_t libraryId_ = 0;
  std::deque<Job> queue_;
  std::unordered_map<const void*, int32_t> ids_;
  std::unordered_map<const void*, int32_t> itemArrayIds_;
  std::map<std::string, int32_t> sharedEmptyArrays_;
  std::map<std::string, int32_t> metadataIds_;
};

}  // namespace sky::nrbf
