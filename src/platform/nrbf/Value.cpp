/*
 * Keeps a primitive as its type plus raw bits, and builds and queries the object graph around it.
 * The factories pack a value into the bits and the As readers unpack it by the width the type
 * implies, so bits mean nothing without the type beside them. MakeClass, MakeList and MakeArray
 * return shared nodes, whose identity is what marks one object held in two places. Lookups answer
 * null rather than fail when the kind or name does not match.
 */
#include "platform/nrbf/Value.h"

#include <cstring>

namespace sky::nrbf {

// The cast through uint32_t keeps the upper half zero: -1 is stored as 0xFFFFFFFF, not as 64 set
// bits.
Primitive Primitive::Int32(int32_t v) {
  return {PrimitiveType::Int32, static_cast<uint32_t>(v)};
}

Primitive Primitive::Single(float v) {
  // Copies the bit pattern instead of converting the number, so 1.0f becomes 0x3F800000.
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return {PrimitiveType::Single, bits};
}

Primitive Primitive::Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }

int32_t Primitive::AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }

float Primitive::AsSingle() const {
  uint32_t b = static_cast<uint32_t>(bits);
  float v = 0;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

bool Primitive::AsBoolean() const { return bits != 0; }

bool Primitive::IsNumeric() const {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return false;
    default:
      return true;
  }
}

// Each case narrows to the type's own width before widening, which restores the sign: bits 0xFF
// give -1 as SByte but 255 as Byte. 64-bit integers beyond 2^53 may be rounded.
double Primitive::AsNumber() const {
  switch (type) {
    case PrimitiveType::Boolean: return bits != 0 ? 1.0 : 0.0;
    case PrimitiveType::Byte: return static_cast<uint8_t>(bits);
    case PrimitiveType::SByte: return static_cast<int8_t>(bits);
    case PrimitiveType::Int16: return static_cast<int16_t>(bits);
    case PrimitiveType::UInt16: return static_cast<uint16_t>(bits);
    case PrimitiveType::Int32: return AsInt32();
    case PrimitiveType::UInt32: return static_cast<uint32_t>(bits);
    case PrimitiveType::Int64: return static_cast<double>(static_cast<int64_t>(bits));
    case PrimitiveType::UInt64: return static_cast<double>(bits);
    case PrimitiveType::Single: return AsSingle();
    case PrimitiveType::Double: {
      double v = 0;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    // Types without a numeric reading give 0, so ask IsNumeric first to tell them from a real
    // zero.
    default: return 0.0;
  }
}

// Null both for another kind of value and for an empty class pointer.
const ClassValue* Value::AsClass() const {
  auto* p = std::get_if<std::shared_ptr<ClassValue>>(&data);
  return p ? p->get() : nullptr;
}

const SequenceValue* Value::AsSequence() const {
  auto* p = std::get_if<std::shared_ptr<SequenceValue>>(&data);
  return p ? p->get() : nullptr;
}

// Linear search; the first of duplicate names wins. The pointer goes into members, so a later Add
// may invalidate it.
const Member* ClassValue::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m;
  }
  return nullptr;
}

void ClassValue::Add(std::string memberName, TypeRef type, Value value) {
  members.push_back({std::move(memberName), std::move(type), std::move(value)});
}

std::shared_ptr<ClassValue> MakeClass(std::string name, std::string library) {
  auto c = std::make_shared<ClassValue>();
  c->name = std::move(name);
  c->library = std::move(library);
  return c;
}

std::shared_ptr<SequenceValue> MakeList(TypeRef element, std::vector<Value> items) {
  auto s = std::make_shared<SequenceValue>();
  s->isList = true;
  s->element = std::move(element);
  // Must be read before the move below empties items.
  s->version = static_cast<int32_t>(items.size());
  s->items = std::move(items);
  return s;
}

std::shared_ptr<SequenceValue> MakeArray(TypeRef element, std::vector<Value> items) {
  auto s = MakeList(std::move(element), std::move(items));
  s->isList = false;
  s->version = 0;
  return s;
}

bool ClassNameIs(std::string_view streamName, std::string_view shortName) {
  if (streamName == shortName) return true;
  // Guards the subtraction below from wrapping when there is no room for a dot. "Game.BuyedItems"
  // (15) against "BuyedItems" (10) tests index 4, the dot; "MyBuyedItems" fails there.
  if (streamName.size() <= shortName.size()) return false;
  return streamName.ends_with(shortName) &&
         streamName[streamName.size() - shortName.size() - 1] == '.';
}

}  // namespace sky::nrbf
