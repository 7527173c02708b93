/*
 * Checks TNorvGPSSimulator's angle, distance and unit conversions against hand-worked values at
 * long double precision. Each test builds its own simulator, and only the position test sets state
 * on it. Degree, minute and second conversions are checked in both directions and by round trip.
 * The distance on a sphere of radius 6378.14 km is checked at points where the cosine sum can
 * round past plus or minus one. The unit factors are pinned to their fixed constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "norv/NorvGPSSimulator.h"

namespace norv {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// For results of order 100 this allows a relative error near 1e-17, below double's epsilon of
// about 2.2e-16, so these checks need the extra precision of long double.
constexpr long double kTight = 1e-15L;

// 10 deg 30' 36" is 10 + 30/60 + 36/3600 = 10.51. North and east keep it positive; south and west
// negate it.
TEST(Conversions, DMSToDecimalDegreesTakesItsSignFromTheSide) {
  TNorvGPSSimulator sim;
  struct Case {
    TCardinalPoint side;
    long double expected;
  };
  for (const Case& c : {Case{cpNorth, 10.51L}, Case{cpEast, 10.51L}, Case{cpSouth, -10.51L},
                        Case{cpWest, -10.51L}})
    EXPECT_NEAR(sim.DMSToDecimalDegrees(10, 30, 36, c.side), c.expected, kTight) << int(c.side);
  // 100 degrees north is converted as given, with no check against the 90 degree latitude limit.
  EXPECT_NEAR(sim.DMSToDecimalDegrees(100, 0, 0, cpNorth), 100, kTight);  // no range check
}

TEST(Conversions, DMSToRadians) {
  TNorvGPSSimulator sim;
  // The angle goes through decimal degrees and then pi/180: 180 E gives pi, and 90 S gives -pi/2.
  EXPECT_NEAR(sim.DMSToRadians(180, 0, 0, cpEast), kPi, kTight);
  EXPECT_NEAR(sim.DMSToRadians(90, 0, 0, cpSouth), -kPi / 2, kTight);
  EXPECT_NEAR(sim.DMSToRadians(10, 30, 36, cpNorth), 10.51L * kPi / 180, kTight);
}

TEST(Conversions, DecimalDegreesToDMS) {
  TNorvGPSSimulator sim;
  // The outputs start at -1 and cpWest, so each expectation shows that the call wrote that output.
  std::int32_t deg = -1, min = -1;
  long double sec = -1;
  TCardinalPoint side = cpWest;

  // 33.5 splits into 33 degrees and 0.5 * 60 = 30 minutes, with 0 seconds. The negative sign
  // becomes cpSouth.
  sim.LatitudeDecimalDegreesToDMS(-33.5L, deg, min, sec, side);
  EXPECT_EQ(deg, 33);
  EXPECT_EQ(min, 30);
  EXPECT_NEAR(sec, 0, 1e-12L);
  EXPECT_EQ(side, cpSouth);

  // Zero longitude counts as east.
  sim.LongitudeDecimalDegreesToDMS(0, deg, min, sec, side);
  EXPECT_EQ(deg, 0);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(sec, 0);
  EXPECT_EQ(side, cpEast);

  // 0.4194 * 60 = 25.164 gives 25 minutes, then 0.164 * 60 = 9.84 seconds. The looser tolerance
  // absorbs the rounding in the two multiplications.
  sim.LongitudeDecimalDegreesToDMS(-122.4194L, deg, min, sec, side);
  EXPECT_EQ(deg, 122);
  EXPECT_EQ(min, 25);
  EXPECT_NEAR(sec, 9.84L, 1e-10L);
  EXPECT_EQ(side, cpWest);
}

TEST(Conversions, DecimalDegreesSurviveARoundTripThroughDMS) {
  TNorvGPSSimulator sim;
  // Doubling each value for longitude spans nearly -180 to 180. The tiny negative value checks
  // that the side, not the degree field, carries the sign.
  for (long double value : {-89.999999L, -33.5L, -0.000001L, 0.0L, 12.3456789L, 48.1173333L,
                            90.0L}) {
    std::int32_t deg = 0, min = 0;
    long double sec = 0;
    TCardinalPoint side = cpNorth;
    sim.LatitudeDecimalDegreesToDMS(value, deg, min, sec, side);
    // The tolerance is 1e-14, not kTight, because both the split and the rebuild round.
    EXPECT_NEAR(sim.DMSToDecimalDegrees(deg, min, sec, side), value, 1e-14L) << double(value);
    sim.LongitudeDecimalDegreesToDMS(value * 2, deg, min, sec, side);
    EXPECT_NEAR(sim.DMSToDecimalDegrees(deg, min, sec, side), value * 2, 1e-14L);
  }
}

TEST(Conversions, AbsurdDecimalDegreesGiveADefinedResult) {
  TNorvGPSSimulator sim;
  std::int32_t deg = 0, min = 0;
  long double sec = 0;
  TCardinalPoint side = cpNorth;
  // 1e30 does not fit in int32, and the degree output is held at INT32_MAX. NaN gives 0 degrees.
  sim.LatitudeDecimalDegreesToDMS(1e30L, deg, min, sec, side);
  EXPECT_EQ(deg, INT32_MAX);
  EXPECT_EQ(side, cpNorth);
  sim.LatitudeDecimalDegreesToDMS(NAN, deg, min, sec, side);
  EXPECT_EQ(deg, 0);
}

TEST(Conversions, DegreesAndDecimalMinutes) {
  TNorvGPSSimulator sim;
  std::int32_t deg = 0, min = 0;
  long double sec = 0, decMin = 0;
  // 30.5 minutes splits into 30 minutes and 0.5 * 60 = 30 seconds.
  sim.DMToDMS(12, 30.5L, deg, min, sec);
  EXPECT_EQ(deg, 12);
  EXPECT_EQ(min, 30);
  EXPECT_NEAR(sec, 30, 1e-14L);
  sim.DMToDMS(12, -30.5L, deg, min, sec);  // truncation toward zero; seconds keep the sign
  EXPECT_EQ(min, -30);
  EXPECT_NEAR(sec, -30, 1e-14L);
  // 30 minutes plus 30/60 gives 30.5 decimal minutes.
  sim.DMSToDM(12, 30, 30, deg, decMin);
  EXPECT_EQ(deg, 12);
  EXPECT_NEAR(decMin, 30.5L, kTight);
}

TEST(Conversions, CurrentPositionAsDecimalDegrees) {
  TNorvGPSSimulator sim;
  // Each setter fills one field of the current position. The getters rebuild signed decimal
  // degrees from those fields, with south and west negative.
  sim.SetLatDeg(48);
  sim.SetLatMin(7);
  sim.SetLatSec(2.4L);
  sim.SetLatDir(cpSouth);
  sim.SetLongDeg(122);
  sim.SetLongMin(25);
  sim.SetLongSec(9.84L);
  sim.SetLongDir(cpWest);
  // 48 deg 07' 02.4" is 48.117333... degrees and 122 deg 25' 09.84" exactly 122.4194.
  EXPECT_NEAR(sim.GetLatitudeAsDecimalDegrees(), -48.1173333333333333333L, kTight);
  EXPECT_NEAR(sim.GetLongitudeAsDecimalDegrees(), -122.4194L, 1e-14L);
}

// Two points, each given as DMS with a side for latitude and longitude, and the expected
// great-circle distance in km.
struct DistanceCase {
  const char* name;
  std::int32_t latDeg1, latMin1;
  long double latSec1;
  TCardinalPoint latSide1;
  std::int32_t lonDeg1, lonMin1;
  long double lonSec1;
  TCardinalPoint lonSide1;
  std::int32_t latDeg2, latMin2;
  long double latSec2;
  TCardinalPoint latSide2;
  std::int32_t lonDeg2, lonMin2;
  long double lonSec2;
  TCardinalPoint lonSide2;
  long double expectedKm;
};

TEST(Conversions, DistanceKmIsNeverNaN) {
  TNorvGPSSimulator sim;
  // Half a great circle of radius 6378.14 km, about 20037.5 km. This is the expected distance
  // between antipodes and between the poles.
  const long double halfCircumference = 6378.14L * kPi;
  const DistanceCase cases[] = {
      {"one degree on the equator", 0, 0, 0, cpNorth, 0, 0, 0, cpEast, 0, 0, 0, cpNorth, 1, 0, 0,
       cpEast, 6378.14L * kPi / 180},
      {"identical points", 48, 7, 2.4L, cpNorth, 11, 31, 15.3L, cpEast, 48, 7, 2.4L, cpNorth, 11,
       31, 15.3L, cpEast, 0},
      // Points where the cosine sum rounds a hair beyond 1 or -1 in extended precision.
      {"identical points near the equator", 0, 7, 29.6L, cpNorth, 3, 0, 0, cpEast, 0, 7, 29.6L,
       cpNorth, 3, 0, 0, cpEast, 0},
      {"antipodes near the equator", 0, 0, 11.1L, cpNorth, 0, 0, 0, cpEast, 0, 0, 11.1L, cpSouth,
       180, 0, 0, cpEast, halfCircumference},
      {"antipodes on the equator", 0, 0, 0, cpNorth, 0, 0, 0, cpEast, 0, 0, 0, cpNorth, 180, 0, 0,
       cpEast, halfCircumference},
      {"antipodes off the equator", 45, 0, 0, cpNorth, 10, 0, 0, cpEast, 45, 0, 0, cpSouth, 170, 0,
       0, cpWest, halfCircumference},
      {"pole to pole", 90, 0, 0, cpNorth, 0, 0, 0, cpEast, 90, 0, 0, cpSouth, 0, 0, 0, cpEast,
       halfCircumference},
  };
  for (const auto& c : cases) {
    const long double km = sim.Distance_KM(
        c.latDeg1, c.latMin1, c.latSec1, c.latSide1, c.lonDeg1, c.lonMin1, c.lonSec1, c.lonSide1,
        c.latDeg2, c.latMin2, c.latSec2, c.latSide2, c.lonDeg2, c.lonMin2, c.lonSec2, c.lonSide2);
    // An out-of-range cosine sum would give NaN. That is checked on its own so the failure names
    // the cause rather than just failing the comparison.
    EXPECT_FALSE(std::isnan(km)) << c.name;
    // 1e-4 km is 10 cm. One degree on the equator is 6378.14 * pi / 180, about 111.32 km.
    EXPECT_NEAR(km, c.expectedKm, 1e-4L) << c.name;
  }
}

TEST(Conversions, UnitConversionsUseTheirFixedFactors) {
  TNorvGPSSimulator sim;
  // KmhToKnots multiplies by 0.5397, the exact inverse of this factor, so the round trip below
  // holds to 1e-15.
  EXPECT_NEAR(sim.KnotsToKmh(1), 1.852881230313137L, 1e-15L);  // 1 / 0.5397, not 1.852
  EXPECT_NEAR(sim.KmhToKnots(100), 53.97L, 1e-14L);
  EXPECT_NEAR(sim.KmhToKnots(sim.KnotsToKmh(12.345L)), 12.345L, 1e-15L);
  // Nautical miles use 1.852 km, statute miles 1.609344 km, and feet 3.2808399 per metre; 1e-18
  // requires each factor to be exact.
  EXPECT_NEAR(sim.KmToNauticalMiles(1.852L), 1, 1e-18L);
  EXPECT_NEAR(sim.KmToMiles(1.609344L), 1, 1e-18L);
  EXPECT_NEAR(sim.MilesToKm(10), 16.09344L, 1e-15L);
  EXPECT_NEAR(sim.FeetToMeters(3.2808399L), 1, 1e-18L);
  EXPECT_NEAR(sim.MetersToFeet(100), 328.08399L, 1e-13L);
}

}  // namespace
}  // namespace norv
