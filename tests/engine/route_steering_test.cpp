// What the run tells the 4.11 profile's AAM: the arrival radius from [Motion] ArrivalRadius=,
// and in route mode the waypoint steered to with the start of its leg.
#include <gtest/gtest.h>

#include <optional>

#include "norv/engine/Errors.h"
#include "scenario/Scenario.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

TEST(RouteSteering, ArrivalRadiusIsANumberOfNauticalMilesAModernAAMCarries) {
  const struct {
    const char* motion;
    double radius;  // 0: refused
  } cases[] = {
      {"", 0.1},
      {"ArrivalRadius=0.25\n", 0.25},
      {"ArrivalRadius=1,5\n", 1.5},
      {"ArrivalRadius=0.01\n", 0.01},
      {"ArrivalRadius=0.009\n", 0},
      {"ArrivalRadius=9999999.99\n", 9999999.99},
      {"ArrivalRadius=9999999.994\n", 9999999.994},
      {"ArrivalRadius=9999999.996\n", 0},  // AAM would read 10000000
      {"ArrivalRadius=1e7\n", 0},
      {"ArrivalRadius=0\n", 0},
      {"ArrivalRadius=-0.1\n", 0},
      {"ArrivalRadius=nan\n", 0},
      {"ArrivalRadius=inf\n", 0},
      {"ArrivalRadius=1e9999\n", 0},
      {"ArrivalRadius=near\n", 0},
      {"ArrivalRadius=\n", 0},
  };
  norv::test::TempDir dir{"steering"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    const auto file = dir.Write("s.ini", std::string("[Motion]\nMode=static\n") + c.motion);
    norv::TNorvGPSSimulator sim;
    try {
      const MotionSettings m = LoadScenario(sim, file);
      EXPECT_DOUBLE_EQ(static_cast<double>(m.arrivalRadiusNm), c.radius);
    } catch (const EScenarioError& e) {
      EXPECT_EQ(c.radius, 0) << e.what();
      EXPECT_EQ(e.Key(), "ArrivalRadius");
      EXPECT_EQ(std::string(e.what()).rfind(file.string() + ":3: [Motion] ArrivalRadius: ", 0),
                0u)
          << e.what();
    }
  }
}

// Two waypoints 0.1' of latitude apart, north of the start, 100 m a step: the target stays on
// a waypoint for the epoch that arrives on it, and the next leg starts there; the finished
// route keeps steering to its last waypoint; outside route mode nothing is steered to.
TEST(RouteSteering, NamesTheTargetAndTheStartOfItsLeg) {
  norv::test::TempDir dir{"steering"};
  dir.Write("wp.ini", "[A]\nLatitude_Degree=54\nLatitude_Minute=0\nLatitude_Second=6\n"
                      "[B]\nLatitude_Degree=54\nLatitude_Minute=0\nLatitude_Second=12\n");
  dir.Write("route.ini", "[Route]\nName=R\n[A]\nName=A\n[B]\nName=B\n");
  const auto file = dir.Write(
      "s.ini", "[Receiver]\nLatitude_Degree=54\nSpeed=194.4\n[Files]\nWayPoints=wp.ini\n"
               "Route=route.ini\n[Motion]\nMode=route\nArrivalRadius=0.05\n");
  norv::TNorvGPSSimulator sim;
  Motion motion(sim, LoadScenario(sim, file));
  const auto latitudeSeconds = [](const norv::TNmea4Steering& s) {
    return s.LegStart ? static_cast<double>(s.LegStart->Latitude.Second) : -1;
  };
  const struct {
    std::size_t entry;
    double legStartSecond;  // of latitude
  } epochs[] = {{0, 0}, {0, 0}, {0, 0}, {1, 6}, {1, 6}, {1, 6}, {1, 6}};
  for (std::size_t k = 0; k < std::size(epochs); ++k) {
    SCOPED_TRACE("epoch " + std::to_string(k));
    const std::optional<norv::TNmea4Steering> s = motion.Steering();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Entry, epochs[k].entry);
    EXPECT_EQ(latitudeSeconds(*s), epochs[k].legStartSecond);
    EXPECT_EQ(static_cast<double>(s->ArrivalRadiusNm), 0.05);
    motion.Advance(1);
  }
  EXPECT_TRUE(motion.RouteFinished());
  for (const MotionMode mode : {MotionMode::Constant, MotionMode::Static}) {
    motion.Change({mode, RouteEnd::Stop, 0.3L});
    EXPECT_FALSE(motion.Steering().has_value()) << MotionModeName(mode);
  }
}

}  // namespace
}  // namespace norv::engine
