/*
 * Checks a waypoint file and a route after the library's loaders have accepted them, and returns
 * warning text instead of refusing. CheckWayPointFile rereads the file as INI and passes each axis
 * of each section to BeyondLimit, placing each message with the INI reader's Place. RouteProblem
 * looks up each waypoint name of the route in the list.
 */
#include "scenario/NavigationFileCheck.h"

#include "norv/framework/IniFile.h"
#include "norv/framework/SysUtils.h"
#include "values/PositionCheck.h"

namespace norv::engine {

std::vector<std::string> CheckWayPointFile(const std::filesystem::path& file) {
  std::vector<std::string> warnings;
  const norv::TIniFile ini(file);
  for (const std::string& section : ini.ReadSections())
    for (const TAxis& axis : kAxes) {
      const std::string name = axis.Name;
      // A missing key reads as 0, so a section without these keys is checked as 0°0'0". Degrees
      // and minutes are read as whole numbers and seconds as a float.
      const TAngleFields fields{
          static_cast<long double>(ini.ReadInteger(section, name + "_Degree", 0)),
          static_cast<long double>(ini.ReadInteger(section, name + "_Minute", 0)),
          ini.ReadFloat(section, name + "_Second", 0)};
      // The warning is placed at the _Degree key even when the minutes or seconds carry the angle
      // past the limit.
      if (const std::string why = BeyondLimit(axis, fields); !why.empty())
        warnings.push_back(ini.Place(section, name + "_Degree") + why);
    }
  return warnings;
}

std::string RouteProblem(const norv::TRoute& route, const norv::TWayPoints& list) {
  const std::string name = "route '" + norv::Excerpt(route.Name()) + "'";
  if (route.WayPoints().empty()) return name + " names no waypoint";
  constexpr int kNamed = 5;  // a long route's message names the first few
  std::string missing;
  int count = 0;
  // The count goes on past kNamed so the tail is exact: with 7 names missing, five are quoted and
  // " and 2 more" follows. A name repeated in the route counts each time.
  for (const std::string& w : route.WayPoints())
    if (list.GetByName(w) == nullptr && ++count <= kNamed)
      missing += (missing.empty() ? "'" : ", '") + norv::Excerpt(w) + "'";
  if (count == 0) return {};
  if (count > kNamed) missing += " and " + std::to_string(count - kNamed) + " more";
  return name + " names waypoints the list does not hold: " + missing;
}

}  // namespace norv::engine
