#pragma once
// What a receiver expects of the 4.11 profile, from the state alone: the number each system
// gives a code, the satellites GSV lists, and every numeric field within its NMEA 0183 range.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "norv/NorvGPSSimulator.h"
#include "norv/nmea/Nmea4Epoch.h"
#include "support/NmeaReader.h"

namespace norv::test {

// The number each system gives a code, as the 4.11 tables have it; 0 for none.
inline int ExpectedNumber(TSatelliteType Type, int Code) {
  if (Type == GpsSatellite) return Code <= 64 ? Code : 0;
  if (Type == GlonassSatellite) return Code >= 65 && Code <= 96 ? Code : Code <= 32 ? Code + 64 : 0;
  return Code >= 201 && Code <= 263 ? Code - 200 : Code <= 63 ? Code : 0;
}

inline const std::map<std::string, TSatelliteType> kGsvTalkers{
    {"GP", GpsSatellite}, {"GL", GlonassSatellite}, {"GB", BeidouSatellite}};
inline const std::map<std::string, TSatelliteType> kSystemIds{
    {"1", GpsSatellite}, {"2", GlonassSatellite}, {"4", BeidouSatellite}};

// What GSV lists of each system, read from the table: each number once, for its lowest code;
// of more than 36, the ones GSA lists as used (with Fix, the first 12 in code order), then the
// highest of the rest (elevation, then lower code). Counts what is left out.
inline std::set<std::pair<TSatelliteType, int>> ExpectedListed(const TNorvGPSSimulator& Sim,
                                                               bool Fix,
                                                               TNmea4Diagnostics& LeftOut) {
  std::vector<TSatellite*> table = Sim.GetSatellitesList();
  std::sort(table.begin(), table.end(), [](const TSatellite* a, const TSatellite* b) {
    return a->PseudoRandomCode() < b->PseudoRandomCode();
  });
  std::map<TSatelliteType, std::vector<std::pair<int, const TSatellite*>>> numbered;
  std::set<std::pair<TSatelliteType, int>> taken;
  for (const TSatellite* s : table) {
    if (!s->Active()) continue;
    const int n = ExpectedNumber(s->SatelliteType(), s->PseudoRandomCode());
    if (n == 0)
      ++LeftOut.Unnumbered;
    else if (!taken.emplace(s->SatelliteType(), n).second)
      ++LeftOut.SharedNumber;
    else
      numbered[s->SatelliteType()].emplace_back(n, s);
  }
  std::set<std::pair<TSatelliteType, int>> listed;
  for (auto& [type, order] : numbered) {
    const std::size_t used = Fix ? std::min<std::size_t>(order.size(), 12) : 0;
    std::sort(order.begin() + used, order.end(), [](const auto& a, const auto& b) {
      const int ea = a.second->Elevation(), eb = b.second->Elevation();
      return ea != eb ? ea > eb : a.second->PseudoRandomCode() < b.second->PseudoRandomCode();
    });
    for (std::size_t i = 0; i < order.size(); ++i)
      if (i < 36)
        listed.emplace(type, order[i].first);
      else
        ++LeftOut.NotInGSV;
  }
  return listed;
}

// Field with every digit written as 9, so that a test compares its layout: "1234.5" is "9999.9".
inline std::string Shape(std::string Field) {
  for (char& c : Field)
    if (c >= '0' && c <= '9') c = '9';
  return Field;
}

// A plain decimal (digits, a point and digits, a sign only where Low < 0; no exponent) from
// Low to High; or an empty field where Empty allows.
inline void ExpectNumber(const std::string& Field, double Low, double High, bool Empty = false) {
  if (Empty && Field.empty()) return;
  const std::string shape = Shape(Field.substr(Field.starts_with('-') ? 1 : 0));
  const std::size_t dot = shape.find('.');
  const bool plain = !shape.empty() && shape.find_first_not_of("9.") == std::string::npos &&
                     dot != 0 && dot != shape.size() - 1 && shape.find('.', dot + 1) == shape.npos;
  ASSERT_TRUE(plain) << "'" << Field << "'";
  const double v = std::stod(Field);
  EXPECT_GE(v, Low) << Field;
  EXPECT_LE(v, High) << Field;
}

// hhmmss.ss of a time of day.
inline void ExpectTime(const std::string& Field) {
  ASSERT_EQ(Shape(Field), "999999.99") << Field;
  EXPECT_LE(std::stoi(Field.substr(0, 2)), 23) << Field;
  EXPECT_LE(std::stoi(Field.substr(2, 2)), 59) << Field;
  EXPECT_LE(std::stoi(Field.substr(4, 2)), 59) << Field;
}

// ddmm.mmmmm,N|S,dddmm.mmmmm,E|W from Fields[At], or four empty fields.
inline void ExpectPosition(const std::vector<std::string>& Fields, std::size_t At) {
  if ((Fields[At] + Fields[At + 1] + Fields[At + 2] + Fields[At + 3]).empty()) return;
  for (int k = 0; k < 2; ++k) {
    const std::string& v = Fields[At + 2 * k];
    const int width = 2 + k;
    ASSERT_EQ(Shape(v), k ? "99999.99999" : "9999.99999") << v;
    EXPECT_LT(std::stod(v.substr(width)), 60) << v;
    EXPECT_LE(std::stod(v.substr(0, width)) + std::stod(v.substr(width)) / 60, k ? 180 : 90) << v;
    const std::string& side = Fields[At + 2 * k + 1];
    EXPECT_TRUE(side == (k ? "E" : "N") || side == (k ? "W" : "S")) << side;
  }
}

inline constexpr double kLargestMagnitude = 9999999.99;  // of the metres, speed, radius fields

// Every numeric field of the epoch's sentences within its NMEA 0183 range, and every GSV group
// and GSA consistent: counts 1 to 9, numbers 1 to the count, inView the satellites listed,
// each satellite number once per system and within its system's range, and every satellite a
// GSA lists as used also in its system's GSV.
class RangeChecker {
 public:
  void Add(const TNmeaSentence& p) {
    const auto& f = p.Fields;
    const auto dop = [&](std::size_t i) { ExpectNumber(f[i], 0.01, 99.99, true); };
    const auto course = [&](std::size_t i) { ExpectNumber(f[i], 0, 359.99, true); };
    constexpr double kLargest = kLargestMagnitude;
    if (p.Kind == "GGA") {
      ExpectTime(f[0]);
      ExpectPosition(f, 1);
      ExpectNumber(f[5], 0, 8);
      ExpectNumber(f[6], 0, 36);
      dop(7);
      ExpectNumber(f[8], -kLargest, kLargest, true);
      ExpectNumber(f[10], -kLargest, kLargest, true);
    } else if (p.Kind == "RMC") {
      ExpectTime(f[0]);
      ExpectPosition(f, 2);
      ExpectNumber(f[6], 0, kLargest, true);
      course(7);
      ASSERT_EQ(f[8].size(), 6u);
      ExpectNumber(f[8].substr(0, 2), 1, 31);
      ExpectNumber(f[8].substr(2, 2), 1, 12);
      ExpectNumber(f[9], 0, 179.99, true);
    } else if (p.Kind == "VTG") {
      course(0);
      course(2);
      ExpectNumber(f[4], 0, kLargest, true);
      ExpectNumber(f[6], 0, kLargest, true);
    } else if (p.Kind == "GLL") {
      ExpectPosition(f, 0);
      ExpectTime(f[4]);
    } else if (p.Kind == "ZDA") {
      ExpectTime(f[0]);
      ExpectNumber(f[1], 1, 31);
      ExpectNumber(f[2], 1, 12);
      ExpectNumber(f[3], 1, 9999);
    } else if (p.Kind == "WPL") {
      ExpectPosition(f, 0);
    } else if (p.Kind == "AAM") {
      ASSERT_EQ(f.size(), 5u);
      EXPECT_TRUE(f[0] == "A" || f[0] == "V") << f[0];
      EXPECT_TRUE(f[1] == "A" || f[1] == "V") << f[1];
      ExpectNumber(f[2], 0.01, kLargest);
      EXPECT_EQ(f[3], "N");
    } else if (p.Kind == "GSA") {
      ExpectNumber(f[1], 1, 3);
      std::set<std::string>& numbers = FUsed[p.Talker];
      for (std::size_t i = 2; i < 14; ++i)
        if (!f[i].empty()) {
          SatelliteNumber(kSystemIds.at(f[17]), f[i]);
          EXPECT_TRUE(numbers.insert(f[i]).second) << "GSA lists " << f[i] << " twice";
        }
      for (std::size_t i = 14; i < 17; ++i) dop(i);
    } else if (p.Kind == "GSV") {
      Group& g = FGroups[p.Talker];
      ExpectNumber(f[0], 1, 9);
      EXPECT_EQ(f[1], std::to_string(++g.Sentences));
      g.Total = f[0];
      g.InView = f[2];
      for (std::size_t i = 3; i + 4 < f.size(); i += 4) {
        SatelliteNumber(kGsvTalkers.at(p.Talker), f[i]);
        g.Numbers.push_back(f[i]);
        ExpectNumber(f[i + 1], 0, 90, true);
        ExpectNumber(f[i + 2], 0, 359, true);
        ExpectNumber(f[i + 3], 0, 99, true);
      }
    }
  }

