// The 4.11 profile's numeric fields: negative values round as their magnitudes do, and a value
// a field cannot carry goes out empty.
#include <gtest/gtest.h>

#include <string>

#include "norv/nmea/Nmea4Fields.h"

namespace norv {
namespace {

TEST(Nmea4Fields, NegativeValuesRoundAsTheirMagnitudes) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {-47.3L, "-47.3"},        {47.3L, "47.3"},           {-0.29L, "-0.29"},
      {-99999.9L, "-99999.9"},  {-2.675L, "-2.67"},        {-0.005L, "-0.01"},
      {-0.004L, "0"},           {-9999999.99L, "-9999999.99"}, {-9999999.996L, ""},
      {1e15L, ""},              {-1e15L, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(Nmea4DecimalText(c.value).View()), c.text)
        << static_cast<double>(c.value);
}

}  // namespace
}  // namespace norv
