// The arrival radii the 4.11 AAM carries.
#include "norv/nmea/Nmea4Steering.h"

#include "norv/nmea/FieldFormat.h"

namespace norv {

// The field's text is RRound's value (the writer of every two-decimal field), so the upper
// bound is checked on that: a radius just below 10000000 rounds up to it.
bool IsArrivalRadiusNm(Extended RadiusNm) {
  return RadiusNm >= kMinArrivalRadiusNm && RadiusNm < kMaxArrivalRadiusNm &&
         RRound(static_cast<double>(RadiusNm)) < static_cast<double>(kMaxArrivalRadiusNm);
}

}  // namespace norv
