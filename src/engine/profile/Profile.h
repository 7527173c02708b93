#pragma once
// The output profile of a run: the component's classic sentences or the NMEA 0183 4.11 profile,
// and its talker.
#include <filesystem>
#include <optional>
#include <string>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/engine/OutputProfile.h"
#include "norv/nmea/Nmea4Steering.h"

namespace norv::engine {

using OutputProfile = TOutputProfile;

struct ProfileSettings {
  OutputProfile profile = OutputProfile::Classic;
  std::string talker = "GN";  // of the nmea4 profile
  bool named = false;         // the scenario gives Profile=; a host may choose otherwise
};

// "classic" or "nmea4", any letter case.
std::optional<OutputProfile> ParseProfile(const std::string& text);
// Two capital letters.
bool IsTalker(const std::string& text);

// One epoch of the chosen profile from the component's current state; the 4.11 profile's AAM
// reports the waypoint the motion steers to, and none without one.
std::string EpochText(const norv::TNorvGPSSimulator& sim, const ProfileSettings& settings,
                      const std::optional<norv::TNmea4Steering>& steering);

}  // namespace norv::engine
