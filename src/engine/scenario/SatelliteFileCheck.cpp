#include "scenario/SatelliteFileCheck.h"

#include <cstdint>

#include "norv/framework/IniFile.h"
#include "norv/framework/SysUtils.h"
#include "values/Numbers.h"

namespace norv::engine {

namespace {

// Digits, with a sign or not.
bool IsWholeNumber(const std::string& text) {
  const std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
}

// A whole number the loader's 32-bit reader takes; beyond it, the loader reads 0.
bool Fits32Bits(const std::string& text) {
  return ReadWhole(text, INT32_MIN, INT32_MAX).has_value();
}

bool IsSatelliteType(const std::string& text) {
  const std::string t = norv::UpperCase(text);
  return t == "GPS" || t == "GLONASS" || t == "GL" || t == "BEIDOU" || t == "BD";
}

// What is wrong with one key's value, or "" when nothing is.
std::string Problem(const std::string& key, const std::string& value) {
  const std::string name = norv::UpperCase(key);
  if (name == "ELEVATION" || name == "AZIMUTH" || name == "SNR")
    return !IsWholeNumber(value) ? "'" + norv::Excerpt(value) + "' is not a whole number"
           : !Fits32Bits(value)  ? "'" + norv::Excerpt(value) + "' is beyond a 32-bit whole number"
                                 : "";
  if (name == "TYPE")
    return IsSatelliteType(value) ? ""
                                  : "'" + norv::Excerpt(value) + "' is not GPS, GLONASS or BeiDou";
  if (name == "ACTIVE")  // the loader reads anything but a whole number as 0: off
    return IsWholeNumber(value) && Fits32Bits(value)
               ? ""
               : "'" + norv::Excerpt(value) + "' is not 1 or 0 (read as 0: the satellite is off)";
  return "unknown key (expected Active, Elevation, Azimuth, SNR, Type)";
}

}  // namespace

std::vector<std::string> CheckSatelliteFile(const std::filesystem::path& file) {
  std::vector<std::string> warnings;
  const norv::TIniFile ini(file);
  for (const std::string& section : ini.ReadSections())
    for (const std::string& key : ini.ReadSection(section)) {
      const std::string problem = Problem(key, ini.ReadString(section, key, ""));
      if (!problem.empty()) warnings.push_back(ini.Place(section, key) + problem);
    }
  return warnings;
}

}  // namespace norv::engine
