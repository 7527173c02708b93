#pragma once
// The 4.11 profile's numeric field texts: the shared two-decimal writer, held to each field's
// NMEA 0183 range. A value the field cannot carry goes out as an empty field (the component's
// setters, which are its contract, accept more than a field holds). Internal to nmea/.
#include "norv/framework/Types.h"
#include "norv/nmea/FieldText.h"

namespace norv {

// The largest magnitude a metres or speed field carries, exclusive: seven integer digits and
// two decimals, which a 32-bit count of hundredths (how fixed-point readers keep a field) still
// holds, far above anything a receiver on the ground, in the air or in low orbit reports, and
// far below the 1E15 where the shared writer turns to exponent form.
inline constexpr double kNmea4MaxMagnitude = 1e7;

// DecimalText(Value) when Value, rounded to two decimals as that text shows it, lies in
// [Low, High) and its magnitude below kNmea4MaxMagnitude; an empty field otherwise (a NaN or
// infinity too). A negative value is rounded as
// its magnitude is: -47.3 reads -47.3, where the classic fields' rounding reads -47.29.
TFieldText Nmea4DecimalText(Extended Value, double Low = -kNmea4MaxMagnitude,
                            double High = kNmea4MaxMagnitude);
// A course or heading, 0 to 359.99: one that rounds to 360 is north and goes out as 0; a value
// outside [0, 360) is empty.
TFieldText Nmea4CourseText(Extended Degrees);
// A dilution of precision, 0.01 to 99.99: empty for 0 (never set; no geometry gives it) and for
// anything that rounds to 0; one that rounds to 100 or more goes out as 99.99, the largest the
// field carries, so a poor geometry still reads as poor and PDOP stays at least HDOP and VDOP.
TFieldText Nmea4DopText(Extended Dop);

}  // namespace norv
