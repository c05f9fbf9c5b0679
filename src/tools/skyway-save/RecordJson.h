#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveFiles.h"
#include "platform/nrbf/Value.h"

namespace sky::tools {

// The save records as JSON, for the skyway-save tool: member names as keys,
// lists as JSON arrays, floats in their shortest exact form.
class RecordJson {
 public:
  // The file kind named by a file name ("bat.mv", "as/sgi.cvg", "sgi.cvg") or a
  // record name ("SaveParametrs", "List<setES>", "setES").
  static std::optional<SaveFiles::Kind> KindNamed(const std::string& name);
  // The kind whose root record is `root`, nullopt when none.
  static std::optional<SaveFiles::Kind> KindOf(const nrbf::Value& root);

  // Throws DataError when the root is not of that kind.
  static nlohmann::json ToJson(SaveFiles::Kind kind, const nrbf::Value& root);
  // Throws DataError naming the member when the JSON does not fit the record.
  static std::vector<uint8_t> FromJson(SaveFiles::Kind kind, const nlohmann::json& value);
};

}  // namespace sky::tools