  void Finish() const {
    for (const auto& [talker, g] : FGroups) {
      SCOPED_TRACE(talker + "GSV");
      EXPECT_EQ(g.Total, std::to_string(g.Sentences));
      EXPECT_EQ(g.InView, std::to_string(g.Numbers.size()));
      EXPECT_EQ(std::set<std::string>(g.Numbers.begin(), g.Numbers.end()).size(),
                g.Numbers.size());
    }
    for (const auto& [talker, numbers] : FUsed) {
      const auto group = FGroups.find(talker);
      const std::vector<std::string> none;
      const auto& seen = group != FGroups.end() ? group->second.Numbers : none;
      for (const std::string& n : numbers)
        EXPECT_NE(std::find(seen.begin(), seen.end(), n), seen.end())
            << talker << "GSA lists " << n << ", which its GSV leaves out";
    }
  }

 private:
  struct Group {
    std::string Total, InView;
    std::size_t Sentences = 0;
    std::vector<std::string> Numbers;
  };
  static void SatelliteNumber(TSatelliteType Type, const std::string& Field) {
    if (Type == GpsSatellite) ExpectNumber(Field, 1, 64);
    if (Type == GlonassSatellite) ExpectNumber(Field, 65, 96);
    if (Type == BeidouSatellite) ExpectNumber(Field, 1, 63);
  }
  std::map<std::string, Group> FGroups;
  std::map<std::string, std::set<std::string>> FUsed;  // by talker
};

}  // namespace norv::test
