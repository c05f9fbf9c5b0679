// Fuzz target for the record codecs: every input is decoded as each of the
// eight save records. The direct stream reader must never disagree with the
// general reader: when it takes an input, the general reader must read the
// same values from it; and whatever either gives back must write again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/DataError.h"
#include "core/SaveRecordCodec.h"
#include "core/SaveRecordStream.h"
#include "platform/nrbf/FormatError.h"

namespace {

using sky::SaveRecordCodec;
using sky::SaveRecordStream;

template <typename R>
std::vector<uint8_t> Bytes(const R& record) {
  std::vector<uint8_t> out;
  SaveRecordStream::Write(record, out);
  return out;
}

template <typename R, typename General>
void Check(std::span<const uint8_t> input, General general) {
  R direct{};
  bool taken = SaveRecordStream::Read(input, direct);
  R slow{};
  try {
    slow = general(SaveRecordCodec::Read(input));
  } catch (const sky::nrbf::FormatError&) {
    if (taken) std::abort();  // the direct path took a stream the general reader refuses
    return;
  } catch (const sky::DataError&) {
    if (taken) std::abort();
    return;
  }
  if (taken && Bytes(direct) != Bytes(slow)) std::abort();  // the two paths read different values
  R decoded{};
  SaveRecordCodec::Decode(input, decoded);
  if (Bytes(decoded) != Bytes(slow)) std::abort();
}

template <typename R, typename ForEach>
auto ListOf(ForEach forEach) {
  return [forEach](const sky::nrbf::Value& root) {
    std::vector<R> out;
    forEach(root, [&](R r) { out.push_back(std::move(r)); });
    return out;
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  Check<sky::SaveParametrs>(input, SaveRecordCodec::ToSaveParametrs);
  Check<sky::SaveSettings>(input, SaveRecordCodec::ToSaveSettings);
  Check<sky::SetGetIn>(input, SaveRecordCodec::ToSetGetIn);
  Check<sky::setScnStats>(input, SaveRecordCodec::ToSetScnStats);
  Check<sky::setDecStats>(input, SaveRecordCodec::ToSetDecStats);
  Check<std::vector<sky::BuyedItems>>(input, ListOf<sky::BuyedItems>(SaveRecordCodec::ForEachBuyedItems));
  Check<std::vector<sky::setSndStats>>(input, ListOf<sky::setSndStats>(SaveRecordCodec::ForEachSetSndStats));
  Check<std::vector<sky::setES>>(input, ListOf<sky::setES>(SaveRecordCodec::ForEachSetES));
  return 0;
}
