// Hand-set DOPs under the timeline: a DOP that the timeline sets or ramps carries the others by
// its factor, so PDOP never falls below HDOP or VDOP; and the check of a scenario's own set.
#include <gtest/gtest.h>

#include <array>

#include "EventPlayer.h"
#include "HandDops.h"
#include "Scenario.h"
#include "Timeline.h"
#include "support/TempDir.h"

namespace norvgpssim {
namespace {

constexpr const char* kConsistent = "[Receiver]\nHDOP=0.9\nVDOP=1.3\nPDOP=1.6\n";

TEST(HandDops, TheTimelineKeepsPdopAtLeastHdopAndVdop) {
  const struct {
    const char* name;
    const char* receiver;
    const char* timeline;
    std::array<double, 3> end;  // PDOP, HDOP, VDOP after the last event
  } rows[] = {
      {"a ramp of HDOP carries VDOP and PDOP", kConsistent, "2 = HDOP=3.5 over 4\n",
       {1.6 * 3.5 / 0.9, 3.5, 1.3 * 3.5 / 0.9}},
      {"a DOP set at once", kConsistent, "2 = PDOP=0.8\n", {0.8, 0.45, 0.65}},
      {"carried DOPs stop below 100", kConsistent, "2 = HDOP=90 over 4\n", {99.9, 90, 99.9}},
      {"two DOPs of one instant carry the third by the larger factor", kConsistent,
       "2 = HDOP=9 over 4\n2 = VDOP=2 over 4\n", {16, 9, 2}},
      {"three DOPs of one instant are taken as given", kConsistent,
       "2 = HDOP=1\n2 = VDOP=2\n2 = PDOP=2.3\n", {2.3, 1, 2}},
      {"a DOP never set stays unset", "[Receiver]\nHDOP=0.9\nPDOP=1.6\n", "2 = HDOP=1.8\n",
       {3.2, 1.8, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    norv::test::TempDir dir{"hand-dops"};
    const auto file =
        dir.Write("s.ini", std::string(row.receiver) + "[Timeline]\n" + row.timeline);
    norv::TNorvGPSSimulator sim;
    Motion motion(sim, LoadScenario(sim, file));
    ProfileSettings profile;
    EventPlayer player(ReadTimeline(file), 1, {}, false);
    for (int t = 0; t <= 8; ++t) {
      player.Fire(t, 0, sim, motion, profile);
      EXPECT_GE(sim.PDOP(), sim.HDOP()) << "t=" << t;
      EXPECT_GE(sim.PDOP(), sim.VDOP()) << "t=" << t;
    }
    EXPECT_NEAR(static_cast<double>(sim.PDOP()), row.end[0], 1e-9);
    EXPECT_NEAR(static_cast<double>(sim.HDOP()), row.end[1], 1e-9);
    EXPECT_NEAR(static_cast<double>(sim.VDOP()), row.end[2], 1e-9);
  }
}

TEST(HandDops, ASetNoGeometryGivesIsNamed) {
  norv::TNorvGPSSimulator sim;
  EXPECT_EQ(ImpossibleDops(sim), "");  // none set
  sim.SetHDOP(0.9L);
  sim.SetVDOP(1.3L);
  sim.SetPDOP(1.6L);
  EXPECT_EQ(ImpossibleDops(sim), "");
  sim.SetPDOP(1.2L);
  EXPECT_NE(ImpossibleDops(sim).find("PDOP 1.2 is below VDOP 1.3"), std::string::npos)
      << ImpossibleDops(sim);
}

}  // namespace
}  // namespace norvgpssim
