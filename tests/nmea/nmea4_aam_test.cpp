// The 4.11 profile's AAM: the arrival circle's radius, its two statuses at the places that
// decide them, and one sentence for the waypoint steered to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "nmea/SentenceTestSupport.h"
#include "norv/NorvGPSSimulator.h"
#include "support/NmeaReader.h"
#include "support/Places.h"

namespace norv {
namespace {

constexpr auto& At = test::DmsPoint;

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
      Sim.WayPoints()->Add(test::NewWayPoint(name, point));
      route->WayPoints().push_back(name);
    }
    Sim.Routes()->Add(route);
    Sim.Routes()->SetActiveRoute(route);
  }

  // The fields of the epoch's one AAM, read as a receiver reads it.
  std::vector<std::string> Fields(const TNmea4Steering& Steering) {
    const TNmea4Epoch epoch = Sim.GetNMEA4("GN", Steering);
    const auto sentences = epoch.Sentences();
    EXPECT_EQ(sentences.size(), 1u) << epoch.Text();
    if (sentences.size() != 1) return {};
    EXPECT_EQ(test::NmeaFault(sentences[0]), "") << sentences[0];
    test::TNmeaSentence read = test::NmeaSplit(sentences[0]);
    EXPECT_EQ(read.Talker + read.Kind, "GNAAM") << sentences[0];
    return std::move(read.Fields);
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
    test::SetPosition(Sim, row.Receiver);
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
    test::SetPosition(Sim, row.Receiver);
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
  test::SetPosition(Sim, kMeridianStart);
  TNmea4Steering steering;
  steering.Entry = 3;
  const auto f = Fields(steering);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0] + f[1] + f[4], "VVMER");
}

// Steering to nothing (a receiver not following the route) is no arrival alarm, wherever the
// receiver is.
TEST_F(Nmea4Aam, NoSentenceWithoutSteering) {
  test::SetPosition(Sim, kMeridianStart);  // on START, the first entry
  EXPECT_EQ(Sim.GetNMEA4().Text(), "");
  EXPECT_EQ(Sim.GetNMEA4("GP").Text(), "");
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

// GetNMEA4 takes the radii IsArrivalRadiusNm takes, and their field stays within 0.01 to
// 9999999.99 as it is written: one that rounds up to 10000000 is refused with the rest.
TEST_F(Nmea4Aam, TakesTheRadiiTheFieldCarriesAndRefusesTheOthers) {
  using Limits = std::numeric_limits<Extended>;
  const struct {
    Extended Radius;
    const char* Field;  // null: refused
  } rows[] = {
      {0.01L, "0.01"},
      {9999999.99L, "9999999.99"},
      {9999999.994L, "9999999.99"},
      {9999999.996L, nullptr},  // the field would read 10000000
      {1e7L, nullptr},
      {0.009L, nullptr},  // the circle itself below the field's resolution
      {0.0L, nullptr},
      {-0.1L, nullptr},
      {Limits::quiet_NaN(), nullptr},
      {Limits::infinity(), nullptr},
  };
  test::SetPosition(Sim, kMeridianTarget);
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.Radius));
    EXPECT_EQ(IsArrivalRadiusNm(row.Radius), row.Field != nullptr);
    TNmea4Steering steering;
    steering.Entry = 3;
    steering.ArrivalRadiusNm = row.Radius;
    if (row.Field == nullptr) {
      EXPECT_THROW(Sim.GetNMEA4("GN", steering), ENorvNMEAException);
    } else {
      const auto f = Fields(steering);
      ASSERT_EQ(f.size(), 5u);
      EXPECT_EQ(f[2], row.Field);
    }
  }
}

}  // namespace
}  // namespace norv
