#pragma once
// Which active satellites of a table each profile's GSA sentences list as used, by the rules the
// sentences themselves follow.
#include "norv/nmea/UsedSatellites.h"
#include "norv/satellites/SatelliteTable.h"

namespace norv {

// The classic GSA's slots: the lowest twelve active codes, whatever the fix quality.
TUsedSatellites UsedInGSA(const TSatelliteTable& Table);
// The 4.11 GSAs' lists while the epoch has a fix: of each system, the first twelve it numbers
// (a number once, the lowest code keeps it), all of them in ascending code order.
TUsedSatellites UsedInNmea4GSA(const TSatelliteTable& Table);

}  // namespace norv
