// One epoch of a scenario session beside the sentences alone: TSession::Epoch of the built-in
// scenario (clock, motion, timeline, faults, then the text) and GetNMEA of the state it leaves.
#include <benchmark/benchmark.h>

#include <string>

#include "norv/engine/Scenario.h"
#include "norv/engine/Session.h"

namespace norv::bench {
namespace {

void BM_Session_Epoch(benchmark::State& state) {
  engine::TSession session(engine::TScenario::Builtin());
  std::size_t bytes = 0;
  for (auto _ : state) {
    engine::TEpoch epoch = session.Epoch();
    bytes = epoch.Text.size();
    benchmark::DoNotOptimize(epoch);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Session_Epoch);

void BM_Session_GetNMEA(benchmark::State& state) {
  engine::TSession session(engine::TScenario::Builtin());
  const std::string epoch = session.Epoch().Text;
  std::string text;
  for (auto _ : state) {
    text = session.Simulator().GetNMEA();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  // The same state: the sentences are those the session's epoch wrote.
  if (text != epoch) state.SkipWithError("GetNMEA wrote another epoch than the session's");
}
BENCHMARK(BM_Session_GetNMEA);

}  // namespace
}  // namespace norv::bench

BENCHMARK_MAIN();
