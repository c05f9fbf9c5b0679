/*
 * Classifies primitive type codes by fixed width and by whether a raw byte names one.
 */
#include "platform/nrbf/Format.h"

namespace sky::nrbf {

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Null lands here too, so 0 does not mean an unknown code.
    default:
      return 0;
  }
}

bool IsKnownPrimitive(uint8_t code) {
  // PrimitiveType skips 4, between Char (3) and Decimal (5).
  return (code >= 1 && code <= 18 && code != 4);
}

}  // namespace sky::nrbf
