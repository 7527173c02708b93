#pragma once
// The scenario's [Sky] section and the applier that moves the component's satellites along
// their orbits, epoch by epoch, through the component's public setters.
#include <filesystem>
#include <optional>

#include "profile/Profile.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "orbits/Sky.h"

namespace norv::engine {

// [Sky] Model=fixed|orbits, ElevationMask=<degrees, 0-90>, Systems=GPS,GLONASS,BeiDou, Seed=<n>.
// Fixed (the default, and the choice of a scenario without [Sky]): the satellites stay as
// the scenario set them.
struct SkySettings {
  bool orbits = false;
  bool named = false;  // the scenario gives Model=
  norv::engine::orbits::TSkySettings sky;
};

// The receiver's place for the orbits: its latitude, longitude, and altitude plus geoid
// height as the height above the ellipsoid.
norv::engine::orbits::TGeodetic ReceiverPlace(const norv::TNorvGPSSimulator& sim);

// Drives the component from the orbits. The satellites used (at most twelve of each system,
// the highest first) are the active ones, at their rounded elevation and azimuth; all others
// are inactive. The DOPs handed to it are those of exactly the satellites the profile's GSAs
// list as used, as the component reports them, at the angles its GSV shows, so that its
// sentences agree with one another: classic, solved with one receiver clock; nmea4, solved with
// one clock per system as a multi-system receiver does. Fewer satellites
// than unknowns (four; nmea4: three plus one per system), or no position from them: fix
// quality 0 and every DOP at 99.9, the largest the DOP setters accept (they refuse 100 and
// above); otherwise the scenario's fix quality (1 if it had none) and each DOP capped at 99.9
// likewise.
class MovingSky {
 public:
  MovingSky(norv::TNorvGPSSimulator& sim, const norv::engine::orbits::TSkySettings& settings);
  // Sets the satellites, DOPs and fix quality for Utc at the receiver's present position, the
  // DOPs for the sentences of Profile.
  void Apply(norv::TDateTime utc, OutputProfile profile);

 private:
  norv::TNorvGPSSimulator& FSim;
  norv::engine::orbits::TSkyModel FModel;
  std::int32_t FFixQuality;
};

}  // namespace norv::engine
