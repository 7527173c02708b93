// Moving the receiver on WGS84, measured independently with GeographicLib's geodesics on the
// position read back from the component's DMS fields: constant courses over an hour, route legs,
// and the equator, the antimeridian and the poles.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

#include "motion/Motion.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoint.h"
#include "norv/navigation/WayPoints.h"
#include "support/Places.h"

namespace norv::engine {
namespace {

using namespace norv;

constexpr double kMetresPerKnotSecond = 1852.0 / 3600;

struct Point {
  double lat, lon;
};

// The receiver's position as its DMS fields give it.
Point Read(const TNorvGPSSimulator& sim) {
  const double lat = sim.Latitude_Degree() + sim.Latitude_Minute() / 60.0 +
                     static_cast<double>(sim.Latitude_Second()) / 3600;
  const double lon = sim.Longitude_Degree() + sim.Longitude_Minute() / 60.0 +
                     static_cast<double>(sim.Longitude_Second()) / 3600;
  return {sim.Latitude_Direction() == cpSouth ? -lat : lat,
          sim.Longitude_Direction() == cpWest ? -lon : lon};
}

struct Measured {
  double metres, azimuth;
};

Measured Between(const Point& a, const Point& b) {
  double s12 = 0, azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.lat, a.lon, b.lat, b.lon, s12, azi1, azi2);
  return {s12, azi1 < 0 ? azi1 + 360 : azi1};
}

double AngleBetween(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(Motion, AnHourOfOneSecondStepsKeepsToTheSpeedAndTheCourse) {
  const struct {
    const char* where;
    int latDeg, latMin;
    TCardinalPoint ns;
    int lonDeg, lonMin;
    TCardinalPoint ew;
    double knots, course;
  } cases[] = {
      {"equator", 0, 0, cpNorth, 10, 0, cpEast, 20, 45},
      {"mid-latitude", 54, 29, cpNorth, 10, 16, cpEast, 12.5, 84.3},
      {"southern hemisphere", 33, 51, cpSouth, 151, 12, cpEast, 30, 200},
      {"70 N", 70, 0, cpNorth, 25, 0, cpEast, 25, 30},
      {"westward", 40, 42, cpNorth, 74, 0, cpWest, 15, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TNorvGPSSimulator sim;
    test::SetPosition(sim,
                      test::DmsPoint(c.latDeg, c.latMin, 0, c.ns, c.lonDeg, c.lonMin, 0, c.ew));
    sim.SetSpeed(c.knots);
    sim.SetHeading(c.course);
    Motion motion(sim, {MotionMode::Constant, RouteEnd::Stop});
    double travelled = 0, worstAzimuth = 0;
    Point at = Read(sim);
    for (int step = 0; step < 3600; ++step) {
      motion.Advance(1);
      const Point next = Read(sim);
      const Measured m = Between(at, next);
      travelled += m.metres;
      worstAzimuth = std::max(worstAzimuth, AngleBetween(m.azimuth, c.course));
      at = next;
    }
    const double expected = c.knots * kMetresPerKnotSecond * 3600;
    EXPECT_NEAR(travelled / expected, 1, 1e-4) << travelled << " m, not " << expected;
    EXPECT_LT(worstAzimuth, 0.01);
    EXPECT_EQ(static_cast<double>(sim.Heading()), c.course);
  }
}

// Over the equator and the antimeridian the course holds; over a pole the receiver comes down
// the meridian on the far side and the course turns round. Every step covers its distance.
TEST(Motion, CrossesTheEquatorTheAntimeridianAndThePoles) {
  const struct {
    const char* what;
    int latDeg, latMin;
    long double latSec;
    TCardinalPoint ns;
    int lonDeg, lonMin;
    long double lonSec;
    TCardinalPoint ew;
    double course, lat, lon, courseAfter;  // where the step ends, roughly, and the course then
  } cases[] = {
      {"equator northward", 0, 0, 1, cpSouth, 5, 0, 0, cpEast, 0, 0.000187, 5, 0},
      {"equator southward", 0, 0, 1, cpNorth, 5, 0, 0, cpWest, 200, -0.000159, -5.000158, 200},
      {"antimeridian eastward", 10, 0, 0, cpNorth, 179, 59, 59, cpEast, 90, 10, -179.999809, 90},
      {"antimeridian westward", 10, 0, 0, cpSouth, 179, 59, 59, cpWest, 270, -10, 179.999809, 270},
      {"north pole", 89, 59, 59, cpNorth, 20, 0, 0, cpEast, 0, 89.999817, -160, 180},
      {"south pole", 89, 59, 59, cpSouth, 30, 0, 0, cpWest, 180, -89.999817, 150, 0},
  };
  const double metres = 100 * kMetresPerKnotSecond;  // 100 kn for a second
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TNorvGPSSimulator sim;
    test::SetPosition(sim, test::DmsPoint(c.latDeg, c.latMin, c.latSec, c.ns, c.lonDeg, c.lonMin,
                                          c.lonSec, c.ew));
    sim.SetSpeed(100);
    sim.SetHeading(c.course);
    const Point start = Read(sim);
    Motion(sim, {MotionMode::Constant, RouteEnd::Stop}).Advance(1);
    const Point end = Read(sim);
    EXPECT_NEAR(end.lat, c.lat, 2e-6);  // 0.2 m
    EXPECT_NEAR(end.lon, c.lon, 2e-6);
    EXPECT_NEAR(Between(start, end).metres, metres, 1e-6);
    EXPECT_EQ(static_cast<double>(sim.Heading()), c.courseAfter);
  }
}

TEST(Motion, StaticModeAndZeroSpeedLeaveThePositionExactlyAsItIs) {
  for (const MotionMode mode : {MotionMode::Static, MotionMode::Constant}) {
    TNorvGPSSimulator sim;
    test::SetPosition(sim, test::DmsPoint(33, 51, 35.9L, cpSouth, 151, 12, 17.8L, cpEast));
    sim.SetSpeed(mode == MotionMode::Static ? 12 : 0);
    Motion motion(sim, {mode, RouteEnd::Stop});
    motion.Advance(3600);
    EXPECT_EQ(sim.Latitude_Second(), 35.9L);
    EXPECT_EQ(sim.Longitude_Second(), 17.8L);
  }
}

TEST(Motion, AStepBeyondAnyNumberLeavesThePositionValid) {
  for (const double course : {0.0, 45.0, 90.0}) {
    TNorvGPSSimulator sim;
    test::SetPosition(sim, test::DmsPoint(54, 29, 40, cpNorth, 10, 16, 30, cpEast));
    sim.SetSpeed(1e300);
    sim.SetHeading(course);
    Motion motion(sim, {MotionMode::Constant, RouteEnd::Stop});
    EXPECT_NO_THROW(motion.Advance(1));
    EXPECT_NO_THROW(motion.Advance(1e10)) << course;
    EXPECT_LE(sim.Latitude_Degree(), 90);
  }
}

class RouteMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    test::SetPosition(sim, test::DmsPoint(50, 0, 0, cpNorth, 1, 0, 0, cpWest));
    AddWayPoint("A", 50, 0, 10, 1, 0, 0);   // 309 m north
    AddWayPoint("B", 50, 0, 10, 0, 59, 40);  // then 397 m east
    auto* route = new TRoute("R");
    route->WayPoints() = {"A", "B"};
    sim.Routes()->Add(route);
    sim.Routes()->SetActiveRoute(route);
    sim.SetSpeed(200 / kMetresPerKnotSecond);  // 200 m a second
    sim.SetMagneticVariation(2);
    sim.SetMagnetic_Variation_Direction(cpWest);
  }
  // North of the equator, west of Greenwich.
  void AddWayPoint(const char* name, int latDeg, int latMin, long double latSec, int lonDeg,
                   int lonMin, long double lonSec) {
    sim.WayPoints()->Add(test::NewWayPoint(
        name, test::DmsPoint(latDeg, latMin, latSec, cpNorth, lonDeg, lonMin, lonSec, cpWest)));
  }
  bool At(long double latSec, int lonMin, long double lonSec) const {
    return sim.Latitude_Minute() == 0 && sim.Latitude_Second() == latSec &&
           sim.Longitude_Minute() == lonMin && sim.Longitude_Second() == lonSec;
  }
  TNorvGPSSimulator sim;
};

