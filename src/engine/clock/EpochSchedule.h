#pragma once
// The virtual clock: one UTC instant per epoch.
#include <cstdint>

namespace norv::engine {

// Epoch k happens at start + k / rate seconds of simulated UTC, computed from k each time so
// that no rounding accumulates over a long run.
class EpochSchedule {
 public:
  EpochSchedule(std::int64_t startUnixMs, double rateHz) : FStartMs(startUnixMs), FRate(rateHz) {}
  std::int64_t InstantMs(std::uint64_t epoch) const;
  // Simulated seconds between epoch k and k+1 (millisecond-exact, like the instants).
  double StepSeconds(std::uint64_t epoch) const;
  std::int64_t StartMs() const { return FStartMs; }
  double Rate() const { return FRate; }

 private:
  std::int64_t FStartMs;
  double FRate;
};

}  // namespace norv::engine
