#pragma once
// Dilutions of precision from the directions of the satellites a receiver uses.
#include <optional>
#include <span>

#include "norv/model/NorvTypes.h"
#include "orbits/Geometry.h"

namespace norv::engine::orbits {

struct TDops {
  double PDOP = 0, HDOP = 0, VDOP = 0;
};

// The usual least-squares geometry: one row (east, north, up of the unit line of sight, 1) per
// satellite, one receiver clock for every system; Q = (G^T G)^-1, HDOP = sqrt(Qee + Qnn),
// VDOP = sqrt(Quu), PDOP = sqrt(Qee + Qnn + Quu). None for fewer than four satellites or a
// geometry that fixes no position (all on one cone, say).
std::optional<TDops> DopsOf(std::span<const TLookAngle> Used);
// The same with one receiver clock per system, as a multi-system receiver solves it: the row of
// a satellite of system k is (east, north, up, 1 in clock column k, 0 in the other clock
// columns), one clock column for each system among Systems (Systems[i] is Used[i]'s system).
// With one system it is the single-clock result. None for fewer satellites than the 3 + systems
// unknowns or a geometry that fixes no position.
std::optional<TDops> DopsOf(std::span<const TLookAngle> Used,
                            std::span<const TSatelliteType> Systems);
// Unit lines of sight column by column: the east, north and up components of each, one entry
// per satellite in each column.
struct TLinesOfSight {
  std::span<const double> East, North, Up;
};
// The same from the unit lines of sight themselves.
std::optional<TDops> DopsOfLinesOfSight(const TLinesOfSight& Used);

}  // namespace norv::engine::orbits
