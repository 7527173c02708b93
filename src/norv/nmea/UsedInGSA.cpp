/*
 * Finds the active satellites that each profile's GSA sentences report as used. The classic list
 * is TConstellations' used prefix. The 4.11 list joins every system's fix satellites from
 * TNmea4Numbering, then sorts them by code.
 */
#include "norv/nmea/UsedInGSA.h"

#include <algorithm>
#include <array>

#include "norv/nmea/Nmea4Numbering.h"
#include "norv/nmea/Sentence.h"

namespace norv {

static_assert(TConstellations::kUsedSlots <= TUsedSatellites::kCapacity);
// The capacity is exactly the 4.11 slots per system times the number of systems.
static_assert(TNmea4Numbering::kUsedSlots * kNmea4Systems.size() == TUsedSatellites::kCapacity);

TUsedSatellites UsedInGSA(const TSatelliteTable& Table) {
  return TUsedSatellites(TConstellations(Table).Used());
}

TUsedSatellites UsedInNmea4GSA(const TSatelliteTable& Table) {
  const TNmea4Numbering numbering(Table);
  std::array<const TSatellite*, TUsedSatellites::kCapacity> used;
  std::size_t count = 0;
  for (const TNmea4System& system : kNmea4Systems)
    for (const TNumberedSatellite& s : numbering.UsedInFix(system.Type))
      used[count++] = s.Satellite;
  // The list was filled system by system, so it is sorted here into one ascending code order.
  std::sort(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(count),
            [](const TSatellite* a, const TSatellite* b) {
              return a->PseudoRandomCode() < b->PseudoRandomCode();
            });
  return TUsedSatellites({used.data(), count});
}

}  // namespace norv
