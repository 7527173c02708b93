// The 4.11 profile read back by a small reader of its own: framing, lengths, checksums and the
// fields against the state that made them, over thousands of random states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "nmea/Nmea4Ranges.h"
#include "nmea/SentenceTestSupport.h"
#include "norv/NorvGPSSimulator.h"
#include "norv/nmea/Nmea4Epoch.h"
#include "support/NmeaReader.h"
#include "support/Places.h"

namespace norv {
namespace {

using test::kGsvTalkers;
using test::kSystemIds;
using Parsed = test::TNmeaSentence;

// "$TTKKK,f1,...*hh\r\n": checks the frame and the checksum, splits the fields.
Parsed Read(const std::string& s) {
  // The size bound covers the whole sentence, "$" and CR LF included. An empty fault text means
  // the frame and checksum passed. EXPECT rather than ASSERT lets a faulty sentence still be
  // split, so its fields are checked too.
  EXPECT_LE(s.size(), 82u) << s;
  EXPECT_EQ(test::NmeaFault(s), "") << s;
  return test::NmeaSplit(s);
}

// Degrees of "ddmm.mmmmm" with its side.
double Angle(const std::string& Value, const std::string& Side, int DegreeDigits) {
  // The first DegreeDigits characters are whole degrees and the rest are minutes with decimals.
  // For example, "4807.040000" with 2 digits gives 48 + 7.04 / 60 = 48.117333; longitudes use 3
  // digits.
  const double v =
      std::stod(Value.substr(0, DegreeDigits)) + std::stod(Value.substr(DegreeDigits)) / 60;
  // South and west come back negative, the sign CheckEpoch compares against the simulator's
  // decimal degrees.
  return Side == "S" || Side == "W" ? -v : v;
}

// One mt19937 feeds every draw, so a fixed seed replays the same states, routes and steerings.
// Each round must call Apply, then ApplyEdges, then Steering in that order, because each draw
// advances the generator and Steering reads the route Apply made active.
class RandomState {
 public:
  explicit RandomState(unsigned Seed) : FRandom(Seed) {}

  void Apply(TNorvGPSSimulator& Sim) {
    // Days stop at 28 so every month has them. Milliseconds run 0..999.
    test::SetFixedTime(Sim, 2024, 1 + Int(0, 11), 1 + Int(0, 27), Int(0, 23), Int(0, 59),
                       Int(0, 59), Int(0, 999));
    Sim.SetLatDeg(Int(0, 89));
    Sim.SetLatMin(Int(0, 59));
    Sim.SetLatSec(Real(0, 59.999));
    Sim.SetLatDir(Int(0, 1) ? cpNorth : cpSouth);
    Sim.SetLongDeg(Int(0, 179));
    Sim.SetLongMin(Int(0, 59));
    Sim.SetLongSec(Real(0, 59.999));
    Sim.SetLongDir(Int(0, 1) ? cpEast : cpWest);
    // The range -1..9 includes -1, 0 and 9, which CheckEpoch counts as no fix next to the 1..8
    // that give one.
    Sim.SetFixQuality(Int(-1, 9));
    Sim.SetHDOP(Real(0, 99.9));
    Sim.SetPDOP(Real(0, 99.9));
    Sim.SetVDOP(Real(0, 99.9));
    Sim.SetHeading(Real(0, 359.99));
    Sim.SetMagneticHeading(Real(0, 359.99));
    Sim.SetMagneticVariation(Real(0, 99.9));
    // Now and then a value far beyond any receiver's, which must not break the frame.
    Sim.SetSpeed(Int(0, 20) == 0 ? 1e12L : Real(0, 999));
    // Like the speed above, the altitude is out of any field's reach about one time in 21.
    Sim.SetAltitude(Int(0, 20) == 0 ? -123456789012.3L : Real(-500, 20000));
    Sim.SetGeo_Height(Real(-110, 110));
    AddRoute(Sim);
    Sim.ResetSatellites();
    // Up to 40 draws, and codes may repeat. Each satellite is active four times out of five, and
    // its type is 0, 1 or 2 cast to TSatelliteType.
    for (int n = Int(0, 40); n > 0; --n)
      Sim.SetSatellite(static_cast<std::uint16_t>(Int(1, 235)), Int(0, 4) != 0, Int(0, 90),
                       Int(0, 359), Int(0, 99), static_cast<TSatelliteType>(Int(0, 2)));
  }

