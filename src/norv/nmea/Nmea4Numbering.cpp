/*
 * Gives each active satellite its system's number in one scan of the records, keeping each number
 * for the first record that claims it and counting the rest as shared or unnumbered.
 */
#include "norv/nmea/Nmea4Numbering.h"

#include <bitset>

namespace norv {

TNmea4Numbering::TNmea4Numbering(const TSatelliteTable& Table) {
  // One bit per possible 8-bit number, per system, set once an earlier record holds that number.
  std::array<std::bitset<256>, kNmea4Systems.size()> taken;
  for (const TSatellite& s : Table.Records()) {
    if (!s.Active()) continue;
    const TSatelliteType type = s.SatelliteType();
    const auto number = Nmea4SatelliteNumber(type, s.PseudoRandomCode());
    if (!number) {
      ++FUnnumbered;
    } else if (taken[type].test(*number)) {
      ++FSharedNumber;
    } else {
      taken[type].set(*number);
      FInView[type][FInViewCount[type]++] = {*number, &s};
    }
  }
}

bool TNmea4Numbering::AnyInView() const {
  return std::any_of(FInViewCount.begin(), FInViewCount.end(),
                     [](std::size_t count) { return count != 0; });
}

}  // namespace norv
