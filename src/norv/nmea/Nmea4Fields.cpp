#include "norv/nmea/Nmea4Fields.h"

#include <algorithm>
#include <cmath>

#include "norv/nmea/FieldFormat.h"

namespace norv {

namespace {

// Rounding moves a value by at most half a hundredth: one further than this from a bound stays
// on its side, so the extended-precision rounding (most of a field's cost) is only needed near
// a bound.
constexpr double kRoundingReach = 0.01;

// Value as its two-decimal text reads, or NaN for a value that is not finite as a double. The
// shared rounding never rounds a negative value's hundredths up (-47.3, stored just above,
// reads -47.29); the 4.11 fields round the magnitude, so a value and its negative read alike.
double Rounded(Extended Value) {
  const auto v = static_cast<double>(Value);
  if (!std::isfinite(v)) return NAN;
  return v < 0 ? -RRound(-v) : RRound(v);
}

// Whether Value, as its text reads, lies in [Low, High).
bool ReadsWithin(Extended Value, double Low, double High) {
  const auto v = static_cast<double>(Value);
  if (v >= Low + kRoundingReach && v < High - kRoundingReach) return true;
  if (v < Low - kRoundingReach || v >= High + kRoundingReach) return false;
  const double r = Rounded(Value);
  return r >= Low && r < High;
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
  // Above -kNmea4MaxMagnitude: the first hundredth above it, less half a hundredth.
  const double low = std::max(Low, -kNmea4MaxMagnitude + 0.005);
  return ReadsWithin(Value, low, std::min(High, kNmea4MaxMagnitude)) ? SignedDecimalText(Value)
                                                                      : TFieldText{};
}

TFieldText Nmea4CourseText(Extended Degrees) {
  const auto d = static_cast<double>(Degrees);
  if (!(d >= 0 && d < 360)) return {};
  return ReadsWithin(Degrees, 0, 360) ? DecimalText(Degrees) : DecimalText(0);
}

TFieldText Nmea4DopText(Extended Dop) {
  if (ReadsWithin(Dop, 100, INFINITY)) return DecimalText(99.99);  // the largest it carries
  return ReadsWithin(Dop, 0.005, INFINITY) ? DecimalText(Dop) : TFieldText{};
}

}  // namespace norv
