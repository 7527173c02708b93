#pragma once
// TNmea4Steering: what a host that steers along the active route tells the 4.11 profile's AAM.
#include <cstddef>
#include <optional>

#include "norv/framework/Types.h"
#include "norv/model/Geodesy.h"

namespace norv {

struct TNmea4Steering {
  // Index, in the active route's entries, of the waypoint being steered to.
  std::size_t Entry = 0;
  // Where the leg to that waypoint started; none: at the waypoint of the entry before it.
  std::optional<TGeoPoint> LegStart;
  // Radius of the arrival circle around the waypoint, in nautical miles (> 0).
  Extended ArrivalRadiusNm = 0.1L;
};

}  // namespace norv