// The target stays on a waypoint for the epoch that arrives on it; the step after heads on.
TEST_F(RouteMotion, SteersToEachWaypointStopsOnItAndStopsAtTheEnd) {
  Motion motion(sim, {MotionMode::Route, RouteEnd::Stop});
  motion.Advance(1);  // 200 m towards A
  EXPECT_NEAR(double(sim.Heading()), 0, 1e-9);
  EXPECT_NEAR(double(sim.Magnetic_Heading()), 2, 1e-9) << "westerly variation adds";
  EXPECT_EQ(motion.TargetIndex(), 0u);
  motion.Advance(1);  // 109 m left: ends on A (and the arrival alarm would fire)
  EXPECT_TRUE(At(10, 0, 0));
  EXPECT_EQ(motion.TargetIndex(), 0u);
  motion.Advance(1);  // towards B, nearly due east
  EXPECT_EQ(motion.TargetIndex(), 1u);
  EXPECT_NEAR(double(sim.Heading()), 90, 0.01);
  motion.Advance(1);
  EXPECT_TRUE(At(10, 59, 40));
  EXPECT_EQ(motion.TargetIndex(), 1u);
  EXPECT_TRUE(motion.RouteFinished());
  EXPECT_EQ(sim.Speed(), 0);
  motion.Advance(60);
  EXPECT_TRUE(At(10, 59, 40));
}

