/*
 * Computes each epoch's instant afresh from its index, and a step as the difference of two such
 * rounded instants.
 */
#include "clock/EpochSchedule.h"

#include <cmath>

namespace norv::engine {

std::int64_t EpochSchedule::InstantMs(std::uint64_t epoch) const {
  return FStartMs + std::llround(static_cast<double>(epoch) * 1000.0 / FRate);
}

double EpochSchedule::StepSeconds(std::uint64_t epoch) const {
  return static_cast<double>(InstantMs(epoch + 1) - InstantMs(epoch)) / 1000.0;
}

}  // namespace norv::engine
