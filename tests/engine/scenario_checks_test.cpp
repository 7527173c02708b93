// What a scenario's author meets: the short forms of a scenario's values, the warnings about a
// satellites file.
#include <gtest/gtest.h>

#include "norv/core/PublishedProperties.h"
#include "scenario/SatelliteFileCheck.h"
#include "values/ShortForms.h"
#include "support/TempDir.h"

namespace norv::engine {
namespace {

// LongForm turns short words such as "S", "north" or "GGA, rmc" into enumerator names and a
// bracketed command list. Text it does not know, such as "X" or "N" given for Speed, is returned
// as written.
TEST(ShortForms, ScenarioValuesTakeTheCommandLinesWording) {
  // FindProperty's result is dereferenced unchecked, so each property named in the cases must
  // exist in the class.
  const norv::TComponentClass& cls = norv::ComponentClassOf<norv::TNorvGPSSimulator>();
  const struct {
    const char *property, *text, *becomes;
  } cases[] = {
      {"Latitude_Direction", "S", "cpSouth"},     {"Latitude_Direction", "north", "cpNorth"},
      {"Longitude_Direction", "W", "cpWest"},     {"Magnetic_Variation_Direction", "E", "cpEast"},
      {"Latitude_Direction", "cpSouth", "cpSouth"}, {"Latitude_Direction", "X", "X"},
      {"Commands", "GGA, rmc", "[GPGGA, GPRMC]"}, {"Commands", "[GPGGA]", "[GPGGA]"},
      {"Speed", "N", "N"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LongForm(*cls.FindProperty(c.property), c.text), c.becomes) << c.property << c.text;
}

TEST(SatelliteFileCheck, WarnsOfWhatTheLoaderAcceptsQuietly) {
  norv::test::TempDir dir("satcheck");
  const auto file = dir.Write("sats.ini",
                              "[3]\nActive=1\nTipe=GPS\nElevation=ten\n"
                              "Azimuth=90\nSNR=40\nType=Galileo\n[4]\nType=bd\nActive=true\n");
  const std::vector<std::string> warnings = CheckSatelliteFile(file);
  // An assertion is used so that the indexing below never runs past the vector.
  ASSERT_EQ(warnings.size(), 4u);
  // find is used rather than equality because the path written before "sats.ini" varies with the
  // temporary directory.
  EXPECT_NE(warnings[0].find("sats.ini:3: [3] Tipe: unknown key"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("sats.ini:4: [3] Elevation: 'ten' is not a whole number"),
            std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("sats.ini:7: [3] Type: 'Galileo'"), std::string::npos) << warnings[2];
  EXPECT_NE(warnings[3].find("sats.ini:10: [4] Active: 'true' is not 1 or 0"), std::string::npos)
      << warnings[3];
}

}  // namespace
}  // namespace norv::engine