TEST_F(RouteMotion, RepeatGoesBackToTheFirstWaypoint) {
  Motion motion(sim, {MotionMode::Route, RouteEnd::Repeat});
  for (int i = 0; i < 4; ++i) motion.Advance(1);
  EXPECT_TRUE(At(10, 59, 40));
  EXPECT_EQ(motion.TargetIndex(), 1u);
  motion.Advance(1);
  EXPECT_EQ(motion.TargetIndex(), 0u);
  EXPECT_NEAR(double(sim.Heading()), 270, 0.01);
  EXPECT_FALSE(motion.RouteFinished());
}

TEST_F(RouteMotion, NamesTheWaypointListDoesNotHoldArePassedOver) {
  sim.Routes()->ActiveRoute()->WayPoints() = {"GHOST", "B"};
  Motion motion(sim, {MotionMode::Route, RouteEnd::Stop});
  motion.Advance(1);
  EXPECT_EQ(motion.TargetIndex(), 1u);
  EXPECT_GT(sim.Heading(), 0);  // heading for B, north-east of the start
}

// A long leg follows the geodesic: every step heads along the geodesic to the waypoint as
// GeographicLib measures it, the steps add up to its length, and the leg ends on the waypoint.
TEST_F(RouteMotion, ALongLegFollowsTheGeodesicAndEndsOnItsWaypoint) {
  AddWayPoint("FAR", 50, 40, 0, 0, 0, 30);  // 86 km away, on 38 degrees
  sim.Routes()->ActiveRoute()->WayPoints() = {"FAR"};
  sim.SetSpeed(30);
  const Point far{50 + 40 / 60.0, -30 / 3600.0};
  const double length = Between(Read(sim), far).metres;
  Motion motion(sim, {MotionMode::Route, RouteEnd::Stop});
  double travelled = 0, worstAzimuth = 0, worstCourse = 0;
  Point at = Read(sim);
  while (!motion.RouteFinished()) {
    const double toFar = Between(at, far).azimuth;
    motion.Advance(1);
    const Point next = Read(sim);
    worstAzimuth = std::max(worstAzimuth, AngleBetween(Between(at, next).azimuth, toFar));
    // The course reported is the direction of travel where the step ended.
    if (!motion.RouteFinished())
      worstCourse = std::max(worstCourse, AngleBetween(static_cast<double>(sim.Heading()),
                                                       Between(next, far).azimuth));
    travelled += Between(at, next).metres;
    at = next;
  }
  EXPECT_LT(Between(at, far).metres, 1.0);
  EXPECT_NEAR(travelled, length, 1e-3);
  EXPECT_LT(worstAzimuth, 1e-6);
  EXPECT_LT(worstCourse, 1e-6);
}

// A leg over the pole: the step that passes it reports the course south it now runs on.
TEST_F(RouteMotion, TheCourseAfterALegPassesThePoleRunsSouth) {
  test::SetPosition(sim, test::DmsPoint(89, 59, 50, cpNorth, 0, 0, 0, cpEast));
  AddWayPoint("OVER", 89, 59, 50, 180, 0, 0);  // 10" beyond the pole, 618 m along the leg
  sim.Routes()->ActiveRoute()->WayPoints() = {"OVER"};
  Motion motion(sim, {MotionMode::Route, RouteEnd::Stop});
  motion.Advance(1);  // 200 m, short of the pole
  EXPECT_NEAR(static_cast<double>(sim.Heading()), 0, 1e-6);
  motion.Advance(2);  // 400 m, 91 m past it
  EXPECT_NEAR(static_cast<double>(sim.Heading()), 180, 1e-6);
}

}  // namespace
}  // namespace norv::engine
