// norvgpssim with [Sky] Model=orbits: the sentences of each epoch agree with one another (in
// either profile the DOPs of GGA and GSA are those of the satellites its GSAs list, at the
// angles GSV shows, recomputed here by least squares), the sky moves, and a sky without four
// satellites gives no fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "e2e/NmeaText.h"
#include "support/CliProcess.h"
#include "support/TempDir.h"

namespace norv {
namespace {

const std::string kMovingSky = NORV_SOURCE_DIR "/examples/moving-sky.ini";

struct Epoch {
  std::string fixQuality;
  double ggaHdop = 0;
  std::map<std::string, std::vector<int>> listed;          // GSA's talker -> numbers listed
  std::map<std::string, std::array<double, 3>> dops;       // GSA's talker -> PDOP, HDOP, VDOP
  std::map<std::pair<std::string, int>, std::pair<double, double>> angles;  // GSV's talker,
                                                                            // number -> el, az
};

// The epochs of a run, each from its first GGA (GP in the classic profile, GN in nmea4).
std::vector<Epoch> Epochs(const std::string& text) {
  std::vector<Epoch> epochs;
  for (const std::string& s : test::SplitSentences(text)) {
    const auto f = test::SentenceFields(s);
    const std::string talker = f[0].substr(0, 2), kind = test::SentenceKind(s);
    if (f[0] == "GPGGA" || f[0] == "GNGGA") {
      epochs.emplace_back();
      epochs.back().fixQuality = f[6];
      epochs.back().ggaHdop = std::stod(f[8]);
    } else if (kind == "GSA") {
      for (std::size_t i = 3; i < 15; ++i)
        if (!f[i].empty()) epochs.back().listed[talker].push_back(std::stoi(f[i]));
      for (std::size_t i = 0; i < 3; ++i) epochs.back().dops[talker][i] = std::stod(f[15 + i]);
    } else if (kind == "GSV") {
      for (std::size_t i = 4; i + 3 < f.size(); i += 4)
        epochs.back().angles[{talker, std::stoi(f[i])}] = {std::stod(f[i + 1]), std::stod(f[i + 2])};
    }
  }
  return epochs;
}

// A satellite's elevation and azimuth in degrees, and the index of its system's clock.
struct Sighted {
  double el, az;
  std::size_t clock;
};

// PDOP, HDOP, VDOP by least squares with a clock per system: rows (cos e sin a, cos e cos a,
// sin e, then 1 in the column of the satellite's clock); the diagonal of the normal matrix's
// inverse by Gauss-Jordan elimination with partial pivoting.
std::array<double, 3> RecomputedDops(const std::vector<Sighted>& sats, std::size_t clocks) {
  const std::size_t n = 3 + clocks;
  std::vector<std::vector<double>> a(n, std::vector<double>(2 * n, 0));
  for (const Sighted& s : sats) {
    const double e = s.el * std::numbers::pi / 180, z = s.az * std::numbers::pi / 180;
    std::vector<double> row(n, 0);
    row[0] = std::cos(e) * std::sin(z), row[1] = std::cos(e) * std::cos(z), row[2] = std::sin(e);
    row[3 + s.clock] = 1;
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t c = 0; c < n; ++c) a[r][c] += row[r] * row[c];
  }
  for (std::size_t i = 0; i < n; ++i) a[i][n + i] = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    const double p = a[c][c];
    for (double& v : a[c]) v /= p;
    for (std::size_t r = 0; r < n; ++r) {
      const double factor = a[r][c];
      if (r != c)
        for (std::size_t k = 0; k < 2 * n; ++k) a[r][k] -= factor * a[c][k];
    }
  }
  const double qe = a[0][n], qn = a[1][n + 1], qu = a[2][n + 2];
  return {std::sqrt(qe + qn + qu), std::sqrt(qe + qn), std::sqrt(qu)};
}

// The satellites the GSAs list as used, with their GSV angles. Classic: the one list of codes
// (the same in each talker's GSA), looked up under any GSV talker, one clock. nmea4: each
// system's GSA, its numbers under its own GSV talker, a clock per system.
std::vector<Sighted> ListedSatellites(const Epoch& e, bool perSystem, std::size_t& clocks) {
  std::vector<Sighted> sats;
  clocks = 0;
  for (const auto& [talker, numbers] : e.listed) {
    for (int number : numbers) {
      std::size_t found = 0;
      for (const auto& [key, angle] : e.angles)
        if (key.second == number && (!perSystem || key.first == talker)) {
          sats.push_back({angle.first, angle.second, clocks});
          ++found;
        }
      EXPECT_EQ(found, 1u) << talker << " GSA's " << number;
    }
    ++clocks;
    if (!perSystem) break;
  }
  return sats;
}

test::CliResult RunSky(const std::vector<std::string>& extra) {
  std::vector<std::string> args{"--deterministic", "--rate", "0.01", "--commands", "GGA,GSA,GSV"};
  args.insert(args.end(), extra.begin(), extra.end());
  return test::RunCli(args);
}

