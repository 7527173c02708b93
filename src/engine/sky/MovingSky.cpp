// The moving sky applied to the component through its public setters.
#include "sky/MovingSky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

#include "norv/nmea/UsedSatellites.h"
#include "orbits/Dops.h"
#include "sky/HandDops.h"

namespace norv::engine {

namespace {

// Rounds to the whole degrees GSV shows: an azimuth of 359.6 rounds to 360 and wraps to 0, and an
// elevation just below the horizon shows as 0.
norv::engine::orbits::TLookAngle Rounded(const norv::engine::orbits::TLookAngle& a) {
  double azimuth = std::round(a.AzimuthDeg);
  if (azimuth >= 360) azimuth = 0;
  return {azimuth, std::clamp(std::round(a.ElevationDeg), 0.0, 90.0)};
}

// The DOPs of the satellites the profile's GSAs list as used, at the angles GSV shows: one
// receiver clock for the classic GSA, one per system for the 4.11 GSAs.
std::optional<norv::engine::orbits::TDops> DopsOfUsed(const norv::TNorvGPSSimulator& sim,
                                              OutputProfile profile) {
  // The used list must match the GSAs the profile prints, so the DOPs agree with those sentences.
  const norv::TUsedSatellites used = profile == OutputProfile::Classic
                                         ? sim.GetGSAUsedSatellites()
                                         : sim.GetNMEA4UsedSatellites();
  // Only the first used.size() entries are filled, and only those go into the spans below.
  std::array<norv::engine::orbits::TLookAngle, norv::TUsedSatellites::kCapacity> angles;
  std::array<norv::TSatelliteType, norv::TUsedSatellites::kCapacity> systems;
  for (std::size_t i = 0; i < used.size(); ++i) {
    // The angles are the component's reported integers, not the orbit model's, so the DOPs match
    // the angles GSV shows.
    angles[i] = {static_cast<double>(used[i].Azimuth()), static_cast<double>(used[i].Elevation())};
    systems[i] = used[i].SatelliteType();
  }
  const std::span<const norv::engine::orbits::TLookAngle> shown(angles.data(), used.size());
  return profile == OutputProfile::Classic
             ? norv::engine::orbits::DopsOf(shown)
             : norv::engine::orbits::DopsOf(shown, std::span(systems.data(), used.size()));
}

}  // namespace

norv::engine::orbits::TGeodetic ReceiverPlace(const norv::TNorvGPSSimulator& sim) {
  // Extended values are narrowed to double, and the height is altitude plus geoid height.
  return {static_cast<double>(sim.GetLatitudeAsDecimalDegrees()),
          static_cast<double>(sim.GetLongitudeAsDecimalDegrees()),
          static_cast<double>(sim.Altitude() + sim.Geo_Height())};
}

MovingSky::MovingSky(norv::TNorvGPSSimulator& sim, const norv::engine::orbits::TSkySettings& settings)
    : FSim(sim), FModel(settings), FFixQuality(sim.FixQuality() > 0 ? sim.FixQuality() : 1) {
  FSim.ResetSatellites();  // satellites from a file give way to the orbits
}

void MovingSky::Apply(norv::TDateTime utc, OutputProfile profile) {
  // The sky is computed at the receiver's present place on every call, so a moving receiver sees
  // it change.
  const norv::engine::orbits::TSky& sky = FModel.At(ReceiverPlace(FSim), utc);
  for (const norv::engine::orbits::TSkySatellite& s : sky.Satellites) {
    const norv::engine::orbits::TLookAngle shown = Rounded(s.Angle);
    // Unused satellites are set with a signal to noise ratio of 0.
    FSim.SetSatellite(s.Code, s.Used, static_cast<std::int32_t>(shown.ElevationDeg),
                      static_cast<std::int32_t>(shown.AzimuthDeg),
                      s.Used ? s.SignalToNoiseRatio : 0, s.System);
  }
  // The satellites must be set first, because DopsOfUsed reads the used lists back from the
  // component; in the other order the DOPs would describe the previous epoch's satellites.
  const auto dops = sky.Dops ? DopsOfUsed(FSim, profile) : std::nullopt;
  const norv::engine::orbits::TDops shown = dops.value_or(norv::engine::orbits::TDops{kLargestDOP, kLargestDOP, kLargestDOP});
  // The setters refuse 100 and above, so each solved DOP is capped at 99.9.
  FSim.SetPDOP(std::min(shown.PDOP, kLargestDOP));
  FSim.SetHDOP(std::min(shown.HDOP, kLargestDOP));
  FSim.SetVDOP(std::min(shown.VDOP, kLargestDOP));
  // With no DOPs the fix quality is 0; otherwise it is the one saved at construction.
  FSim.SetFixQuality(dops ? FFixQuality : 0);
}

}  // namespace norv::engine
