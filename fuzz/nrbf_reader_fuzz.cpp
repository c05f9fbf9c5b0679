// Fuzz target: the save-file reader must refuse any input with a FormatError
// or DataError, never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/DataError.h"
#include "core/SaveRecordCodec.h"
#include "platform/nrbf/FormatError.h"

// Read builds the general value graph, and the root's name picks which conversion to try on it: a
// root named "List<setES>" goes to ForEachSetES, whose callback drops each record. An exception of
// any other type escapes, and the fuzzer reports it as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sky::SaveRecordCodec;
  try {
    sky::nrbf::Value root = SaveRecordCodec::Read(std::span<const uint8_t>(data, size));
    auto name = SaveRecordCodec::RootName(root);
    if (!name) return 0;
    if (*name == "SaveParametrs") SaveRecordCodec::ToSaveParametrs(root);
    if (*name == "SaveSettings") SaveRecordCodec::ToSaveSettings(root);
    if (*name == "SetGetIn") SaveRecordCodec::ToSetGetIn(root);
    if (*name == "setScnStats") SaveRecordCodec::ToSetScnStats(root);
    if (*name == "setDecStats") SaveRecordCodec::ToSetDecStats(root);
    if (*name == "List<BuyedItems>") SaveRecordCodec::ForEachBuyedItems(root, [](sky::BuyedItems) {});
    if (*name == "List<setSndStats>") SaveRecordCodec::ForEachSetSndStats(root, [](sky::setSndStats) {});
    if (*name == "List<setES>") SaveRecordCodec::ForEachSetES(root, [](sky::setES) {});
  } catch (const sky::nrbf::FormatError&) {
  } catch (const sky::DataError&) {
  }
  // Refused inputs return 0 as well, so libFuzzer may still keep them in its corpus; -1 would bar
  // them.
  return 0;
}