  // A route of up to 30 entries, most of them waypoints of the list, with names of any length
  // and any printable character (separators included).
  void AddRoute(TNorvGPSSimulator& Sim) {
    auto* route = new TRoute(Name());
    for (int n = Int(0, 30); n > 0; --n) {
      const std::string name = Name();
      route->WayPoints().push_back(name);
      // About one entry in six gets no waypoint, and a name already in the list is not added
      // again. Route entries may therefore repeat or name nothing, which RTE must still carry
      // while WPL and AAM have no position for them.
      if (Int(0, 5) == 0 || Sim.WayPoints()->GetByName(name) != nullptr) continue;
      auto* w = new TWayPoint(name);
      w->SetLatDeg(Int(0, 89));
      w->SetLatSec(Real(0, 59.9));
      w->SetLongDeg(Int(0, 179));
      w->SetLongSec(Real(0, 59.9));
      Sim.WayPoints()->Add(w);
    }
    Sim.Routes()->Add(route);
    // The route is made active here because Steering and SteersToAWayPoint dereference
    // ActiveRoute() without a check.
    Sim.Routes()->SetActiveRoute(route);
  }
  // Now and then none; else an entry of the route or one past it, a leg start or none, and a
  // radius of the field's range, its edges included.
  std::optional<TNmea4Steering> Steering(const TNorvGPSSimulator& Sim) {
    if (Int(0, 3) == 0) return std::nullopt;
    TNmea4Steering steering;
    // Entry is drawn up to size() inclusive, so size() itself is the one-past-the-end case that
    // SteersToAWayPoint rejects.
    steering.Entry = static_cast<std::size_t>(
        Int(0, static_cast<int>(Sim.Routes()->ActiveRoute()->WayPoints().size())));
    if (Int(0, 1))
      steering.LegStart = test::DmsPoint(Int(0, 89), Int(0, 59), Real(0, 59.9), cpSouth,
                                         Int(0, 179), Int(0, 59), Real(0, 59.9), cpEast);
    // The three edges are the smallest two-decimal radius, the largest one, and a value that
    // rounds down to the largest. One of them is used one time in four.
    const long double edges[] = {0.01L, 9999999.99L, 9999999.994L};
    steering.ArrivalRadiusNm = Int(0, 3) == 0 ? edges[Int(0, 2)] : Real(0.01, 100);
    return steering;
  }

  std::string Name() {
    // Length 0..40, each character printable ASCII 32..126, so commas and '*' can appear in names.
    std::string name(static_cast<std::size_t>(Int(0, 40)), ' ');
    for (char& c : name) c = static_cast<char>(Int(32, 126));
    return name;
  }

