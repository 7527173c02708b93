#include "scenario/Profile.h"

#include "norv/engine/Errors.h"
#include "norv/framework/IniFile.h"
#include "norv/framework/SysUtils.h"

namespace norv::engine {

std::optional<OutputProfile> ParseProfile(const std::string& text) {
  const std::string name = norv::UpperCase(text);
  if (name == "CLASSIC") return OutputProfile::Classic;
  if (name == "NMEA4") return OutputProfile::Nmea4;
  return std::nullopt;
}

bool IsTalker(const std::string& text) {
  return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

void ReadOutputSection(const std::filesystem::path& scenario, ProfileSettings& Settings) {
  const norv::TIniFile ini(scenario);
  const auto fail = [&](const std::string& key, const std::string& why) {
    throw EScenarioError(scenario.string(), ini.ValueLine("Output", key), "Output", key, why);
  };
  for (const std::string& key : ini.ReadSection("Output")) {
    const std::string name = norv::UpperCase(key), text = ini.ReadString("Output", key, "");
    if (name == "PROFILE") {
      const auto profile = ParseProfile(text);
      if (!profile)
        fail(key, "Profile must be classic or nmea4, not '" + norv::Excerpt(text) + "'");
      Settings.profile = *profile;
    } else if (name == "TALKER") {
      if (!IsTalker(text))
        fail(key, "Talker must be two capital letters, not '" + norv::Excerpt(text) + "'");
      Settings.talker = text;
    } else {
      fail(key, "unknown key (expected Profile, Talker)");
    }
  }
}

std::string EpochText(const norv::TNorvGPSSimulator& sim, const ProfileSettings& settings,
                      const std::optional<norv::TNmea4Steering>& steering) {
  if (settings.profile == OutputProfile::Classic) return sim.GetNMEA();
  if (steering) return sim.GetNMEA4(settings.talker, *steering).Text();
  return sim.GetNMEA4(settings.talker).Text();
}

}  // namespace norv::engine
