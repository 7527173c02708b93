#include "norv/nmea/Nmea4Fields.h"

#include <cmath>

#include "norv/nmea/FieldFormat.h"

namespace norv {

namespace {

// Value as its two-decimal text reads, or NaN for a value that is not finite as a double.
double Rounded(Extended Value) {
  const auto v = static_cast<double>(Value);
  return std::isfinite(v) ? RRound(v) : NAN;
}

}  // namespace

TFieldText Nmea4DecimalText(Extended Value, double Low, double High) {
  const double r = Rounded(Value);
  return r >= Low && r < High ? DecimalText(Value) : TFieldText{};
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
