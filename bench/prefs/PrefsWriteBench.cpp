// What a committed preference write costs through the store, against the same statement on a
// bare SQLite connection set up identically, and what a group of writes committed together
// costs. Besides the mean, each case reports the latency percentiles of single writes, since a
// frame only ever waits for one write at a time.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsSchema.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The data file lives in a folder of its own under the system's temporary folder.
struct BenchDir {
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "hs-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  fs::path path;
};

// Single-write latencies in microseconds.
class Latencies {
public:
  explicit Latencies(std::size_t expected) { us_.reserve(expected); }
  template <typename F>
  void time(F&& f) {
    const auto start = Clock::now();
    f();
    us_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  double mean() const {
    double sum = 0;
    for (double v : us_) sum += v;
    return us_.empty() ? 0 : sum / static_cast<double>(us_.size());
  }
  double percentile(double p) {
    if (us_.empty()) return 0;
    std::sort(us_.begin(), us_.end());
    return us_[std::min(us_.size() - 1, static_cast<std::size_t>(p * static_cast<double>(us_.size())))];
  }
  void report(benchmark::State& state, const std::string& prefix = "") {
    state.counters[prefix + "mean_us"] = mean();
    state.counters[prefix + "p50_us"] = percentile(0.50);
    state.counters[prefix + "p99_us"] = percentile(0.99);
    state.counters[prefix + "max_us"] = percentile(1.0);
  }

private:
  std::vector<double> us_;
};

// The store's own statements and pragmas on a plain connection, with nothing around them.
class BareConnection {
public:
  BareConnection(const fs::path& file, const char* synchronous) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db_, hs::prefs_schema::kJournalMode, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, hs::prefs_schema::kCreate, nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_, hs::prefs_schema::kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  ~BareConnection() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  bool ok() const { return upsert_ != nullptr; }
  void setInt(const char* key, int value) {
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, 0);
    sqlite3_bind_int(upsert_, 3, value);
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }

private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

std::unique_ptr<hs::PreferencesStore> openStore(const fs::path& file, hs::Log& log) {
  log.setEcho(true);
  log.setCapture(false);
  return hs::PreferencesStore::open(file, log);
}

void BM_StoreSetInt(benchmark::State& state) {
  BenchDir dir;
  hs::Log log;
  auto store = openStore(dir.path / "prefs.db", log);
  if (!store->persistent()) return state.SkipWithError("no store file");
  Latencies latencies(state.max_iterations);
  int32_t coins = 0;
  for (auto _ : state) latencies.time([&] { store->setInt("Coins", coins += 100); });
  latencies.report(state);
}

void BM_BareSqliteInsert(benchmark::State& state) {
  BenchDir dir;
  const bool full = state.range(0) != 0;
  BareConnection bare(dir.path / "bare.db", full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
  if (!bare.ok()) return state.SkipWithError("no bare connection");
  state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
  Latencies latencies(state.max_iterations);
  int coins = 0;
  for (auto _ : state) latencies.time([&] { bare.setInt("Coins", coins += 100); });
  latencies.report(state);
}

// Both run side by side, one write each per iteration, so that drift in the disk's speed over
// the run hits them alike; ratio is the store's mean write time over the bare one's.
void BM_StoreOverBare(benchmark::State& state) {
  BenchDir dir;
  hs::Log log;
  auto store = openStore(dir.path / "prefs.db", log);
  BareConnection bare(dir.path / "bare.db", hs::prefs_schema::kSynchronous);
  if (!store->persistent() || !bare.ok()) return state.SkipWithError("no database");
  Latencies storeTimes(state.max_iterations), bareTimes(state.max_iterations);
  int32_t coins = 0;
  for (auto _ : state) {
    coins += 100;
    storeTimes.time([&] { store->setInt("Coins", coins); });
    bareTimes.time([&] { bare.setInt("Coins", coins); });
  }
  state.counters["ratio"] = storeTimes.mean() / bareTimes.mean();
  storeTimes.report(state, "store_");
  bareTimes.report(state, "bare_");
}

// A purchase-sized group (the bull, the coins, a counter) against one durable write, side by
// side: the group commits once, so it should cost about what a single write does.
void BM_TransactionOfThreeKeys(benchmark::State& state) {
  BenchDir dir;
  hs::Log log;
  auto store = openStore(dir.path / "prefs.db", log);
  if (!store->persistent()) return state.SkipWithError("no store file");
  Latencies groups(state.max_iterations), singles(state.max_iterations);
  int32_t coins = 0;
  for (auto _ : state) {
    coins += 100;
    groups.time([&] {
      store->transaction([&] {
        store->setInt("Vehicle1", coins);
        store->setInt("Coins", coins);
        store->setInt("Video2Count", coins);
      });
    });
    singles.time([&] { store->setInt("Coins", coins + 1); });
  }
  state.counters["ratio"] = groups.mean() / singles.mean();
  groups.report(state, "group_");
  singles.report(state, "single_");
}

BENCHMARK(BM_StoreSetInt)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteInsert)->ArgName("full")->Arg(0)->Arg(1)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreOverBare)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransactionOfThreeKeys)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
