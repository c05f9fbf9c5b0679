// The direct record streams against the general object-graph writer and
// reader: the same bytes for every record shape, the same values back, and a
// refusal (left to the general reader) for any stream laid out otherwise.
#include "core/SaveRecordStream.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/SaveRecordCodec.h"
#include "platform/nrbf/FormatError.h"

namespace sky {
namespace {

struct Case {
  const char* name;
  std::function<std::vector<uint8_t>()> direct;  // SaveRecordStream
  std::function<std::vector<uint8_t>()> graph;   // general writer
  std::function<bool(const std::vector<uint8_t>&)> readsBack;  // direct read gives the record
};

template <typename R>
Case Make(const char* name, R record) {
  return {name,
          [record] {
            std::vector<uint8_t> out = {0xAA, 0xBB};  // left over from an earlier write
            SaveRecordStream::Write(record, out);
            return out;
          },
          [record] { return SaveRecordCodec::WriteGraph(SaveRecordCodec::Graph(record)); },
          [](const std::vector<uint8_t>& bytes) {
            // Every value is in the bytes, so writing what was read back must give them again.
            R back{};
            if constexpr (requires { back.clear(); }) back.clear();
            if (!SaveRecordStream::Read(bytes, back)) return false;
            std::vector<uint8_t> again;
            SaveRecordStream::Write(back, again);
            return again == bytes;
          }};
}

std::vector<BuyedItems> UpgradesOf(std::vector<std::vector<int>> flags) {
  std::vector<BuyedItems> out;
  for (size_t i = 0; i < flags.size(); ++i) out.push_back(BuyedItems{static_cast<int>(i) * 3, flags[i]});
  return out;
}

std::vector<Case> Cases() {
  SetGetIn stats;
  stats._params = {12.5f, 0.05f, 3, 1000.25f, 456, 456, 99.5f, 2};
  SetGetIn five;
  five._params = {1, 2, 3.9f, 4, 5};
  std::vector<int> many(300);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<int>(i * 7) - 100;
  return {
      Make("owned 0 7 2", SaveParametrs{{0, 7, 2}}),
      Make("owned empty", SaveParametrs{{}}),
      Make("owned five (capacity 8)", SaveParametrs{{1, 2, 3, 4, 5}}),
      Make("owned 300", SaveParametrs{many}),
      Make("settings", SaveSettings{true, false, 2, 0.3f, 0.75f, true}),
      Make("statistics", stats),
      Make("statistics five", five),
      Make("statistics none", SetGetIn{{}}),
      Make("upgrades none", std::vector<BuyedItems>{}),
      Make("upgrades two", UpgradesOf({{1, 0, 1, 0, 0}, {}})),
      Make("upgrades empty lists share one array", UpgradesOf({{}, {1}, {}, {0, 1}, {}})),
      Make("upgrades five (null run of 3)", UpgradesOf({{1}, {1, 1}, {}, {0}, {1, 0, 1, 0, 1, 0}})),
      Make("upgrades 300 (long null run)", UpgradesOf(std::vector<std::vector<int>>(300, {1, 0}))),
      Make("music", std::vector<setSndStats>{{0, true}, {3, true}}),
      Make("music empty", std::vector<setSndStats>{}),
      Make("skin", setScnStats{true, 1}),
      Make("decal defaults", setDecStats{}),
      Make("event 4", std::vector<setES>{{false, 4}}),
      Make("events 9", std::vector<setES>(9, setES{true, -5})),
  };
}

TEST(SaveRecordStream, WritesTheGeneralWritersBytesAndReadsThemBack) {
  for (const Case& c : Cases()) {
    std::vector<uint8_t> direct = c.direct();
    EXPECT_EQ(direct, c.graph()) << c.name;
    EXPECT_TRUE(c.readsBack(direct)) << c.name;
  }
}

TEST(SaveRecordStream, LeavesEveryOtherLayoutToTheGeneralReader) {
  std::vector<uint8_t> good = SaveRecordCodec::Write(std::vector<BuyedItems>{{0, {1, 0}}, {1, {}}});
  std::vector<BuyedItems> out;
  ASSERT_TRUE(SaveRecordStream::Read(good, out));
  // Every single-byte change of a constant part, every cut and trailing bytes are refused.
  size_t refused = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    std::vector<uint8_t> changed = good;
    changed[i] ^= 0x40;
    out.clear();
    bool read = SaveRecordStream::Read(changed, out);
    if (!read) {
      ++refused;
    } else {
      // A change the direct reader takes is a value: the general reader must read the same.
      std::vector<BuyedItems> general;
      SaveRecordCodec::ForEachBuyedItems(SaveRecordCodec::Read(changed), [&](BuyedItems r) { general.push_back(r); });
      EXPECT_EQ(SaveRecordCodec::Write(out), SaveRecordCodec::Write(general)) << "byte " << i;
    }
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(i));
    EXPECT_FALSE(SaveRecordStream::Read(cut, out)) << "cut at " << i;
  }
  EXPECT_GT(refused, good.size() / 2);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(SaveRecordStream::Read(longer, out));
}

TEST(SaveRecordStream, DecodeFallsBackToTheGeneralReader) {
  // A namespaced class name is a layout of its own: not the direct one, still a valid file.
  auto graph = SaveRecordCodec::Graph(setScnStats{true, 9});
  std::const_pointer_cast<nrbf::ClassValue>(std::get<std::shared_ptr<nrbf::ClassValue>>(graph.data))->name =
      "Game.setScnStats";
  std::vector<uint8_t> bytes = SaveRecordCodec::WriteGraph(graph);
  setScnStats direct{};
  EXPECT_FALSE(SaveRecordStream::Read(bytes, direct));
  setScnStats decoded{};
  SaveRecordCodec::Decode(bytes, decoded);
  EXPECT_TRUE(decoded._isRecieved);
  EXPECT_EQ(decoded._skinID, 9);
  // A damaged stream still fails as the general reader fails it.
  bytes.resize(bytes.size() - 3);
  EXPECT_THROW(SaveRecordCodec::Decode(bytes, decoded), nrbf::FormatError);
}

}  // namespace
}  // namespace sky