// Each profile's GGA and GSAs carry the DOPs of the satellites its GSAs list, at the angles GSV
// shows: classic, its twelve with one clock; nmea4, each system's list with a clock per system.
TEST(CliMovingSky, DopsAreThoseOfTheListedSatellitesAtTheirGsvAngles) {
  for (const bool nmea4 : {false, true}) {
    SCOPED_TRACE(nmea4 ? "nmea4" : "classic");
    const auto run = RunSky({"--scenario", kMovingSky, "--count", "40", "--profile",
                             nmea4 ? "nmea4" : "classic"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Epoch> epochs = Epochs(run.out);
    ASSERT_EQ(epochs.size(), 40u);
    std::size_t mostListed = 0;
    for (const Epoch& e : epochs) {
      std::size_t clocks = 0;
      const std::vector<Sighted> sats = ListedSatellites(e, nmea4, clocks);
      mostListed = std::max(mostListed, sats.size());
      const auto dops = RecomputedDops(sats, clocks);
      EXPECT_EQ(e.dops.size(), 3u);  // a GSA for each system
      for (const auto& [talker, sent] : e.dops)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(sent[i], dops[i], 0.0051) << talker << " DOP " << i;
      EXPECT_NEAR(e.ggaHdop, dops[1], 0.0051);
      EXPECT_EQ(e.fixQuality, "1");
    }
    // nmea4's GSAs list every used satellite (up to twelve a system), the classic one twelve.
    if (nmea4)
      EXPECT_GT(mostListed, 24u);
    else
      EXPECT_EQ(mostListed, 12u);
  }
}

// Over 4000 s the elevations change from epoch to epoch and satellites rise and set.
TEST(CliMovingSky, SatellitesMoveRiseAndSet) {
  const auto run = RunSky({"--scenario", kMovingSky, "--count", "40"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Epoch> epochs = Epochs(run.out);
  ASSERT_FALSE(epochs.empty());
  using Satellite = std::pair<std::string, int>;  // GSV's talker and number
  std::set<Satellite> everSeen, alwaysSeen;
  for (const auto& [sat, angle] : epochs[0].angles) alwaysSeen.insert(sat);
  for (std::size_t k = 1; k < epochs.size(); ++k) {
    EXPECT_NE(epochs[k].angles, epochs[k - 1].angles) << "epoch " << k;
    std::set<Satellite> now;
    for (const auto& [sat, angle] : epochs[k].angles) now.insert(sat), everSeen.insert(sat);
    std::erase_if(alwaysSeen, [&](const Satellite& sat) { return !now.contains(sat); });
  }
  EXPECT_GT(everSeen.size(), alwaysSeen.size() + 5);
  EXPECT_EQ(RunSky({"--scenario", kMovingSky, "--count", "40"}).out, run.out);
}

TEST(CliMovingSky, NoFixBelowFourSatellites) {
  test::TempDir dir("moving-sky");
  const auto scenario = dir.Write("high.ini", "[Sky]\nModel=orbits\nElevationMask=70\nSystems=GPS\n");
  const auto run = RunSky({"--scenario", scenario.string(), "--count", "1", "--profile", "classic"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Epoch> epochs = Epochs(run.out);
  ASSERT_EQ(epochs.size(), 1u);
  EXPECT_EQ(epochs[0].fixQuality, "0");
  for (const auto& [talker, sent] : epochs[0].dops)
    for (double dop : sent) EXPECT_EQ(dop, 99.9) << talker;
}

TEST(CliMovingSky, BadSkyValuesNameTheirPlace) {
  test::TempDir dir("moving-sky");
  for (const std::string line : {"Model=orbit", "ElevationMask=91", "Systems=GPS,Galileo",
                                  "Seed=-1", "Mask=5"}) {
    const auto scenario = dir.Write("bad.ini", "[Sky]\nModel=orbits\n" + line + "\n");
    const auto run = RunSky({"--scenario", scenario.string(), "--count", "1"});
    EXPECT_EQ(run.exitCode, 65) << line;
    EXPECT_NE(run.err.find("bad.ini:3: [Sky] "), std::string::npos) << run.err;
  }
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CliMovingSky, SkyPlotDrawsTracksOnlyForAMovingSky) {
  test::TempDir dir("moving-sky");
  const auto plain = dir / "plain.svg", tracks = dir / "tracks.svg";
  const std::vector<std::string> plot{"skyplot", "--scenario", kMovingSky, "--time",
                                      "2024-03-01T12:00:00Z", "-o"};
  auto args = plot;
  args.push_back(plain.string());
  ASSERT_EQ(test::RunCli(args).exitCode, 0);
  args.back() = tracks.string();
  args.insert(args.end(), {"--tracks", "12"});
  ASSERT_EQ(test::RunCli(args).exitCode, 0);
  // A track is one path of many short lines; every used satellite has at least one.
  EXPECT_GT(Count(test::ReadWholeFile(tracks), "<path"),
            Count(test::ReadWholeFile(plain), "<path") + 20);
  const auto fixed = test::RunCli({"skyplot", "--scenario", NORV_SOURCE_DIR "/examples/survey-static.ini",
                                   "--tracks", "12", "-o", plain.string()});
  // The option does not fit the scenario: a usage error.
  EXPECT_EQ(fixed.exitCode, 64) << fixed.err;
}

}  // namespace
}  // namespace norv
