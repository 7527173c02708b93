// The magnetic heading goes with the heading (less an easterly variation, plus a westerly one)
// at the start, under the timeline and under the motion; one the scenario or the timeline sets
// itself is kept.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenario/Scenario.h"
#include "TimelineRun.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

TEST(MagneticHeading, AtTheStartFollowsTheHeadingUnlessTheScenarioSetsIt) {
  const struct {
    const char* receiver;
    double magnetic;
  } cases[] = {
      {"Heading=35\nMagnetic_Variation=3\nMagnetic_Variation_Direction=E\n", 32},
      {"Heading=35\nMagnetic_Variation=3\nMagnetic_Variation_Direction=W\n", 38},
      {"Heading=1.5\nMagnetic_Variation=3\nMagnetic_Variation_Direction=E\n", 358.5},
      {"Heading=358\nMagnetic_Variation=3\nMagnetic_Variation_Direction=W\n", 1},
      {"Heading=35\n", 35},
      {"Heading=35\nMagnetic_Heading=7\nMagnetic_Variation=3\n", 7},
  };
  norv::test::TempDir dir{"magnetic"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.receiver);
    const auto file = dir.Write("s.ini", std::string("[Receiver]\n") + c.receiver);
    norv::TNorvGPSSimulator sim;
    LoadScenario(sim, file);
    EXPECT_NEAR(static_cast<double>(sim.Magnetic_Heading()), c.magnetic, 1e-12);
  }
}

// Heading 35 under 2 degrees east: the magnetic heading 33 while it follows.
constexpr const char* kReceiver =
    "[Receiver]\nHeading=35\nMagnetic_Variation=2\nMagnetic_Variation_Direction=E\n";

// The magnetic heading goes with the heading and the variation the timeline changes; one the
// scenario or the timeline sets is kept until a later heading event or a new heading ramp.
TEST(MagneticHeading, FollowsTheTimelinesHeadingAndKeepsOneSetByHand) {
  const struct {
    const char* name;
    const char* receiver;  // after kReceiver
    const char* timeline;
    std::vector<std::pair<int, double>> magnetic;  // at these seconds
  } rows[] = {
      {"a heading ramp carries it", "", "0 = Heading=60 over 10\n",
       {{0, 33}, {4, 43}, {10, 58}}},
      {"one the timeline sets stays while a heading ramp runs on", "",
       "0 = Heading=60 over 10\n5 = Magnetic_Heading=100\n",
       {{4, 43}, {5, 100}, {6, 100}, {10, 100}}},
      {"a later heading event hands it back to the heading", "",
       "0 = Heading=60 over 10\n5 = Magnetic_Heading=100\n12 = Heading=90\n",
       {{11, 100}, {12, 88}}},
      {"a new heading ramp hands it back", "",
       "5 = Magnetic_Heading=100\n8 = Heading=45 over 2\n", {{7, 100}, {8, 33}, {9, 38}, {10, 43}}},
      {"one set with a heading of the same instant is kept", "",
       "3 = Heading=90\n3 = Magnetic_Heading=80\n4 = Heading=120\n", {{3, 80}, {4, 118}}},
      {"so it is when it comes first", "", "3 = Magnetic_Heading=80\n3 = Heading=90\n",
       {{3, 80}, {5, 80}}},
      {"one set to the value it has, with a new heading, is kept", "",
       "3 = Heading=90\n3 = Magnetic_Heading=33\n6 = Magnetic_Variation=5\n", {{3, 33}, {6, 33}}},
      {"a new variation moves one that follows", "",
       "3 = Magnetic_Variation=5\n5 = Magnetic_Variation_Direction=cpWest\n",
       {{2, 33}, {3, 30}, {5, 40}}},
      {"the scenario's own is kept under a new variation until the heading changes",
       "Magnetic_Heading=7\n", "3 = Magnetic_Variation=5\n5 = Heading=40\n",
       {{0, 7}, {3, 7}, {5, 35}}},
      {"a magnetic ramp ends when the heading is set anew", "",
       "0 = Magnetic_Heading=53 over 10\n4 = Heading=50\n", {{2, 37}, {4, 48}, {8, 48}}},
      {"a heading ramp across north turns the short way", "",
       "0 = Heading=350\n1 = Heading=10 over 4\n", {{1, 348}, {3, 358}, {4, 3}, {5, 8}}},
      {"so does a magnetic ramp", "", "0 = Magnetic_Heading=350 over 4\n",
       {{2, 11.5}, {3, 0.75}, {4, 350}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::TimelineRun run(std::string(kReceiver) + row.receiver +
                          "[Motion]\nMode=static\n[Timeline]\n" + row.timeline);
    for (int t = 0; t <= row.magnetic.back().first; ++t) {
      run.Fire(t);
      for (const auto& [at, magnetic] : row.magnetic) {
        if (at != t) continue;
        EXPECT_NEAR(static_cast<double>(run.Sim().Magnetic_Heading()), magnetic, 1e-9)
            << "t=" << t;
      }
    }
  }
}

// The route's steering and the course turning round over a pole set the heading: the magnetic
// heading follows, also one the scenario set, and goes on following a new variation.
TEST(MagneticHeading, TheMotionsTurnHandsAKeptOneBackToTheHeading) {
  test::TimelineRun run(
      "[Receiver]\nLatitude_Degree=89\nLatitude_Minute=59\nLatitude_Second=59\nSpeed=100\n"
      "Heading=10\nMagnetic_Variation=3\nMagnetic_Variation_Direction=W\nMagnetic_Heading=50\n"
      "[Motion]\nMode=constant\n[Timeline]\n2 = Magnetic_Variation=4\n");
  run.Fire(0);
  EXPECT_EQ(static_cast<double>(run.Sim().Magnetic_Heading()), 50);
  run.Movement().Advance(1);
  EXPECT_EQ(static_cast<double>(run.Sim().Heading()), 190);
  EXPECT_NEAR(static_cast<double>(run.Sim().Magnetic_Heading()), 193, 1e-12);
  run.Movement().Advance(1);
  run.Fire(2);
  EXPECT_NEAR(static_cast<double>(run.Sim().Magnetic_Heading()), 194, 1e-12);
}

TEST(MagneticHeading, TurnsRoundWithTheCourseOverThePole) {
  norv::TNorvGPSSimulator sim;
  sim.SetLatDeg(89);
  sim.SetLatMin(59);
  sim.SetLatSec(59);
  sim.SetSpeed(100);
  sim.SetHeading(10);
  sim.SetMagneticVariation(3);
  sim.SetMagnetic_Variation_Direction(norv::cpWest);
  sim.SetMagneticHeading(13);
  Motion(sim, {MotionMode::Constant, RouteEnd::Stop}).Advance(1);
  EXPECT_EQ(static_cast<double>(sim.Heading()), 190);
  EXPECT_NEAR(static_cast<double>(sim.Magnetic_Heading()), 193, 1e-12);
}

}  // namespace
}  // namespace norv::engine