  // Both bounds are inclusive for Int. Real draws in [Low, High) as a double, then widens it to
  // long double.
  int Int(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
  long double Real(double Low, double High) {
    return std::uniform_real_distribution<double>(Low, High)(FRandom);
  }

 private:
  std::mt19937 FRandom;
};

// The edges of every field's range, now and then over a random state: courses that round to
// 360, DOPs that round to 100 or were never set, metres and speeds no field carries, codes two
// of which share a number, and more GPS satellites than nine GSV sentences hold.
void ApplyEdges(TNorvGPSSimulator& Sim, RandomState& Random) {
  // Returns one of the listed values, each equally likely.
  const auto pick = [&](std::initializer_list<long double> Values) {
    return *(Values.begin() + Random.Int(0, static_cast<int>(Values.size()) - 1));
  };
  // Each edge is applied independently one time in four, after Apply, so it replaces that round's
  // random value. 359.996 and 359.995 must round to a course ExpectCourse reads as 0.
  if (Random.Int(0, 3) == 0) Sim.SetHeading(pick({359.996L, 359.995L, 359.994L, 0}));
  if (Random.Int(0, 3) == 0) Sim.SetMagneticHeading(pick({359.996L, 359.9999L}));
  if (Random.Int(0, 3) == 0) Sim.SetMagneticVariation(99.996L);
  // 99.996 must give "99.99" as the cap; 99.994 gives 99.99 by rounding; 0 and 0.004 must give an
  // empty field.
  if (Random.Int(0, 3) == 0) Sim.SetHDOP(pick({99.996L, 99.994L, 0, 0.004L}));
  if (Random.Int(0, 3) == 0) Sim.SetPDOP(pick({99.999L, 0}));
  if (Random.Int(0, 3) == 0) Sim.SetVDOP(pick({99.995L, 0}));
  // Values such as 1e15 or -1e300 cannot be carried. CheckEpoch only compares the altitude when
  // the GGA field is not empty.
  if (Random.Int(0, 3) == 0) Sim.SetAltitude(pick({1e15L, -1e15L, 9999999.994L, 1e7L, -1e300L}));
  if (Random.Int(0, 3) == 0) Sim.SetGeo_Height(pick({1e15L, -9999999.99L}));
  if (Random.Int(0, 3) == 0) Sim.SetSpeed(pick({1e30L, 9999999.99L, 5399568.9L, -3}));
  if (Random.Int(0, 3) == 0) {
    Sim.SetSatellite(5, true, Random.Int(0, 90), 10, 20, GlonassSatellite);
    Sim.SetSatellite(69, true, Random.Int(0, 90), 20, 30, GlonassSatellite);
    Sim.SetSatellite(3, true, Random.Int(0, 90), 30, 40, BeidouSatellite);
    Sim.SetSatellite(203, true, Random.Int(0, 90), 40, 50, BeidouSatellite);
  }
  // About one round in six sets GPS codes 1..64 all active, more than nine GSV sentences can list.
  if (Random.Int(0, 5) == 0)
    for (std::uint16_t code = 1; code <= 64; ++code)
      Sim.SetSatellite(code, true, Random.Int(0, 90), Random.Int(0, 359), Random.Int(0, 99),
                       GpsSatellite);
}

// The course fields against the heading they report: within rounding, 360 read as 0.
void ExpectCourse(const std::string& Field, long double Heading) {
  // An empty course field is accepted unchecked.
  if (Field.empty()) return;
  const double d = std::fabs(std::stod(Field) - static_cast<double>(Heading));
  // min(d, 360 - d) treats 360 and 0 alike. For example, a field "0.00" against heading 359.996
  // gives d = 359.996 and 360 - d = 0.004, which passes. The bound 0.0051 is half a hundredth with
  // margin.
  EXPECT_LE(std::min(d, 360 - d), 0.0051) << Field << " for " << static_cast<double>(Heading);
}

// A DOP field against the state's: empty for 0 (never set) or what rounds to it, 99.99 for
// what rounds to 100 or more, else the value within rounding.
void ExpectDop(const std::string& Field, long double Dop) {
  // 0.005 is where two-decimal rounding first reaches 0.01, and 99.995 is where it reaches 100.00.
  // For example, 0.004 expects "" and 99.994 expects about 99.99.
  if (Dop < 0.005L) {
    EXPECT_EQ(Field, "") << static_cast<double>(Dop);
  } else if (Dop >= 99.995L) {
    EXPECT_EQ(Field, "99.99") << static_cast<double>(Dop);
  } else {
    // This returns from ExpectDop before std::stod could throw on an empty field.
    ASSERT_FALSE(Field.empty()) << static_cast<double>(Dop);
    EXPECT_NEAR(std::stod(Field), static_cast<double>(Dop), 0.0051);
  }
}

// Whether Steering names an entry of the active route that the waypoint list holds.
bool SteersToAWayPoint(const TNorvGPSSimulator& Sim,
                       const std::optional<TNmea4Steering>& Steering) {
  const auto& entries = Sim.Routes()->ActiveRoute()->WayPoints();
  // Entry is range-checked before it indexes the route, thanks to the short-circuit.
  return Steering && Steering->Entry < entries.size() &&
         Sim.WayPoints()->GetByName(entries[Steering->Entry]) != nullptr;
}

// Builds the expected satellites in view and the fix from the state alone. It then reads one epoch
// (under "GN" when steering is given) and checks each sentence's fields by kind. Counts and sets
// gathered across all sentences are compared at the end.
void CheckEpoch(const TNorvGPSSimulator& Sim, const std::optional<TNmea4Steering>& Steering) {
  // What the reader expects, from the state alone.
  std::set<std::pair<TSatelliteType, int>> inView;
  // ExpectedNumber gives 0 for a code with no 4.11 number, and such a satellite is not counted in
  // view.
  for (const TSatellite* s : Sim.GetSatellitesList())
    if (s->Active())
      if (const int n = test::ExpectedNumber(s->SatelliteType(), s->PseudoRandomCode()))
        inView.emplace(s->SatelliteType(), n);
  // A fix needs at least one numbered active satellite and a quality of 1..8.
  const bool fix = !inView.empty() && Sim.FixQuality() >= 1 && Sim.FixQuality() <= 8;
  const double lat = Sim.GetLatitudeAsDecimalDegrees(), lon = Sim.GetLongitudeAsDecimalDegrees();

  std::set<std::pair<TSatelliteType, int>> seenInView, used;
  std::size_t routeEntries = 0, aams = 0;
  const TNmea4Epoch epoch = Steering ? Sim.GetNMEA4("GN", *Steering) : Sim.GetNMEA4();
  // The checker is fed every sentence and reports in Finish, after the loop.
  test::RangeChecker ranges;
  for (std::string_view text : epoch.Sentences()) {
    const Parsed p = Read(std::string(text));
    const auto& f = p.Fields;
    SCOPED_TRACE(std::string(text));
    ranges.Add(p);
    // Course and DOP fields are only compared when there is a fix.
    if (p.Kind == "RMC" && fix) ExpectCourse(f[7], Sim.Heading());
    if (p.Kind == "VTG" && fix) ExpectCourse(f[0], Sim.Heading());
    if (p.Kind == "VTG" && fix) ExpectCourse(f[2], Sim.Magnetic_Heading());
    if (p.Kind == "GGA" && fix) ExpectDop(f[7], Sim.HDOP());
    if (p.Kind == "GSA" && fix) ExpectDop(f[14], Sim.PDOP());
    if (p.Kind == "GSA" && fix) ExpectDop(f[16], Sim.VDOP());
    if (p.Kind == "GGA") {
      // A fatal assertion here leaves CheckEpoch before fields are indexed out of range. The test
      // wraps the call in ASSERT_NO_FATAL_FAILURE.
      ASSERT_EQ(f.size(), 14u);
      EXPECT_EQ(f[5], fix ? std::to_string(Sim.FixQuality()) : "0");
      if (fix) {
        EXPECT_NEAR(Angle(f[1], f[2], 2), lat, 1e-6);
        EXPECT_NEAR(Angle(f[3], f[4], 3), lon, 1e-6);
        // An altitude the field cannot carry comes out empty and is skipped.
        if (!f[8].empty()) {
          EXPECT_NEAR(std::stod(f[8]), static_cast<double>(Sim.Altitude()), 0.01);
        }
      } else {
        // The four fields joined are empty only if each one is.
        EXPECT_EQ(f[1] + f[2] + f[3] + f[4], "");
      }
    } else if (p.Kind == "RMC") {
      ASSERT_EQ(f.size(), 13u);
      EXPECT_EQ(f[1], fix ? "A" : "V");
      // fix limits the quality to 1..8, so this picks a letter after the leading 'N'. For example,
      // quality 2 gives 'D'.
      EXPECT_EQ(f[11], fix ? std::string(1, "NADPRFEMS"[Sim.FixQuality()]) : "N");
      EXPECT_EQ(f[12], fix ? "S" : "V");
      if (fix && !f[6].empty()) {
        EXPECT_NEAR(std::stod(f[6]), static_cast<double>(Sim.Speed()), 0.01);
      }
    } else if (p.Kind == "GSV") {
      const TSatelliteType type = kGsvTalkers.at(p.Talker);
      EXPECT_EQ(f.back(), "1");  // L1 signal
      // Satellites start at field 3 in groups of four. The check i + 4 < size stops before the
      // trailing signal field. For example, with one satellite there are 8 fields, and i = 3 is
      // read while i = 7 is not.
      for (std::size_t i = 3; i + 4 < f.size(); i += 4) seenInView.emplace(type, std::stoi(f[i]));
    } else if (p.Kind == "AAM") {
      ++aams;
      // Asserting first keeps Steering from being dereferenced when empty.
      ASSERT_TRUE(Steering.has_value()) << "AAM without steering";
      EXPECT_NEAR(std::stod(f[2]), static_cast<double>(Steering->ArrivalRadiusNm), 0.0051);
    } else if (p.Kind == "RTE") {
      // The first four fields are not entries, as the long-route test reads them. Field 3 onward
      // (route name and entries) is held to 24 characters.
      routeEntries += f.size() - 4;
      for (std::size_t i = 3; i < f.size(); ++i) EXPECT_LE(f[i].size(), 24u);
    } else if (p.Kind == "GSA") {
      // 18 fields: twelve used-satellite slots at 2..13, PDOP at 14, VDOP at 16 and the system ID
      // last at 17.
      ASSERT_EQ(f.size(), 18u);
      EXPECT_EQ(f[1], fix ? "3" : "1");
      // The system ID and the talker must name the same system.
      const TSatelliteType type = kSystemIds.at(f[17]);
      EXPECT_EQ(kGsvTalkers.at(p.Talker), type);
      for (std::size_t i = 2; i < 14; ++i)
        if (!f[i].empty()) used.emplace(type, std::stoi(f[i]));
    }
  }
  ranges.Finish();
  TNmea4Diagnostics leftOut;
  // ExpectedListed fills leftOut with what it expects left out, and the epoch's diagnostics must
  // match it.
  EXPECT_EQ(seenInView, test::ExpectedListed(Sim, fix, leftOut));
  // Exactly one AAM when steering names a listed waypoint, none otherwise.
  EXPECT_EQ(aams, SteersToAWayPoint(Sim, Steering) ? 1u : 0u);
  EXPECT_EQ(epoch.Diagnostics(), leftOut);
  // Entries summed over every RTE sentence must equal the route's length, so a split loses none.
  EXPECT_EQ(routeEntries, Sim.Routes()->ActiveRoute()->WayPoints().size());
  if (!fix) {
    EXPECT_TRUE(used.empty());
  }
  // Every satellite a GSA lists as used must be one in view.
  for (const auto& u : used) EXPECT_TRUE(inView.count(u)) << u.second;
}

TEST(Nmea4Profile, RandomStatesReadBack) {
  RandomState random(20241210);
  for (int round = 0; round < 3000; ++round) {
    TNorvGPSSimulator sim;
    random.Apply(sim);
    ApplyEdges(sim, random);
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(CheckEpoch(sim, random.Steering(sim)));
    // Stops after the first failing round, so one fault is not reported for thousands of rounds.
    if (HasFailure()) return;
  }
}

TEST(Nmea4Profile, NoSatelliteStillReportsNoFix) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  // With no satellites, inView would be empty, so each sentence must report no fix.
  sim.ResetSatellites();
  std::map<std::string, Parsed> byKind;
  const TNmea4Epoch epoch = sim.GetNMEA4();
  for (std::string_view s : epoch.Sentences()) {
    const Parsed p = Read(std::string(s));
    // emplace keeps the first sentence of each kind.
    byKind.emplace(p.Kind, p);
  }
  EXPECT_EQ(byKind.at("GGA").Fields[5], "0");
  EXPECT_EQ(byKind.at("RMC").Fields[1], "V");
  EXPECT_EQ(byKind.at("RMC").Fields[11], "N");
  EXPECT_EQ(byKind.at("GSA").Fields[1], "1");
}

TEST(Nmea4Profile, OneFixPerEpochUnderTheChosenTalker) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  // One BeiDou satellite: the fix sentences take the chosen "GP", while GSV and GSA stay under
  // "GB".
  sim.SetSatellite(214, true, 40, 100, 33, BeidouSatellite);
  std::map<std::string, int> count;
  const TNmea4Epoch epoch = sim.GetNMEA4("GP");
  // Characters 1..5 are talker plus kind.
  for (std::string_view s : epoch.Sentences()) ++count[std::string(s.substr(1, 5))];
  for (const char* kind : {"GPGGA", "GPRMC", "GPGLL", "GPVTG", "GPZDA"})
    EXPECT_EQ(count[kind], 1) << kind;
  EXPECT_EQ(count["GBGSV"], 1);
  EXPECT_EQ(count["GBGSA"], 1);
}

TEST(Nmea4Profile, RefusesATalkerThatIsNotTwoCapitals) {
  TNorvGPSSimulator sim;
  // Empty, one letter, lower case, three letters, and a digit.
  for (const char* talker : {"", "G", "gn", "GNX", "G1"})
    EXPECT_THROW(sim.GetNMEA4(talker), ENorvNMEAException) << talker;
}

TEST(Nmea4Profile, VtgConvertsKnotsAtTheNauticalMile) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  // Only VTG is enabled, so Text() holds that one sentence.
  sim.SetCommands({GPVTG});
  EXPECT_EQ(Read(sim.GetNMEA4().Text()).Fields[6], "23.15");  // 12.5 kn * 1.852
}

