// The moving sky's cost per epoch beside the epoch's sentences: the orbits of all three
// systems (80 satellites propagated), the same applied to the component through its setters
// (with either profile's DOPs), and GetNMEA of the resulting epoch.
#include <benchmark/benchmark.h>

#include "BenchWorkload.h"
#include "sky/MovingSky.h"
#include "norv/NorvGPSSimulator.h"

namespace norv::bench {
namespace {

constexpr TDateTime kStart = 45352.5;  // 2024-03-01 12:00 UTC
constexpr double kSecond = 1.0 / 86400;

// The receiver of examples/moving-sky.ini with the sentence kinds of the sentence benchmarks.
void SetMunich(TNorvGPSSimulator& sim) {
  sim.SetLatDeg(48);
  sim.SetLatMin(8);
  sim.SetLatSec(15);
  sim.SetLongDeg(11);
  sim.SetLongMin(34);
  sim.SetLongSec(30);
  sim.SetAltitude(519);
  sim.SetGeo_Height(47.5);
  sim.SetFixQuality(1);
  sim.SetCommands(PeerCommands());
  sim.SetUseSystemDateTime(false);
  sim.SetUTCDateTime(kStart);
}

void BM_OrbitsSky_AllSystems(benchmark::State& state) {
  const engine::orbits::TSkySettings all;
  const engine::orbits::TGeodetic place{48.1375, 11.575, 566.5};
  engine::orbits::TSkyModel model(all);
  TDateTime t = kStart;
  for (auto _ : state) benchmark::DoNotOptimize(model.At(place, t += kSecond));
}
BENCHMARK(BM_OrbitsSky_AllSystems);

// Arg 0: the classic profile's DOPs (its twelve, one clock); 1: the 4.11 profile's (every used
// satellite, a clock per system).
void BM_MovingSky_ApplyToComponent(benchmark::State& state) {
  TNorvGPSSimulator sim;
  SetMunich(sim);
  engine::MovingSky sky(sim, {});
  const auto profile =
      state.range(0) == 0 ? engine::OutputProfile::Classic : engine::OutputProfile::Nmea4;
  TDateTime t = kStart;
  for (auto _ : state) sky.Apply(t += kSecond, profile);
  state.counters["active"] = sim.GetActiveSatellitesCount();
}
BENCHMARK(BM_MovingSky_ApplyToComponent)->Arg(0)->Arg(1);

void BM_MovingSky_GetNMEA(benchmark::State& state) {
  TNorvGPSSimulator sim;
  SetMunich(sim);
  engine::MovingSky(sim, {}).Apply(kStart, engine::OutputProfile::Classic);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = sim.GetNMEA();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MovingSky_GetNMEA);

}  // namespace
}  // namespace norv::bench

BENCHMARK_MAIN();
