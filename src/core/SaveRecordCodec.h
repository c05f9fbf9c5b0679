#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BuyedItems.h"
#include "core/SaveParametrs.h"
#include "core/SaveSettings.h"
#include "core/SetGetIn.h"
#include "core/setDecStats.h"
#include "core/setES.h"
#include "core/setScnStats.h"
#include "core/setSndStats.h"
#include "platform/nrbf/Value.h"

namespace sky {

// The record classes of the save files as object-graph streams: class names,
// member names, member order and types exactly as the files hold them. Decode
// functions check the root type and every member; they throw DataError (a
// wrong root type or member) or nrbf::FormatError (a damaged stream).
class SaveRecordCodec {
 public:
  // Identity of the library in which the record classes are declared.
  static constexpr std::string_view kLibrary =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // The record's stream, written straight to bytes (SaveRecordStream); the
  // same bytes as WriteGraph(Graph(record)).
  static std::vector<uint8_t> Write(const SaveParametrs& record);
  static std::vector<uint8_t> Write(const SaveSettings& record);
  static std::vector<uint8_t> Write(const SetGetIn& record);
  static std::vector<uint8_t> Write(const std::vector<BuyedItems>& records);
  static std::vector<uint8_t> Write(const std::vector<setSndStats>& records);
  static std::vector<uint8_t> Write(const setScnStats& record);
  static std::vector<uint8_t> Write(const setDecStats& record);
  static std::vector<uint8_t> Write(const std::vector<setES>& records);

  // The record as an object graph, and any graph written by the general writer.
  static nrbf::Value Graph(const SaveParametrs& record);
  static nrbf::Value Graph(const SaveSettings& record);
  static nrbf::Value Graph(const SetGetIn& record);
  static nrbf::Value Graph(const std::vector<BuyedItems>& records);
  static nrbf::Value Graph(const std::vector<setSndStats>& records);
  static nrbf::Value Graph(const setScnStats& record);
  static nrbf::Value Graph(const setDecStats& record);
  static nrbf::Value Graph(const std::vector<setES>& records);
  static std::vector<uint8_t> WriteGraph(const nrbf::Value& root);

  static nrbf::Value Read(std::span<const uint8_t> bytes);  // the stream's root

  // A file's record: straight from the bytes when they are laid out as our
  // writers lay them out, else through Read and the To*/ForEach* decoders
  // below (same results, same errors). The list forms append in file order.
  static void Decode(std::span<const uint8_t> bytes, SaveParametrs& out);
  static void Decode(std::span<const uint8_t> bytes, SaveSettings& out);
  static void Decode(std::span<const uint8_t> bytes, SetGetIn& out);
  static void Decode(std::span<const uint8_t> bytes, setScnStats& out);
  static void Decode(std::span<const uint8_t> bytes, setDecStats& out);
  static void Decode(std::span<const uint8_t> bytes, std::vector<BuyedItems>& appendTo);
  static void Decode(std::span<const uint8_t> bytes, std::vector<setSndStats>& appendTo);
  static void Decode(std::span<const uint8_t> bytes, std::vector<setES>& appendTo);

  static SaveParametrs ToSaveParametrs(const nrbf::Value& root);
  static SaveSettings ToSaveSettings(const nrbf::Value& root);
  static SetGetIn ToSetGetIn(const nrbf::Value& root);
  static setScnStats ToSetScnStats(const nrbf::Value& root);
  static setDecStats ToSetDecStats(const nrbf::Value& root);
  // List roots: `each` gets the records one by one in file order, so that a
  // fault at record k leaves records 0..k-1 delivered.
  static void ForEachBuyedItems(const nrbf::Value& root, const std::function<void(BuyedItems)>& each);
  static void ForEachSetSndStats(const nrbf::Value& root, const std::function<void(setSndStats)>& each);
  static void ForEachSetES(const nrbf::Value& root, const std::function<void(setES)>& each);

  // The record class of a root ("SaveParametrs", "List<BuyedItems>", ...),
  // or nullopt when it is none of the save files' roots.
  static std::optional<std::string> RootName(const nrbf::Value& root);
};

}  // namespace sky
