// The navigation sentences of the 4.11 profile, under the profile's talker:
//   WPL  $--WPL,ddmm.mmmmm,N,dddmm.mmmmm,E,name*hh   once per waypoint of the active route
//   RTE  $--RTE,total,number,c,route,name,...*hh     as many sentences as the names need
//   AAM  $--AAM,entered,passed,radius,N,name*hh      once, for the waypoint steered to; none
//        when the host steers to none
// AAM: entered is A within the arrival radius of the waypoint (the limit included), passed is A
// once the receiver is on or past the line through the waypoint perpendicular to the leg (from
// the steering's leg start, else from the entry before), V without a leg; radius is the arrival
// circle's, in nautical miles. Distances and the perpendicular are taken on the sphere of
// DistanceKm, as the classic sentences measure.
// Names are cut to a fixed length, so that every sentence fits and a waypoint has the same
// identifier in WPL, RTE and AAM; characters that frame sentences become '_'.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "norv/model/Geodesy.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoint.h"
#include "norv/navigation/WayPoints.h"
#include "norv/nmea/Nmea4Builder.h"

namespace norv {

namespace {

constexpr std::size_t kWayPointNameLength = 24;
constexpr std::size_t kRouteNameLength = 16;

// Name cut to Length characters, with every character the sentence framing reserves (and any
// control character) replaced by '_'.
TFieldText NameText(std::string_view Name, std::size_t Length) {
  TFieldText text;
  text.Make([&](char* p) {
    for (char c : Name.substr(0, Length)) {
      const auto u = static_cast<unsigned char>(c);
      const bool reserved = u < 0x20 || u >= 0x7F || c == ',' || c == '*' || c == '$' ||
                            c == '!' || c == '\\' || c == '^' || c == '~';
      *p++ = reserved ? '_' : c;
    }
    return p;
  });
  return text;
}

// A point on the unit sphere.
struct TUnitVector {
  Extended X, Y, Z;
};

TUnitVector UnitVector(const TGeoPoint& Point) {
  const Extended lat = DMSToRadians(Point.Latitude), lon = DMSToRadians(Point.Longitude);
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

TUnitVector Cross(const TUnitVector& a, const TUnitVector& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

Extended Dot(const TUnitVector& a, const TUnitVector& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Below this sine of an angle (6 micrometres on the ground) two points are one place, and a
// point is on a line: far below the 2 cm the position fields resolve, far above the rounding.
constexpr Extended kSamePlace = 1e-12L;

// Whether Position has reached or crossed the great circle through Target perpendicular to the
// leg from Start to Target, on the sphere of the profile's distances: the side of that circle
// the leg continues into is past it. A leg without length (Start at Target or its antipode)
// has no perpendicular: false.
bool PerpendicularPassed(const TGeoPoint& Start, const TGeoPoint& Target,
                         const TGeoPoint& Position) {
  const TUnitVector target = UnitVector(Target);
  // The leg's direction of travel at the target, tangent to the sphere there.
  const TUnitVector ahead = Cross(Cross(UnitVector(Start), target), target);
  const Extended length = std::sqrt(Dot(ahead, ahead));
  if (!(length > kSamePlace)) return false;
  return Dot(UnitVector(Position), ahead) / length >= -kSamePlace;
}

const TRoute* ActiveRoute(const TNmea4Builder& Epoch) {
  return Epoch.View().Routes != nullptr ? Epoch.View().Routes->ActiveRoute() : nullptr;
}

// The waypoint each entry of Route names, null where the list holds none.
std::vector<const TWayPoint*> RouteWayPoints(const TNmea4Builder& Epoch, const TRoute& Route) {
  if (Epoch.View().WayPoints == nullptr) return {Route.WayPoints().size(), nullptr};
  const std::vector<TWayPoint*> found = Epoch.View().WayPoints->GetByNames(Route.WayPoints());
  return {found.begin(), found.end()};
}

// The names of Route split into the groups of its RTE sentences; the digits of the sentence
// count are part of each sentence's length, so the split is redone until the count fits them.
std::vector<std::vector<std::string_view>> SplitRoute(std::string_view Talker,
                                                      std::string_view RouteName,
                                                      const std::vector<TFieldText>& Names) {
  for (std::string counter = "9";; counter += '9') {
    std::vector<std::vector<std::string_view>> groups(1);
    const std::string_view head[] = {counter, counter, "c", RouteName};
    std::size_t length = SentenceLength(Talker, "RTE", head);
    for (const TFieldText& name : Names) {
      if (!groups.back().empty() &&
          length + 1 + name.View().size() > TNmea4Epoch::kMaxSentenceLength) {
        groups.emplace_back();
        length = SentenceLength(Talker, "RTE", head);
      }
      groups.back().push_back(name);
      length += 1 + name.View().size();
    }
    if (std::to_string(groups.size()).size() <= counter.size()) return groups;
  }
}

}  // namespace

void AppendNmea4WPL(TNmea4Builder& Epoch) {
  const TRoute* route = ActiveRoute(Epoch);
  if (route == nullptr) return;
  // An entry the list does not hold has no position to publish.
  for (const TWayPoint* w : RouteWayPoints(Epoch, *route)) {
    if (w == nullptr) continue;
    const TFieldText latitude = ShortLatitudeText(w->Latitude_Degree(), w->Latitude_Minute(),
                                                  w->Latitude_Second(), w->Latitude_Direction());
    const TFieldText longitude =
        ShortLongitudeText(w->Longitude_Degree(), w->Longitude_Minute(), w->Longitude_Second(),
                           w->Longitude_Direction());
    Epoch.Append("WPL", {latitude, longitude, NameText(w->Name(), kWayPointNameLength)});
  }
}

void AppendNmea4RTE(TNmea4Builder& Epoch) {
  const TRoute* route = ActiveRoute(Epoch);
  if (route == nullptr) return;
  const TFieldText routeName = NameText(route->Name(), kRouteNameLength);
  std::vector<TFieldText> names;
  for (const std::string& name : route->WayPoints())
    names.push_back(NameText(name, kWayPointNameLength));
  const auto groups = SplitRoute(Epoch.Talker(), routeName, names);
  const std::string total = std::to_string(groups.size());
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    std::vector<std::string_view> fields{total, number, "c", routeName};
    fields.insert(fields.end(), groups[k].begin(), groups[k].end());
    Epoch.Append(Epoch.Talker(), "RTE", fields);
  }
}

void AppendNmea4AAM(TNmea4Builder& Epoch) {
  const TRoute* route = ActiveRoute(Epoch);
  if (route == nullptr || !Epoch.Steering()) return;
  const TNmea4Steering& steering = *Epoch.Steering();
  const auto wayPoints = RouteWayPoints(Epoch, *route);
  const std::size_t entry = steering.Entry;
  if (entry >= wayPoints.size() || wayPoints[entry] == nullptr) return;
  const TGeoPoint target = GeoPointOf(*wayPoints[entry]);
  const TGeoPoint& position = Epoch.State().Position;
  std::optional<TGeoPoint> legStart = steering.LegStart;
  if (!legStart && entry > 0 && wayPoints[entry - 1] != nullptr)
    legStart = GeoPointOf(*wayPoints[entry - 1]);
  // A NaN distance is no arrival.
  const bool entered =
      DistanceKm(position, target) / kKmPerNauticalMile <= steering.ArrivalRadiusNm;
  const bool passed = legStart && PerpendicularPassed(*legStart, target, position);
  const TFieldText radius = DecimalText(steering.ArrivalRadiusNm);
  Epoch.Append("AAM", {entered ? "A" : "V", passed ? "A" : "V", radius, "N",
                       NameText(route->WayPoints()[entry], kWayPointNameLength)});
}

}  // namespace norv
