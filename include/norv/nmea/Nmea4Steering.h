#pragma once
// TNmea4Steering: what a host that steers along the active route tells the 4.11 profile's AAM.
#include <cstddef>
#include <optional>

#include "norv/Export.h"
#include "norv/framework/Types.h"
#include "norv/model/Geodesy.h"

namespace norv {

// The arrival radii AAM's radius field carries with its two decimals: from 0.01 (its resolution)
// to below 10000000 nautical miles.
inline constexpr Extended kMinArrivalRadiusNm = 0.01L;
inline constexpr Extended kMaxArrivalRadiusNm = 1e7L;

// Whether AAM can report an arrival circle of RadiusNm nautical miles: the radius is at least
// kMinArrivalRadiusNm and its two-decimal text, as the field writes it, is below
// kMaxArrivalRadiusNm (9999999.996 is refused: it would go out as 10000000). False for NaN.
NORV_API bool IsArrivalRadiusNm(Extended RadiusNm);

// The waypoint steered to. A host that steers to none (it is not following a route) passes no
// steering to GetNMEA4, which then sends no AAM.
struct TNmea4Steering {
  // Index, in the active route's entries, of the waypoint being steered to. AAM is sent while
  // it names a waypoint of the list, for that waypoint; for none otherwise.
  std::size_t Entry = 0;
  // Where the leg to that waypoint started; none: at the waypoint of the entry before it. With
  // neither (the first entry, or an earlier entry the list does not hold) there is no leg, and
  // AAM's perpendicular status stays V.
  std::optional<TGeoPoint> LegStart;
  // Radius of the arrival circle around the waypoint, in nautical miles, one IsArrivalRadiusNm
  // takes (GetNMEA4 refuses any other).
  Extended ArrivalRadiusNm = 0.1L;
};

}  // namespace norv
