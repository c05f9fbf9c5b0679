// Writing and reading each save record in memory, the same cases the Mono
// peer (tests/peers/SavePeer.cs, "bench N") times with its own loop;
// tests/peers/run_save_bench.sh puts the two side by side as a ratio. Writes
// go into one reused buffer and reads take the game's path (Decode), as the
// save files do. Last, a hostile upgrades file of one list shared by 20 000
// references, loaded in a child process whose peak memory is reported.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "core/SaveFiles.h"
#include "core/SaveRecordCodec.h"
#include "core/SaveRecordStream.h"
#include "platform/log/Log.h"
#include "platform/nrbf/ObjectWriter.h"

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
  std::vector<uint8_t> buffer;
  for (auto _ : state) {
    SaveRecordStream::Write(record, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}

template <typename Record>
void ReadAs(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    Record out{};
    SaveRecordCodec::Decode(bytes, out);
    benchmark::DoNotOptimize(out);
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

void BM_read_owned_0_7_2(benchmark::State& s) { ReadAs<SaveParametrs>(s, SaveRecordCodec::Write(SaveParametrs{{0, 7, 2}})); }
void BM_read_settings(benchmark::State& s) {
  ReadAs<SaveSettings>(s, SaveRecordCodec::Write(SaveSettings{true, false, 2, 0.3f, 0.75f, true}));
}
void BM_read_statistics(benchmark::State& s) { ReadAs<SetGetIn>(s, SaveRecordCodec::Write(Statistics())); }
void BM_read_upgrades(benchmark::State& s) { ReadAs<std::vector<BuyedItems>>(s, SaveRecordCodec::Write(Upgrades())); }
void BM_read_music(benchmark::State& s) {
  ReadAs<std::vector<setSndStats>>(s, SaveRecordCodec::Write(std::vector<setSndStats>{{0, true}, {3, true}}));
}
void BM_read_skin(benchmark::State& s) { ReadAs<setScnStats>(s, SaveRecordCodec::Write(setScnStats{true, 1})); }
void BM_read_decal_defaults(benchmark::State& s) { ReadAs<setDecStats>(s, SaveRecordCodec::Write(setDecStats{})); }
void BM_read_event_4(benchmark::State& s) {
  ReadAs<std::vector<setES>>(s, SaveRecordCodec::Write(std::vector<setES>{{false, 4}}));
}

// An upgrades file whose list holds one record 20 000 times by reference, the
// record's flag list holding 20 000 flags: about 180 KB.
std::vector<uint8_t> SharedListFile() {
  std::vector<int> flags(20000, 1);
  nrbf::Value one = SaveRecordCodec::Graph(std::vector<BuyedItems>{{0, flags}});
  auto list = std::get<std::shared_ptr<nrbf::SequenceValue>>(one.data);
  nrbf::Value record = list->items[0];
  list->items.assign(20000, record);
  return SaveRecordCodec::WriteGraph(one);
}

// Loads the file as the game does in a fresh child process; reports the
// child's peak memory and the load's time.
void BM_hostile_shared_list_load(benchmark::State& state) {
  std::vector<uint8_t> bytes = SharedListFile();
  double peakMb = 0;
  double seconds = 0;
  bool refused = false;
  for (auto _ : state) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) state.SkipWithError("pipe");
    pid_t child = ::fork();
    if (child == 0) {
      Log::SetStderr(false);
      auto start = std::chrono::steady_clock::now();
      char result = 'l';
      try {
        std::vector<BuyedItems> items;
        SaveRecordCodec::Decode(bytes, items);
      } catch (const std::exception&) {
        result = 'r';
      }
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      (void)!::write(pipeFd[1], &result, 1);
      (void)!::write(pipeFd[1], &s, sizeof s);
      ::_exit(0);
    }
    ::close(pipeFd[1]);
    char result = '?';
    (void)!::read(pipeFd[0], &result, 1);
    (void)!::read(pipeFd[0], &seconds, sizeof seconds);
    ::close(pipeFd[0]);
    struct rusage usage {};
    int status = 0;
    ::wait4(child, &status, 0, &usage);
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    refused = result == 'r';
  }
  state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
  state.counters["child_peak_mb"] = peakMb;
  state.counters["load_ms"] = seconds * 1000.0;
  state.counters["refused"] = refused ? 1 : 0;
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
BENCHMARK(BM_hostile_shared_list_load)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky
