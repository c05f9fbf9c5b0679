#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/Format.h"

// The object graph of a stream as plain values: primitives, strings, class
// objects with named members, and lists/arrays. The reader produces it and the
// writer consumes it; an object held by two owners (the same shared_ptr) is
// one object of the stream.
namespace sky::nrbf {

struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  uint64_t bits = 0;  // little-endian payload of the primitive, zero-extended

  static Primitive Int32(int32_t v);
  static Primitive Single(float v);
  static Primitive Boolean(bool v);

  int32_t AsInt32() const;
  float AsSingle() const;
  bool AsBoolean() const;
  // The value as a number whatever its integer or floating type (for lenient
  // readers); Boolean gives 0 or 1.
  double AsNumber() const;
  bool IsNumeric() const;
};

struct ClassValue;
struct SequenceValue;

struct Value {
  std::variant<std::monostate, Primitive, std::string, std::shared_ptr<ClassValue>,
               std::shared_ptr<SequenceValue>>
      data;

  Value() = default;
  Value(Primitive p) : data(p) {}
  Value(std::string s) : data(std::move(s)) {}
  Value(std::shared_ptr<ClassValue> c) : data(std::move(c)) {}
  Value(std::shared_ptr<SequenceValue> s) : data(std::move(s)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
  const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&data); }
  const std::string* AsString() const { return std::get_if<std::string>(&data); }
  const ClassValue* AsClass() const;
  const SequenceValue* AsSequence() const;
};

struct Member {
  std::string name;
  TypeRef type;
  Value value;
};

struct ClassValue {
  std::string name;      // as written in the stream, namespace included if any
  std::string library;   // library name; empty for system classes
  std::vector<Member> members;

  const Member* Find(std::string_view memberName) const;
  void Add(std::string memberName, TypeRef type, Value value);
};

// A standard generic list (isList) or a single-dimensional array. For a list,
// items are its first _size entries and version its change counter.
struct SequenceValue {
  bool isList = true;
  TypeRef element;  // element.kind is Primitive, String, Object or Class
  std::vector<Value> items;
  int32_t version = 0;
};

std::shared_ptr<ClassValue> MakeClass(std::string name, std::string library = {});
// A list built by appending the items one by one (version = item count).
std::shared_ptr<SequenceValue> MakeList(TypeRef element, std::vector<Value> items);
std::shared_ptr<SequenceValue> MakeArray(TypeRef element, std::vector<Value> items);

// True when a stream class name denotes the record class `shortName`: equal,
// or ending in "." + shortName (a namespace-qualified name).
bool ClassNameIs(std::string_view streamName, std::string_view shortName);

}  // namespace sky::nrbf
