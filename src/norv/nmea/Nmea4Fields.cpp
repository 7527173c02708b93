#include "norv/nmea/Nmea4Fields.h"

#include <cmath>

#include "norv/nmea/FieldFormat.h"

namespace norv {

namespace {

// Value as its two-decimal text reads, or NaN for a value that is not finite as a double. The
// shared rounding never rounds a negative value's hundredths up (-47.3, stored just above,
// reads -47.29); the 4.11 fields round the magnitude, so a value and its negative read alike.
double Rounded(Extended Value) {
  const auto v = static_cast<double>(Value);
  if (!std::isfinite(v)) return NAN;
  return v < 0 ? -RRound(-v) : RRound(v);
}

// DecimalText of the magnitude, with its sign; a value that rounds to zero reads "0".
TFieldText SignedDecimalText(Extended Value) {
  if (!(Value < 0)) return DecimalText(Value);
  const TFieldText magnitude = DecimalText(-Value);
  if (magnitude.View() == "0") return magnitude;
  TFieldText text;
  text.Make([&](char* p) {
    *p++ = '-';
    for (char c : magnitude.View()) *p++ = c;
    return p;
  });
  return text;
}

}  // namespace

TFieldText Nmea4DecimalText(Extended Value, double Low, double High) {
  const double r = Rounded(Value);
  return r >= Low && r < High && std::fabs(r) < kNmea4MaxMagnitude ? SignedDecimalText(Value)
                                                                     : TFieldText{};
}

TFieldText Nmea4CourseText(Extended Degrees) {
  const auto d = static_cast<double>(Degrees);
  if (!(d >= 0 && d < 360)) return {};
  return Rounded(Degrees) >= 360 ? DecimalText(0) : DecimalText(Degrees);
}

TFieldText Nmea4DopText(Extended Dop) {
  constexpr double kLargest = 99.99;
  const double r = Rounded(Dop);
  if (!(r > 0)) return {};
  return r > kLargest ? DecimalText(kLargest) : DecimalText(Dop);
}

}  // namespace norv
