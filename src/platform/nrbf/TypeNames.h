#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/nrbf/Format.h"

// Type names as the .NET serializer writes them for the system library.
namespace sky::nrbf {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// "System.Int32", "System.Single", ... for a primitive; empty when it has none.
std::string_view SystemPrimitiveName(PrimitiveType type);

// The full name of List<element>, e.g.
// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]" or
// "System.Collections.Generic.List`1[[BuyedItems, <library>]]".
std::string ListTypeName(const TypeRef& element, std::string_view library);

// For a List`1 type name, the element type's name without its assembly
// ("System.Int32", "BuyedItems"); nullopt when the name is not a generic list.
std::optional<std::string> ListElementName(std::string_view listTypeName);

}  // namespace sky::nrbf
