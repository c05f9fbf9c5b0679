#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/BuyedItems.h"
#include "core/SaveParametrs.h"
#include "core/SaveSettings.h"
#include "core/SetGetIn.h"
#include "core/setDecStats.h"
#include "core/setES.h"
#include "core/setScnStats.h"
#include "core/setSndStats.h"

namespace sky {

// The save records laid out record for record as the binary formatter lays
// them out (the same bytes as the general writer gives), written straight
// into a byte buffer and read straight back from one, without building an
// object graph. Each layout is described once and run both ways: writing
// emits its constant bytes and values, reading compares the constant bytes
// and takes the values.
//
// A read succeeds only for a stream of exactly that layout (our library,
// plain class names, ids as the writer hands them out); any other stream,
// valid or not, gives false and is left to the general reader, so this path
// never decides what a file means on its own. On false `out` is unspecified.
class SaveRecordStream {
 public:
  // Each clears `out` and writes the record's whole stream into it.
  static void Write(const SaveParametrs& record, std::vector<uint8_t>& out);
  static void Write(const SaveSettings& record, std::vector<uint8_t>& out);
  static void Write(const SetGetIn& record, std::vector<uint8_t>& out);
  static void Write(const std::vector<BuyedItems>& records, std::vector<uint8_t>& out);
  static void Write(const std::vector<setSndStats>& records, std::vector<uint8_t>& out);
  static void Write(const setScnStats& record, std::vector<uint8_t>& out);
  static void Write(const setDecStats& record, std::vector<uint8_t>& out);
  static void Write(const std::vector<setES>& records, std::vector<uint8_t>& out);

  static bool Read(std::span<const uint8_t> bytes, SaveParametrs& out);
  static bool Read(std::span<const uint8_t> bytes, SaveSettings& out);
  static bool Read(std::span<const uint8_t> bytes, SetGetIn& out);
  static bool Read(std::span<const uint8_t> bytes, std::vector<BuyedItems>& out);
  static bool Read(std::span<const uint8_t> bytes, std::vector<setSndStats>& out);
  static bool Read(std::span<const uint8_t> bytes, setScnStats& out);
  static bool Read(std::span<const uint8_t> bytes, setDecStats& out);
  static bool Read(std::span<const uint8_t> bytes, std::vector<setES>& out);
};

}  // namespace sky
