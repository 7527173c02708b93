// The 4.11 profile's members of TNorvGPSSimulator: the profile's sentences over a view of the
// component, and the satellites its GSAs list as used.
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/nmea/Nmea4Sentences.h"
#include "norv/nmea/UsedInGSA.h"

namespace norv {

TNmea4Epoch TNorvGPSSimulator::GetNMEA4(std::string_view Talker) const {
  return Nmea4Sentences(View(), FState.Commands, Talker);
}

TNmea4Epoch TNorvGPSSimulator::GetNMEA4(std::string_view Talker,
                                        const TNmea4Steering& Steering) const {
  return Nmea4Sentences(View(), FState.Commands, Talker, Steering);
}

TUsedSatellites TNorvGPSSimulator::GetNMEA4UsedSatellites() const {
  return UsedInNmea4GSA(FSatelliteTable);
}

}  // namespace norv
