/*
 * Builds and takes apart the full type names under which generic lists appear in a stream. Both
 * directions rely on the same prefix and closing brackets, so a change to one must be matched in
 * the other.
 */
#include "platform/nrbf/TypeNames.h"

namespace sky::nrbf {

std::string_view SystemPrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::String: return "System.String";
    // Any other type yields an empty view.
    default: return {};
  }
}

// The result also serves the writer as its metadata key, so equal element types must give
// identical text. Class elements are qualified with the caller's library, all others with the
// system one.
std::string ListTypeName(const TypeRef& element, std::string_view library) {
  std::string name(kListPrefix);
  if (element.kind == TypeRef::Kind::Class) {
    name += element.className;
    name += ", ";
    name += library;
  } else {
    if (element.kind == TypeRef::Kind::String) {
      name += "System.String";
    } else if (element.kind == TypeRef::Kind::Object) {
      name += "System.Object";
    } else {
      name += SystemPrimitiveName(element.primitive);
    }
    name += ", ";
    name += kSystemLibrary;
  }
  name += "]]";
  return name;
}

// Returns the element's name without its library, or nothing if the text isn't a list name or the
// name is empty.
std::optional<std::string> ListElementName(std::string_view listTypeName) {
  if (!listTypeName.starts_with(kListPrefix) || !listTypeName.ends_with("]]")) return std::nullopt;
  std::string_view inner = listTypeName.substr(kListPrefix.size());
  inner.remove_suffix(2);
  size_t comma = inner.find(',');
  // Without a comma, find returns npos and substr keeps the whole text.
  std::string_view name = inner.substr(0, comma);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

}  // namespace sky::nrbf
