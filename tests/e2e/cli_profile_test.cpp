// norvgpssim's output profiles: --commands for the nmea4 profile, [Output] of a scenario, and
// the warning before the first epoch when the serial line is too slow for it.
#include <gtest/gtest.h>

#include <sstream>

#include "support/CliProcess.h"
#include "support/NmeaReader.h"
#include "support/Pseudoterminal.h"
#include "support/TempDir.h"

namespace norv {
namespace {

// The built-in scenario moves at a constant course, steering to no waypoint: no AAM.
TEST(CliProfile, CommandsSelectTheNmea4Sentences) {
  const test::CliResult r = test::RunCli(
      {"--profile", "nmea4", "--commands", "GGA,GSV,AAM", "--deterministic", "--count", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::size_t gga = 0, others = 0;
  for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1) {
    const std::string kind = r.out.substr(at + 1, 5);
    gga += kind == "GNGGA";
    others += kind != "GNGGA" && kind.substr(2) != "GSV";
  }
  EXPECT_EQ(gga, 2u);
  EXPECT_EQ(others, 0u) << r.out;
}

// The program sends the 4.11 profile unless the command line or the scenario names one (the
// classic profile's bytes are pinned by the golden transcripts).
TEST(CliProfile, Nmea4UnlessTheCommandLineOrTheScenarioNamesAnother) {
  test::TempDir dir{"cli-default-profile"};
  const auto classic = dir.Write("classic.ini", "[Output]\nProfile=classic\n[Files]\nSatellites=builtin\n");
  const auto unnamed = dir.Write("unnamed.ini", "[Files]\nSatellites=builtin\n");
  const auto nmea4 = dir.Write("nmea4.ini", "[Output]\nProfile=nmea4\n[Files]\nSatellites=builtin\n");
  const struct {
    std::vector<std::string> args;
    const char* first;  // the first sentence's start
  } cases[] = {
      {{}, "$GNRMC,"},
      {{"--profile", "classic"}, "$GPZDA,"},
      {{"--profile", "nmea4"}, "$GNRMC,"},
      {{"--scenario", unnamed.string()}, "$GNRMC,"},
      {{"--scenario", classic.string()}, "$GPZDA,"},
      {{"--scenario", classic.string(), "--profile", "nmea4"}, "$GNRMC,"},
      {{"--scenario", nmea4.string(), "--profile", "classic"}, "$GPZDA,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args{"--deterministic", "--count", "2"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult r = test::RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind(c.first, 0), 0u) << r.out.substr(0, 80);
  }
}

TEST(CliProfile, TheScenarioNamesTheProfileAndABadOneIsRefused) {
  test::TempDir dir{"cli-profile"};
  const auto good = dir.Write("good.ini", "[Output]\nProfile=nmea4\nTalker=GP\n[Sky]\nModel=fixed\n");
  const test::CliResult r = test::RunCli({"--scenario", good.string(), "--deterministic",
                                          "--count", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 6), "$GPRMC");
  // The command line has the last word: the classic profile says nothing without a satellite.
  EXPECT_EQ(test::RunCli({"--scenario", good.string(), "--profile", "classic", "--deterministic",
                          "--count", "1"}).out, "");
  const auto bad = dir.Write("bad.ini", "[Output]\nProfile=modern\n");
  const test::CliResult refused = test::RunCli({"--scenario", bad.string(), "--count", "1"});
  EXPECT_EQ(refused.exitCode, 65);
  EXPECT_NE(refused.err.find("bad.ini:2: [Output] Profile"), std::string::npos) << refused.err;
}

TEST(CliProfile, ASlowSerialLineIsNamedBeforeTheFirstEpoch) {
  test::Pseudoterminal line(test::Pseudoterminal::SlaveEnd::Closed,
                            test::Pseudoterminal::LineMode::Raw);
  ASSERT_TRUE(line.Open());
  // The classic epoch of the built-in scenario is 1,934 bytes: 4800 baud carries 480.
  test::CliProcess p({"--port", line.Path(), "--profile", "classic", "--no-status",
                      "--deterministic", "--count", "1"});
  ASSERT_TRUE(p.WaitForStderr("--baud 38400")) << p.Stderr();
  EXPECT_NE(p.Stderr().find("an epoch is 1934 bytes"), std::string::npos) << p.Stderr();
  while (!p.Wait(std::chrono::milliseconds(0)))
    line.ReadUntilQuiet(std::chrono::milliseconds(50), std::chrono::milliseconds(200));
  EXPECT_EQ(p.Wait(), 0) << p.Stderr();
}

// A route north at 50 m/s (97.2 kn) to A, 185 m away, then B: each epoch sends one AAM, for the
// waypoint steered to, with the scenario's arrival radius. From 100 m on, within 0.05 nmi
// (92.6 m) of A, the circle is entered; the epoch that stands on A (the fifth) has passed its
// perpendicular too; the next epoch steers to B.
TEST(CliProfile, Nmea4AamReportsTheWaypointSteeredTo) {
  test::TempDir dir{"cli-profile"};
  dir.Write("wp.ini",
            "[A]\nLatitude_Degree=54\nLatitude_Second=6\nLongitude_Degree=10\n"
            "[B]\nLatitude_Degree=54\nLatitude_Second=12\nLongitude_Degree=10\n");
  dir.Write("route.ini", "[Route]\nName=R\n[A]\nName=A\n[B]\nName=B\n");
  const auto scenario = dir.Write(
      "s.ini",
      "[Receiver]\nLatitude_Degree=54\nLongitude_Degree=10\nSpeed=97.2\nFixQuality=1\n"
      "[Files]\nWayPoints=wp.ini\nRoute=route.ini\n"
      "[Motion]\nMode=route\nArrivalRadius=0.05\n");
  const test::CliResult r =
      test::RunCli({"--scenario", scenario.string(), "--profile", "nmea4", "--commands",
                    "GGA,AAM", "--deterministic", "--count", "6"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> epochs;  // each epoch's AAM: its statuses and name
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const test::TNmeaSentence s = test::NmeaSplit(line);
    if (s.Kind == "GGA") epochs.emplace_back();
    if (s.Kind == "AAM") {
      ASSERT_EQ(s.Fields.size(), 5u) << line;
      EXPECT_EQ(s.Fields[2] + s.Fields[3], "0.05N") << line;
      ASSERT_FALSE(epochs.empty());
      epochs.back() += s.Fields[0] + s.Fields[1] + s.Fields[4];
    }
  }
  const std::vector<std::string> expected = {"VVA", "VVA", "AVA", "AVA", "AAA", "VVB"};
  EXPECT_EQ(epochs, expected) << r.out;
}

}  // namespace
}  // namespace norv
