// DOPs with one receiver clock per system, against closed forms and against the one-clock
// solution they relax.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "orbits/Sky.h"

namespace norv::engine::orbits {
namespace {

// The zenith and three on the horizon 120 deg apart starting at Azimuth.
std::vector<TLookAngle> Triad(double Azimuth) {
  return {{0, 90}, {Azimuth, 0}, {Azimuth + 120, 0}, {Azimuth + 240, 0}};
}

std::vector<TSatelliteType> Of(TSatelliteType System, std::size_t Count) {
  return std::vector<TSatelliteType>(Count, System);
}

template <class T>
std::vector<T> Joined(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Closed forms, worked by hand from the normal matrix:
// - two triads 60 deg apart, one per system: Nee = Nnn = 3, decoupled from the rest; the
//   (up, clock 1, clock 2) block [[2, 1, 1], [1, 4, 0], [1, 0, 4]] has determinant 24, so
//   Quu = 16 / 24;
// - a triad plus one satellite of a second system: that satellite only fixes its own clock, so
//   the DOPs are the triad's alone (Qee = Qnn = 2/3, up-clock block [[1, 1], [1, 4]]: Quu = 4/3);
// - a triad less one horizon satellite plus one of another system: four satellites for five
//   unknowns, no solution (one clock would take them).
TEST(MultiClockDops, ClosedForms) {
  const struct {
    const char* name;
    std::vector<TLookAngle> used;
    std::vector<TSatelliteType> systems;
    std::optional<TDops> expected;  // PDOP, HDOP, VDOP
  } rows[] = {
      {"two interleaved triads", Joined(Triad(0), Triad(60)),
       Joined(Of(GpsSatellite, 4), Of(GlonassSatellite, 4)),
       TDops{std::sqrt(4.0 / 3), std::sqrt(2.0 / 3), std::sqrt(2.0 / 3)}},
      {"a lone satellite of a second system", Joined(Triad(0), {{45, 30}}),
       Joined(Of(GpsSatellite, 4), Of(BeidouSatellite, 1)),
       TDops{std::sqrt(8.0 / 3), std::sqrt(4.0 / 3), std::sqrt(4.0 / 3)}},
      {"fewer satellites than unknowns", {{0, 90}, {0, 0}, {120, 0}, {45, 30}},
       Joined(Of(GpsSatellite, 3), Of(GlonassSatellite, 1)), std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto dops = DopsOf(row.used, row.systems);
    ASSERT_EQ(dops.has_value(), row.expected.has_value());
    if (!dops) continue;
    EXPECT_NEAR(dops->PDOP, row.expected->PDOP, 1e-9);
    EXPECT_NEAR(dops->HDOP, row.expected->HDOP, 1e-9);
    EXPECT_NEAR(dops->VDOP, row.expected->VDOP, 1e-9);
  }
  // The last row solved with one clock has an answer: the check above is the clocks' doing.
  EXPECT_TRUE(DopsOf(rows[2].used).has_value());
}

// Over a real sky: one system gives the one-clock DOPs; three systems give DOPs no better than
// one clock for all (the one-clock solution is the per-system one with the clocks held equal),
// and worse in the sum.
TEST(MultiClockDops, OneSystemIsTheOneClockSolutionAndMoreClocksNeverHelp) {
  TSkySettings all;
  const TSky sky = ComputeSky(all, {48.1, 11.5, 500}, 46000.25);
  std::vector<TLookAngle> gps, every;
  std::vector<TSatelliteType> systems;
  for (const TSkySatellite& s : sky.Satellites) {
    if (!s.Used) continue;
    if (s.System == GpsSatellite) gps.push_back(s.Angle);
    every.push_back(s.Angle);
    systems.push_back(s.System);
  }
  ASSERT_GE(gps.size(), 6u);
  const auto oneSystem = DopsOf(gps, Of(GpsSatellite, gps.size())), oneClock = DopsOf(gps);
  ASSERT_TRUE(oneSystem && oneClock);
  EXPECT_NEAR(oneSystem->PDOP, oneClock->PDOP, 1e-12);
  EXPECT_NEAR(oneSystem->HDOP, oneClock->HDOP, 1e-12);
  EXPECT_NEAR(oneSystem->VDOP, oneClock->VDOP, 1e-12);

  const auto perSystem = DopsOf(every, systems), shared = DopsOf(every);
  ASSERT_TRUE(perSystem && shared);
  EXPECT_GE(perSystem->HDOP, shared->HDOP - 1e-12);
  EXPECT_GE(perSystem->VDOP, shared->VDOP - 1e-12);
  EXPECT_GT(perSystem->PDOP, shared->PDOP + 1e-6);
}

}  // namespace
}  // namespace norv::engine::orbits
