// The moving sky applied to the component through its public setters.
#include "sky/MovingSky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "sky/HandDops.h"
#include "norv/nmea/Nmea4Builder.h"
#include "norv/nmea/Nmea4Systems.h"
#include "orbits/Dops.h"

namespace norv::engine {

namespace {

// The classic GSA's slots: the component lists the lowest active codes in them.
constexpr std::size_t kListedInGSA = 12;

norv::engine::orbits::TLookAngle Rounded(const norv::engine::orbits::TLookAngle& a) {
  double azimuth = std::round(a.AzimuthDeg);
  if (azimuth >= 360) azimuth = 0;
  return {azimuth, std::clamp(std::round(a.ElevationDeg), 0.0, 90.0)};
}

// The active satellites, offered in code order, that the profile's GSAs list as used, and the
// DOPs of those: the classic GSA's twelve lowest codes with one receiver clock, or the 4.11
// GSAs' first kUsedSlots of each system that it numbers (a number once, the first code keeps
// it) with one clock per system.
class ListedInGSA {
 public:
  explicit ListedInGSA(OutputProfile profile) : FProfile(profile) {}

  void Offer(norv::TSatelliteType system, std::uint16_t code, const norv::engine::orbits::TLookAngle& a) {
    if (FProfile == OutputProfile::Classic) {
      if (FAngles.size() < kListedInGSA) FAngles.push_back(a);
      return;
    }
    const auto number = norv::Nmea4SatelliteNumber(system, code);
    Numbers& taken = FNumbers[system];
    const auto end = taken.numbers.begin() + static_cast<std::ptrdiff_t>(taken.count);
    if (!number || taken.count == taken.numbers.size() ||
        std::find(taken.numbers.begin(), end, *number) != end)
      return;
    taken.numbers[taken.count++] = *number;
    FAngles.push_back(a);
    FSystems.push_back(system);
  }

  std::optional<norv::engine::orbits::TDops> Dops() const {
    return FProfile == OutputProfile::Classic ? norv::engine::orbits::DopsOf(FAngles)
                                              : norv::engine::orbits::DopsOf(FAngles, FSystems);
  }

 private:
  OutputProfile FProfile;
  std::vector<norv::engine::orbits::TLookAngle> FAngles;
  std::vector<norv::TSatelliteType> FSystems;
  struct Numbers {
    std::array<std::uint8_t, norv::TNmea4Builder::kUsedSlots> numbers;
    std::size_t count = 0;
  };
  std::array<Numbers, norv::kNmea4Systems.size()> FNumbers;
};

}  // namespace

norv::engine::orbits::TGeodetic ReceiverPlace(const norv::TNorvGPSSimulator& sim) {
  return {static_cast<double>(sim.GetLatitudeAsDecimalDegrees()),
          static_cast<double>(sim.GetLongitudeAsDecimalDegrees()),
          static_cast<double>(sim.Altitude() + sim.Geo_Height())};
}

MovingSky::MovingSky(norv::TNorvGPSSimulator& sim, const norv::engine::orbits::TSkySettings& settings)
    : FSim(sim), FModel(settings), FFixQuality(sim.FixQuality() > 0 ? sim.FixQuality() : 1) {
  FSim.ResetSatellites();  // satellites from a file give way to the orbits
}

void MovingSky::Apply(norv::TDateTime utc, OutputProfile profile) {
  const norv::engine::orbits::TSky& sky = FModel.At(ReceiverPlace(FSim), utc);
  ListedInGSA listed(profile);
  for (const norv::engine::orbits::TSkySatellite& s : sky.Satellites) {
    const norv::engine::orbits::TLookAngle shown = Rounded(s.Angle);
    FSim.SetSatellite(s.Code, s.Used, static_cast<std::int32_t>(shown.ElevationDeg),
                      static_cast<std::int32_t>(shown.AzimuthDeg),
                      s.Used ? s.SignalToNoiseRatio : 0, s.System);
    if (s.Used) listed.Offer(s.System, s.Code, shown);
  }
  const auto dops = sky.Dops ? listed.Dops() : std::nullopt;
  const norv::engine::orbits::TDops shown = dops.value_or(norv::engine::orbits::TDops{kLargestDOP, kLargestDOP, kLargestDOP});
  FSim.SetPDOP(std::min(shown.PDOP, kLargestDOP));
  FSim.SetHDOP(std::min(shown.HDOP, kLargestDOP));
  FSim.SetVDOP(std::min(shown.VDOP, kLargestDOP));
  FSim.SetFixQuality(dops ? FFixQuality : 0);
}

}  // namespace norv::engine
