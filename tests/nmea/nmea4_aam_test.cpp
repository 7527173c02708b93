// The 4.11 profile's AAM: the arrival circle's radius, its two statuses at the places that
// decide them, and one sentence for the waypoint steered to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "nmea/SentenceTestSupport.h"
#include "norv/NorvGPSSimulator.h"

namespace norv {
namespace {

TGeoPoint At(int LatDeg, int LatMin, long double LatSec, TCardinalPoint LatDir, int LonDeg,
             int LonMin, long double LonSec, TCardinalPoint LonDir) {
  return {{LatDeg, LatMin, LatSec, LatDir}, {LonDeg, LonMin, LonSec, LonDir}};
}

void MoveTo(TNorvGPSSimulator& Sim, const TGeoPoint& P) {
  Sim.SetLatDeg(P.Latitude.Degree);
  Sim.SetLatMin(P.Latitude.Minute);
  Sim.SetLatSec(P.Latitude.Second);
  Sim.SetLatDir(P.Latitude.Direction);
  Sim.SetLongDeg(P.Longitude.Degree);
  Sim.SetLongMin(P.Longitude.Minute);
  Sim.SetLongSec(P.Longitude.Second);
  Sim.SetLongDir(P.Longitude.Direction);
}

TWayPoint* WayPointAt(const std::string& Name, const TGeoPoint& P) {
  auto* w = new TWayPoint(Name);
  w->SetLatDeg(P.Latitude.Degree);
  w->SetLatMin(P.Latitude.Minute);
  w->SetLatSec(P.Latitude.Second);
  w->SetLatDir(P.Latitude.Direction);
  w->SetLongDeg(P.Longitude.Degree);
  w->SetLongMin(P.Longitude.Minute);
  w->SetLongSec(P.Longitude.Second);
  w->SetLongDir(P.Longitude.Direction);
  return w;
}

// Legs whose perpendicular at the waypoint is plain to see: eastward along the equator (its
// perpendicular is the waypoint's meridian) and southward along a meridian west of Greenwich.
const TGeoPoint kEquatorStart = At(0, 0, 0, cpNorth, 0, 0, 0, cpEast);
const TGeoPoint kEquatorTarget = At(0, 0, 0, cpNorth, 1, 0, 0, cpEast);
const TGeoPoint kMeridianStart = At(1, 0, 0, cpNorth, 5, 0, 0, cpWest);
const TGeoPoint kMeridianTarget = At(0, 30, 0, cpNorth, 5, 0, 0, cpWest);

// A component on the route START, EQ, NORTH, MER (in that order), sending only AAM.
class Nmea4Aam : public ::testing::Test {
 protected:
  void SetUp() override {
    test::SetReferenceState(Sim);
    Sim.SetCommands({GPAAM});
    auto* route = new TRoute("LEGS");
    for (const auto& [name, point] :
         {std::pair{"START", kMeridianStart}, {"EQ", kEquatorTarget}, {"NORTH", kMeridianStart},
          {"MER", kMeridianTarget}}) {
      Sim.WayPoints()->Add(WayPointAt(name, point));
      route->WayPoints().push_back(name);
    }
    Sim.Routes()->Add(route);
    Sim.Routes()->SetActiveRoute(route);
  }

  // The fields of the epoch's one AAM, between the kind and the checksum.
  std::vector<std::string> Fields(const TNmea4Steering& Steering) {
    const std::vector<std::string> lines = test::Lines(Sim.GetNMEA4("GN", Steering).Text());
    EXPECT_EQ(lines.size(), 1u);
    if (lines.size() != 1) return {};
    const std::string& s = lines[0];
    EXPECT_EQ(s.substr(0, 7), "$GNAAM,") << s;
    std::vector<std::string> fields;
    std::stringstream body(s.substr(7, s.rfind('*') - 7));
    for (std::string f; std::getline(body, f, ',');) fields.push_back(f);
    return fields;
  }

