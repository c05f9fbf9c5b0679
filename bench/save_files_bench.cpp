// Writing and reading each save record in memory, the same cases the Mono
// peer (tests/peers/SavePeer.cs, "bench N") times with its own loop;
// tests/peers/run_save_bench.sh puts the two side by side as a ratio.
#include <benchmark/benchmark.h>

#include "core/SaveFiles.h"
#include "core/SaveRecordCodec.h"

namespace sky {
namespace {

SetGetIn Statistics() {
  SetGetIn s;
  s._params = {12.5f, 0.05f, 3, 1000.25f, 456, 456, 99.5f, 2};
  return s;
}

std::vector<BuyedItems> Upgrades() { return {BuyedItems{0, {1, 0, 1, 0, 0}}, BuyedItems{3, {}}}; }

template <typename Record>
void Write(benchmark::State& state, const Record& record) {
  for (auto _ : state) benchmark::DoNotOptimize(SaveRecordCodec::Write(record));
}

template <typename Decode>
void Read(benchmark::State& state, const std::vector<uint8_t>& bytes, Decode decode) {
  for (auto _ : state) {
    nrbf::Value root = SaveRecordCodec::Read(bytes);
    decode(root);
    benchmark::DoNotOptimize(root);
  }
}

void BM_write_owned_0_7_2(benchmark::State& s) { Write(s, SaveParametrs{{0, 7, 2}}); }
void BM_write_settings(benchmark::State& s) { Write(s, SaveSettings{true, false, 2, 0.3f, 0.75f, true}); }
void BM_write_statistics(benchmark::State& s) { Write(s, Statistics()); }
void BM_write_upgrades(benchmark::State& s) { Write(s, Upgrades()); }
void BM_write_music(benchmark::State& s) { Write(s, std::vector<setSndStats>{{0, true}, {3, true}}); }
void BM_write_skin(benchmark::State& s) { Write(s, setScnStats{true, 1}); }
void BM_write_decal_defaults(benchmark::State& s) { Write(s, setDecStats{}); }
void BM_write_event_4(benchmark::State& s) { Write(s, std::vector<setES>{{false, 4}}); }

void BM_read_owned_0_7_2(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(SaveParametrs{{0, 7, 2}}), SaveRecordCodec::ToSaveParametrs);
}
void BM_read_settings(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(SaveSettings{true, false, 2, 0.3f, 0.75f, true}), SaveRecordCodec::ToSaveSettings);
}
void BM_read_statistics(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(Statistics()), SaveRecordCodec::ToSetGetIn);
}
void BM_read_upgrades(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(Upgrades()), [](const nrbf::Value& v) {
    std::vector<BuyedItems> out;
    SaveRecordCodec::ForEachBuyedItems(v, [&](BuyedItems r) { out.push_back(std::move(r)); });
  });
}
void BM_read_music(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(std::vector<setSndStats>{{0, true}, {3, true}}), [](const nrbf::Value& v) {
    std::vector<setSndStats> out;
    SaveRecordCodec::ForEachSetSndStats(v, [&](setSndStats r) { out.push_back(r); });
  });
}
void BM_read_skin(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(setScnStats{true, 1}), SaveRecordCodec::ToSetScnStats);
}
void BM_read_decal_defaults(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(setDecStats{}), SaveRecordCodec::ToSetDecStats);
}
void BM_read_event_4(benchmark::State& s) {
  Read(s, SaveRecordCodec::Write(std::vector<setES>{{false, 4}}), [](const nrbf::Value& v) {
    std::vector<setES> out;
    SaveRecordCodec::ForEachSetES(v, [&](setES r) { out.push_back(r); });
  });
}

BENCHMARK(BM_write_owned_0_7_2);
BENCHMARK(BM_write_settings);
BENCHMARK(BM_write_statistics);
BENCHMARK(BM_write_upgrades);
BENCHMARK(BM_write_music);
BENCHMARK(BM_write_skin);
BENCHMARK(BM_write_decal_defaults);
BENCHMARK(BM_write_event_4);
BENCHMARK(BM_read_owned_0_7_2);
BENCHMARK(BM_read_settings);
BENCHMARK(BM_read_statistics);
BENCHMARK(BM_read_upgrades);
BENCHMARK(BM_read_music);
BENCHMARK(BM_read_skin);
BENCHMARK(BM_read_decal_defaults);
BENCHMARK(BM_read_event_4);

}  // namespace
}  // namespace sky
