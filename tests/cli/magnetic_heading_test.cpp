// The magnetic heading goes with the heading (less an easterly variation, plus a westerly one)
// at the start, under the timeline and under the motion; one the scenario or the timeline sets
// itself is kept.
#include <gtest/gtest.h>

#include "EventPlayer.h"
#include "Scenario.h"
#include "Timeline.h"
#include "support/TempDir.h"

namespace norvgpssim {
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
    LoadScenarioFile(sim, file);
    EXPECT_NEAR(static_cast<double>(sim.Magnetic_Heading()), c.magnetic, 1e-12);
  }
}

// A heading ramp carries the magnetic heading with it; a magnetic heading the timeline sets
// stays, also when it comes with a new heading.
TEST(MagneticHeading, FollowsTheTimelinesHeadingAndKeepsATimelinesMagneticHeading) {
  norv::test::TempDir dir{"magnetic"};
  const auto file = dir.Write(
      "s.ini", "[Receiver]\nHeading=35\nMagnetic_Variation=2\nMagnetic_Variation_Direction=E\n"
               "[Motion]\nMode=static\n[Timeline]\n0 = Heading=60 over 10\n"
               "12 = Magnetic_Heading=100\n13 = Heading=90\n13 = Magnetic_Heading=80\n"
               "14 = Heading=120\n");
  norv::TNorvGPSSimulator sim;
  Motion motion(sim, LoadScenario(sim, file));
  ProfileSettings profile;
  EventPlayer player(ReadTimeline(file), 1, {}, false);
  for (int t = 0; t <= 10; ++t) {
    player.Fire(t, 0, sim, motion, profile);
    EXPECT_NEAR(static_cast<double>(sim.Magnetic_Heading()), 33 + 2.5 * t, 1e-9) << "t=" << t;
  }
  const struct {
    int t;
    double heading, magnetic;
  } after[] = {{12, 60, 100}, {13, 90, 80}, {14, 120, 118}};
  for (const auto& a : after) {
    player.Fire(a.t, 0, sim, motion, profile);
    EXPECT_EQ(static_cast<double>(sim.Heading()), a.heading) << "t=" << a.t;
    EXPECT_NEAR(static_cast<double>(sim.Magnetic_Heading()), a.magnetic, 1e-9) << "t=" << a.t;
  }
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
}  // namespace norvgpssim
