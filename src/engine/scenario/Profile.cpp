/*
 * Reads a profile name and a talker from text, and forms one epoch's sentences in the chosen
 * profile from the component's state.
 */
#include "scenario/Profile.h"

#include "norv/framework/SysUtils.h"

namespace norv::engine {

std::optional<OutputProfile> ParseProfile(const std::string& text) {
  // The text is upper-cased first, so "Nmea4" and "nmea4" both match.
  const std::string name = norv::UpperCase(text);
  if (name == "CLASSIC") return OutputProfile::Classic;
  if (name == "NMEA4") return OutputProfile::Nmea4;
  return std::nullopt;
}

bool IsTalker(const std::string& text) {
  // No case folding happens here, unlike ParseProfile: "gn" is refused.
  return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

std::string EpochText(const norv::TNorvGPSSimulator& sim, const ProfileSettings& settings,
                      const std::optional<norv::TNmea4Steering>& steering) {
  // The classic profile ignores the talker and the steering.
  if (settings.profile == OutputProfile::Classic) return sim.GetNMEA();
  if (steering) return sim.GetNMEA4(settings.talker, *steering).Text();
  return sim.GetNMEA4(settings.talker).Text();
}

}  // namespace norv::engine