  TNorvGPSSimulator Sim;
};

TEST_F(Nmea4Aam, PerpendicularPassedOnceOnOrBeyondTheLineThroughTheWayPoint) {
  struct Row {
    const char* What;
    std::size_t Entry;
    std::optional<TGeoPoint> LegStart;
    TGeoPoint Receiver;
    const char* Passed;
  };
  // 0.1" is 3 m on the ground.
  const Row rows[] = {
      {"leg start, before", 1, kEquatorStart, At(0, 0, 0, cpNorth, 0, 59, 59.9L, cpEast), "V"},
      {"leg start, on the line off the leg", 1, kEquatorStart,
       At(0, 1, 0, cpNorth, 1, 0, 0, cpEast), "A"},
      {"leg start, after", 1, kEquatorStart, At(0, 0, 0, cpNorth, 1, 0, 0.1L, cpEast), "A"},
      {"leg start, far after", 1, kEquatorStart, At(0, 0, 0, cpNorth, 1, 30, 0, cpEast), "A"},
      {"previous entry, before", 3, std::nullopt, At(0, 30, 0.1L, cpNorth, 5, 0, 0, cpWest), "V"},
      {"previous entry, on the waypoint", 3, std::nullopt, kMeridianTarget, "A"},
      {"previous entry, after", 3, std::nullopt, At(0, 29, 59.9L, cpNorth, 5, 0, 0, cpWest), "A"},
      // The leg start wins over the entry before: this leg runs north, so south is before.
      {"leg start over previous entry", 3, At(0, 0, 0, cpNorth, 5, 0, 0, cpWest),
       At(0, 29, 59.9L, cpNorth, 5, 0, 0, cpWest), "V"},
      // Without a leg there is no perpendicular, whatever the position.
      {"first entry without leg start", 0, std::nullopt, kMeridianStart, "V"},
      {"leg of no length", 1, kEquatorTarget, At(0, 0, 0, cpNorth, 1, 30, 0, cpEast), "V"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    MoveTo(Sim, row.Receiver);
    TNmea4Steering steering;
    steering.Entry = row.Entry;
    steering.LegStart = row.LegStart;
    const auto f = Fields(steering);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[1], row.Passed);
  }
}

TEST_F(Nmea4Aam, ArrivalCircleEnteredWithinTheRadiusTheLimitIncluded) {
  // One arc minute is 1.00180 nm on the profile's sphere, so 6" north of the waypoint is
  // 0.10018 nm from it and 5.98" is 0.09985 nm.
  const TGeoPoint outside = At(0, 30, 6, cpNorth, 5, 0, 0, cpWest);
  const TGeoPoint inside = At(0, 30, 5.98L, cpNorth, 5, 0, 0, cpWest);
  const Extended onRadius = DistanceKm(outside, kMeridianTarget) / kKmPerNauticalMile;
  struct Row {
    const char* What;
    TGeoPoint Receiver;
    Extended RadiusNm;
    const char* Entered;
    const char* RadiusField;
  };
  const Row rows[] = {
      {"just outside", outside, 0.1L, "V", "0.1"},
      {"just inside", inside, 0.1L, "A", "0.1"},
      {"on the radius", outside, onRadius, "A", "0.1"},
      {"a wider circle", outside, 0.25L, "A", "0.25"},
      {"at the waypoint", kMeridianTarget, 0.01L, "A", "0.01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    MoveTo(Sim, row.Receiver);
    TNmea4Steering steering;
    steering.Entry = 3;
    steering.ArrivalRadiusNm = row.RadiusNm;
    const auto f = Fields(steering);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], row.Entered);
    EXPECT_EQ(f[2], row.RadiusField);
    EXPECT_EQ(f[3], "N");
    EXPECT_EQ(f[4], "MER");
  }
}

TEST_F(Nmea4Aam, OneSentenceForTheWayPointSteeredToEvenWithinOthersCircles) {
  // NORTH and START are one place: the receiver is inside both circles, steering to MER.
  MoveTo(Sim, kMeridianStart);
  TNmea4Steering steering;
  steering.Entry = 3;
  const auto f = Fields(steering);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0] + f[1] + f[4], "VVMER");
  EXPECT_EQ(Fields({})[4], "START");  // the default steers to the first entry
}

TEST_F(Nmea4Aam, NoSentenceWithoutAWayPointToSteerTo) {
  TNmea4Steering beyond;
  beyond.Entry = 4;
  EXPECT_EQ(Sim.GetNMEA4("GN", beyond).Text(), "");
  Sim.Routes()->ActiveRoute()->WayPoints().push_back("NOT-IN-THE-LIST");
  TNmea4Steering missing;
  missing.Entry = 4;
  EXPECT_EQ(Sim.GetNMEA4("GN", missing).Text(), "");
  Sim.Routes()->SetActiveRoute(nullptr);
  EXPECT_EQ(Sim.GetNMEA4().Text(), "");
}

TEST_F(Nmea4Aam, RefusesARadiusTheFieldCannotCarry) {
  using Limits = std::numeric_limits<Extended>;
  for (const Extended radius :
       {0.0L, -0.1L, 0.009L, 1e7L, Limits::quiet_NaN(), Limits::infinity()}) {
    TNmea4Steering steering;
    steering.ArrivalRadiusNm = radius;
    EXPECT_THROW(Sim.GetNMEA4("GN", steering), ENorvNMEAException) << radius;
  }
}

}  // namespace
}  // namespace norv
