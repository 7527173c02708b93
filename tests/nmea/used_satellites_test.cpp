// The satellites the component reports as used, checked against what its GSA sentences list.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/NorvGPSSimulator.h"
#include "norv/nmea/Nmea4Systems.h"
#include "support/NmeaReader.h"

namespace norv {
namespace {

// One SetSatellite call. Active defaults to true, so Range entries are all active.
struct TSet {
  std::uint16_t Code;
  TSatelliteType System;
  bool Active = true;
};

struct TUsedCase {
  std::string Name;
  // ClassicUsed is the expected size of GetGSAUsedSatellites, Nmea4Used that of
  // GetNMEA4UsedSatellites.
  std::vector<TSet> Satellites;  // set in this order, so a later entry may switch one off
  std::size_t ClassicUsed, Nmea4Used;
};

// Lets gtest print a case by its name.
void PrintTo(const TUsedCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TSet> Range(std::uint16_t First, std::uint16_t Last, TSatelliteType System) {
  std::vector<TSet> sets;
  // Codes First through Last inclusive, all active.
  for (std::uint16_t c = First; c <= Last; ++c) sets.push_back({c, System});
  return sets;
}

std::vector<TSet> Joined(std::vector<std::vector<TSet>> Parts) {
  std::vector<TSet> all;
  for (auto& part : Parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// In the second case, 27 GPS codes less three switched off leaves 24. The classic GSA keeps 12,
// while NMEA 4 expects 12 GPS plus codes 70 and 203, giving 14. The last case expects twelve per
// system, so 36.
const TUsedCase kCases[] = {
    {"None", {}, 0, 0},
    {"MoreThanTwelveWithGapsAndInactive",
     Joined({Range(1, 27, GpsSatellite),
             {{2, GpsSatellite, false}, {4, GpsSatellite, false}, {9, GpsSatellite, false}},
             {{70, GlonassSatellite}, {203, BeidouSatellite}}}),
     12, 14},
    {"SharedAndUnnumbered",
     {{20, GpsSatellite}, {5, GlonassSatellite}, {69, GlonassSatellite}, {100, GpsSatellite},
      {10, BeidouSatellite}, {210, BeidouSatellite}, {150, GlonassSatellite}},
     7, 3},
    {"MoreThanTwelveOfEverySystem",
     Joined({Range(1, 14, GpsSatellite), Range(65, 78, GlonassSatellite),
             Range(201, 214, BeidouSatellite)}),
     12, 36},
};

class UsedSatellites : public ::testing::TestWithParam<TUsedCase> {
 protected:
  // Fix quality 1 is set first. Every satellite gets the same elevation, azimuth and SNR.
  void SetUp() override {
    Sim.SetFixQuality(1);
    for (const TSet& s : GetParam().Satellites)
      Sim.SetSatellite(s.Code, s.Active, 30, 90, 40, s.System);
  }
  TNorvGPSSimulator Sim;
};

std::vector<std::uint16_t> Codes(const TUsedSatellites& Used) {
  std::vector<std::uint16_t> codes;
  for (const TSatellite* s : Used) codes.push_back(s->PseudoRandomCode());
  return codes;
}

TEST_P(UsedSatellites, ClassicAreTheCodesItsGSAListsInCodeOrder) {
  const TUsedSatellites used = Sim.GetGSAUsedSatellites();
  EXPECT_EQ(used.size(), GetParam().ClassicUsed);
  std::vector<std::uint16_t> listed;
  // An empty result leaves listed empty. Only the first sentence, up to its CR LF, is read.
  const std::string gsa = Sim.GetGPGSA();
  if (!gsa.empty()) {
    const auto fields = test::NmeaSplit(gsa.substr(0, gsa.find("\r\n"))).Fields;
    for (std::size_t i = 2; i < 14; ++i)
      if (!fields.at(i).empty()) listed.push_back(static_cast<std::uint16_t>(std::stoi(fields[i])));
  }
  // Order counts: used must follow the GSA slots.
  EXPECT_EQ(Codes(used), listed);
}

// (system ID, number) of each satellite, in order.
using TListed = std::vector<std::pair<std::string, std::string>>;

TEST_P(UsedSatellites, Nmea4AreTheSatellitesItsGSAsListWithAFix) {
  const TUsedSatellites used = Sim.GetNMEA4UsedSatellites();
  EXPECT_EQ(used.size(), GetParam().Nmea4Used);
  TListed listed;
  const TNmea4Epoch epoch = Sim.GetNMEA4();
  for (std::string_view s : epoch.Sentences()) {
    // Drops the trailing CR LF.
    const test::TNmeaSentence read = test::NmeaSplit(s.substr(0, s.size() - 2));
    if (read.Kind != "GSA") continue;
    for (std::size_t i = 2; i < 14; ++i)
      if (!read.Fields.at(i).empty()) listed.emplace_back(read.Fields.at(17), read.Fields[i]);
  }
  TListed reported;
  // Built system by system in kNmea4Systems order, then in used order, to match how the GSAs list
  // them.
  for (const TNmea4System& system : kNmea4Systems)
    for (const TSatellite* s : used)
      if (s->SatelliteType() == system.Type)
        reported.emplace_back(
            std::to_string(system.SystemId),
            std::to_string(*Nmea4SatelliteNumber(system.Type, s->PseudoRandomCode())));
  EXPECT_EQ(reported, listed);
  // Across the whole list, codes must strictly increase.
  for (std::size_t i = 1; i < used.size(); ++i)
    EXPECT_LT(used[i - 1].PseudoRandomCode(), used[i].PseudoRandomCode());
}

TEST_P(UsedSatellites, Nmea4AreThoseOfAFixWhenThereIsNone) {
  const std::vector<std::uint16_t> withFix = Codes(Sim.GetNMEA4UsedSatellites());
  // Dropping the fix must leave the reported codes unchanged.
  Sim.SetFixQuality(0);
  EXPECT_EQ(Codes(Sim.GetNMEA4UsedSatellites()), withFix);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Tables, UsedSatellites, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace norv
