// Rules every sentence generator shares: talkers, order, framing, separator.
#include <gtest/gtest.h>

#include "nmea/SentenceTestSupport.h"
#include "support/NmeaReader.h"

namespace norv {
namespace {

using test::Lines;

using Generator = std::string (TNorvGPSSimulator::*)() const;

struct NamedGenerator {
  const char* kind;
  Generator get;
};

// Kind names paired with member pointers let each test run all seven generators through one loop.
const NamedGenerator kGenerators[] = {
    {"GGA", &TNorvGPSSimulator::GetGPGGA}, {"GLL", &TNorvGPSSimulator::GetGPGLL},
    {"RMC", &TNorvGPSSimulator::GetGPRMC}, {"VTG", &TNorvGPSSimulator::GetGPVTG},
    {"ZDA", &TNorvGPSSimulator::GetGPZDA}, {"GSA", &TNorvGPSSimulator::GetGPGSA},
    {"GSV", &TNorvGPSSimulator::GetGPGSV},
};

TEST(AllGenerators, NoActiveSatelliteGivesEmptyText) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  // With no active satellite every generator returns an empty string, not a sentence of empty
  // fields.
  sim.ResetSatellites();
  for (const auto& g : kGenerators) EXPECT_EQ((sim.*g.get)(), "") << g.kind;
}

TEST(AllGenerators, TalkersFollowTheActiveConstellationsInOrder) {
  struct Case {
    bool gps, glonass, beidou;
    std::vector<std::string> talkers;
  };
  const Case cases[] = {
      {false, true, false, {"GL"}},
      {false, false, true, {"BD"}},
      {true, false, true, {"GP", "BD"}},
      {true, true, true, {"GP", "GL", "BD"}},
  };
  for (const auto& c : cases) {
    // A fresh simulator per case keeps the satellites of one case out of the next.
    TNorvGPSSimulator sim;
    test::SetReferenceState(sim);
    sim.ResetSatellites();
    // Codes chosen so that ascending code order is not the talker order.
    if (c.beidou) sim.SetSatellite(5, true, 10, 20, 30, BeidouSatellite);
    if (c.glonass) sim.SetSatellite(9, true, 10, 20, 30, GlonassSatellite);
    if (c.gps) sim.SetSatellite(200, true, 10, 20, 30, GpsSatellite);
    for (const auto& g : kGenerators) {
      std::vector<std::string> talkers;
      for (const auto& line : Lines((sim.*g.get)())) {
        // substr(3, 4) is the kind with its comma, "GGA," of "$GPGGA,"; substr(1, 2) is the
        // talker.
        EXPECT_EQ(line.substr(3, 4), std::string(g.kind) + ',') << line;
        talkers.push_back(line.substr(1, 2));
      }
      // One sentence per active constellation, always GP, then GL, then BD, whatever the codes.
      EXPECT_EQ(talkers, c.talkers) << g.kind;
    }
  }
}

TEST(AllGenerators, EachSentenceCarriesTheChecksumOfItsOwnText) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  // The BeiDou satellite puts a BD sentence among those whose checksums are checked.
  sim.SetSatellite(201, true, 10, 20, 30, BeidouSatellite);
  for (const auto& g : kGenerators) {
    const std::string text = (sim.*g.get)();
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << g.kind;
    // The ending "" makes NmeaFault require none, since the whole text's CR LF is checked just
    // above.
    for (const auto& line : Lines(text)) EXPECT_EQ(test::NmeaFault(line, ""), "") << line;
  }
}

TEST(AllGenerators, CommaAsTheLocaleSeparatorStillWritesAPoint) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  // Values with many digits make any separator in a number show; the texts are taken with '.'
  // first, then taken again after the switch to ','.
  sim.SetHeading(123.456789012345678L);
  sim.SetSpeed(0.01L);  // km/h field 0.0185288123031314
  std::vector<std::pair<const NamedGenerator*, std::string>> withPoint;
  for (const auto& g : kGenerators) withPoint.emplace_back(&g, (sim.*g.get)());
  // The guard comes after the texts with a point are taken, so those use the default separator.
  test::SeparatorGuard guard;
  FormatSettings.DecimalSeparator = ',';
  for (const auto& [g, text] : withPoint) EXPECT_EQ((sim.*g->get)(), text) << g->kind;
}

}  // namespace
}  // namespace norv