TEST(Nmea4Profile, LongRouteSplitsIntoSentencesThatKeepItsOrder) {
  TNorvGPSSimulator sim;
  test::SetReferenceState(sim);
  sim.SetCommands({GPRTE});
  // Twenty entries do not fit one sentence of at most 82 characters.
  auto* route = new TRoute("COASTAL-PASSAGE");
  std::vector<std::string> names;
  for (int i = 1; i <= 20; ++i) names.push_back("WAYPT" + std::to_string(i));
  route->WayPoints() = names;
  sim.Routes()->Add(route);
  sim.Routes()->SetActiveRoute(route);
  std::vector<std::string> read;
  const TNmea4Epoch epoch = sim.GetNMEA4();
  const auto sentences = epoch.Sentences();
  ASSERT_GT(sentences.size(), 1u);
  for (std::size_t k = 0; k < sentences.size(); ++k) {
    const Parsed p = Read(std::string(sentences[k]));
    // Field 0 is the sentence count and field 1 the 1-based index. Entries from field 4 onward,
    // joined in order, must give back the route.
    EXPECT_EQ(p.Fields[0], std::to_string(sentences.size()));
    EXPECT_EQ(p.Fields[1], std::to_string(k + 1));
    read.insert(read.end(), p.Fields.begin() + 4, p.Fields.end());
  }
  EXPECT_EQ(read, names);
}

}  // namespace
}  // namespace norv
