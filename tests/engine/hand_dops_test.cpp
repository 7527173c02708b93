// Hand-set DOPs under the timeline: a DOP that the timeline sets or ramps carries the others
// (by its factor, or without one so that the set stays possible), so PDOP never falls below
// HDOP or VDOP; and the check of a scenario's own set.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <sstream>

#include "sky/HandDops.h"
#include "TimelineRun.h"

namespace norv::engine {
namespace {

constexpr const char* kConsistent = "[Receiver]\nHDOP=0.9\nVDOP=1.3\nPDOP=1.6\n";

// PDOP at least HDOP and VDOP, unless PDOP is not set (0).
void ExpectPossible(const norv::TNorvGPSSimulator& sim, double t) {
  if (sim.PDOP() <= 0) return;
  EXPECT_GE(sim.PDOP() + 1e-9L, sim.HDOP()) << "t=" << t;
  EXPECT_GE(sim.PDOP() + 1e-9L, sim.VDOP()) << "t=" << t;
}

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
      {"one rising and one falling DOP of one instant", kConsistent,
       "2 = VDOP=0.1\n2 = HDOP=5\n", {1.6 * 5 / 0.9, 5, 0.1}},
      {"the carried PDOP rises as soon as the faster of two ramps", kConsistent,
       "2 = VDOP=13 over 6\n2 = HDOP=9 over 2\n", {16, 9, 13}},
      {"three DOPs of one instant are taken as given", kConsistent,
       "2 = HDOP=1\n2 = VDOP=2\n2 = PDOP=2.3\n", {2.3, 1, 2}},
      {"a DOP during another's ramp carries the set from where the ramp is", kConsistent,
       "0 = HDOP=3.6 over 4\n2 = VDOP=0.65\n", {0.8, 0.45, 0.65}},
      {"a DOP never set stays unset", "[Receiver]\nHDOP=0.9\nPDOP=1.6\n", "2 = HDOP=1.8\n",
       {3.2, 1.8, 0}},
      {"none set: only the DOP named is set", "[Receiver]\n", "2 = HDOP=5\n", {0, 5, 0}},
      {"a first HDOP lifts PDOP to the root sum of squares",
       "[Receiver]\nVDOP=1.3\nPDOP=1.6\n", "2 = HDOP=4.5 over 2\n",
       {std::hypot(4.5, 1.3), 4.5, 1.3}},
      {"a first HDOP below PDOP leaves it", "[Receiver]\nVDOP=1.3\nPDOP=1.6\n", "2 = HDOP=0.4\n",
       {1.6, 0.4, 1.3}},
      {"a first PDOP lowers HDOP and VDOP to it", "[Receiver]\nHDOP=0.9\nVDOP=1.3\n",
       "2 = PDOP=1.1\n", {1.1, 0.9, 1.1}},
      {"a first PDOP ramps down from the PDOP that HDOP and VDOP give",
       "[Receiver]\nHDOP=0.9\nVDOP=1.3\n", "2 = PDOP=1.1 over 4\n", {1.1, 0.9, 1.1}},
      {"a DOP set to 0 carries nothing", kConsistent, "2 = HDOP=0\n", {1.6, 0, 1.3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::TimelineRun run(std::string(row.receiver) + "[Timeline]\n" + row.timeline);
    for (int t = 0; t <= 8; ++t) {
      run.Fire(t);
      ExpectPossible(run.Sim(), t);
    }
    EXPECT_NEAR(static_cast<double>(run.Sim().PDOP()), row.end[0], 1e-9);
    EXPECT_NEAR(static_cast<double>(run.Sim().HDOP()), row.end[1], 1e-9);
    EXPECT_NEAR(static_cast<double>(run.Sim().VDOP()), row.end[2], 1e-9);
  }
}

// Random mixes of events (one DOP, HDOP and VDOP together, ramps of several lengths and sets at
// once, some between epochs) on possible starting sets, some with DOPs not set: every epoch
// keeps PDOP at least HDOP and VDOP. PDOP is named alone: a PDOP the timeline names with HDOP
// or VDOP is taken as given.
TEST(HandDops, EveryEpochOfAnyMixKeepsThePossibleSetPossible) {
  std::mt19937 random(27);
  const auto pick = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  const auto chance = [&](int percent) { return pick(0, 100) < percent; };
  const auto dop = [&] { return chance(20) ? pick(10, 99.5) : pick(0.3, 6); };
  for (int trial = 0; trial < 150; ++trial) {
    std::ostringstream text;
    const double h = chance(20) ? 0 : dop(), v = chance(20) ? 0 : dop();
    const double p = chance(15) ? 0 : std::min(std::hypot(h, v) * pick(1, 1.3) + 0.01, 99.9);
    text << "[Receiver]\nHDOP=" << h << "\nVDOP=" << v << "\nPDOP=" << p << "\n[Timeline]\n";
    double at = 0;
    for (int k = 0; k < 5; ++k) {
      at += chance(50) ? std::floor(pick(1, 4)) : pick(0.5, 4);  // one Fire an instant
      const int mix = static_cast<int>(pick(0, 4));  // PDOP, HDOP, VDOP, HDOP with VDOP
      for (const char* key : {"PDOP", "HDOP", "VDOP"}) {
        const bool named = (mix == 0 && key[0] == 'P') || (mix == 1 && key[0] == 'H') ||
                           (mix == 2 && key[0] == 'V') || (mix == 3 && key[0] != 'P');
        if (!named) continue;
        text << at << " = " << key << '=' << dop();
        if (chance(60)) text << " over " << std::ceil(pick(0.5, 6));
        text << '\n';
      }
    }
    SCOPED_TRACE(text.str());
    test::TimelineRun run(text.str());
    for (double t = 0; t <= at + 7; t += 0.5) {
      run.Fire(t);
      ExpectPossible(run.Sim(), t);
    }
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
}  // namespace norv::engine
