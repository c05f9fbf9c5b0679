#pragma once

#include <cstdint>
#include <string>

// Constants of the .NET binary object-graph stream (MS-NRBF) and the declared
// type of a member or of the elements of a list or array.
namespace sky::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Size in bytes of a fixed-size primitive, 0 for the variable-size ones
// (Char is UTF-8, Decimal and String are length-prefixed text) and for
// values that are not primitive types at all.
int PrimitiveSize(PrimitiveType type);
bool IsKnownPrimitive(uint8_t code);

// The declared type of a member, or of the elements of a list or array.
// Lists are the standard generic list of the system library; arrays are
// single-dimensional with lower bound 0.
struct TypeRef {
  enum class Kind : uint8_t { Primitive, String, Object, Class, List, Array };

  Kind kind = Kind::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, or the element of a List/Array
  std::string className;                           // Class, or the element class of a List/Array
  bool elementIsClass = false;                     // List/Array: elements are className objects

  static TypeRef Text() { return {Kind::String, PrimitiveType::String, {}, false}; }
  static TypeRef AnyObject() { return {Kind::Object, PrimitiveType::Null, {}, false}; }
  static TypeRef Of(PrimitiveType p) { return {Kind::Primitive, p, {}, false}; }
  static TypeRef ClassNamed(std::string name) { return {Kind::Class, PrimitiveType::Int32, std::move(name), false}; }
  static TypeRef ListOf(PrimitiveType p) { return {Kind::List, p, {}, false}; }
  static TypeRef ListOf(std::string cls) { return {Kind::List, PrimitiveType::Int32, std::move(cls), true}; }
  static TypeRef ArrayOf(PrimitiveType p) { return {Kind::Array, p, {}, false}; }
  static TypeRef ArrayOf(std::string cls) { return {Kind::Array, PrimitiveType::Int32, std::move(cls), true}; }
};

}  // namespace sky::nrbf
