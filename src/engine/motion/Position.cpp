#include "motion/Position.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norv::engine {

namespace {

const GeographicLib::Geodesic& Wgs84Geodesic() { return GeographicLib::Geodesic::WGS84(); }

// Below the length of one degree of meridian at the equator (110574 m), the shortest anywhere.
constexpr double kShortestMeridianDegreeM = 110000;

// [-180, 180): 180 E is written 180 W.
long double NormalizeLongitude(long double lon) {
  const long double l = std::remainder(lon, 360.0L);
  return l >= 180 ? l - 360 : l;
}

}  // namespace

LatLon CurrentPosition(const norv::TNorvGPSSimulator& sim) {
  return {sim.GetLatitudeAsDecimalDegrees(), sim.GetLongitudeAsDecimalDegrees()};
}

norv::TGeoPoint ReceiverPoint(const norv::TNorvGPSSimulator& sim) {
  return {{sim.Latitude_Degree(), sim.Latitude_Minute(), sim.Latitude_Second(),
           sim.Latitude_Direction()},
          {sim.Longitude_Degree(), sim.Longitude_Minute(), sim.Longitude_Second(),
           sim.Longitude_Direction()}};
}

LatLon PointOf(const norv::TGeoPoint& point) {
  return {norv::DMSToDecimalDegrees(point.Latitude), norv::DMSToDecimalDegrees(point.Longitude)};
}

void PlaceAt(norv::TNorvGPSSimulator& sim, const norv::TGeoPoint& point) {
  sim.SetLatDeg(point.Latitude.Degree);
  sim.SetLatMin(point.Latitude.Minute);
  sim.SetLatSec(point.Latitude.Second);
  sim.SetLatDir(point.Latitude.Direction);
  sim.SetLongDeg(point.Longitude.Degree);
  sim.SetLongMin(point.Longitude.Minute);
  sim.SetLongSec(point.Longitude.Second);
  sim.SetLongDir(point.Longitude.Direction);
}

void SetPosition(norv::TNorvGPSSimulator& sim, const LatLon& to) {
  // A step no double can carry (1e300 knots for 1e10 s) ends nowhere: the receiver stays.
  if (!std::isfinite(to.lat) || !std::isfinite(to.lon)) return;
  norv::TGeoPoint point;
  norv::TDMSAngle& lat = point.Latitude;
  norv::TDMSAngle& lon = point.Longitude;
  sim.LatitudeDecimalDegreesToDMS(std::clamp(to.lat, -90.0L, 90.0L), lat.Degree, lat.Minute,
                                  lat.Second, lat.Direction);
  sim.LongitudeDecimalDegreesToDMS(NormalizeLongitude(to.lon), lon.Degree, lon.Minute,
                                   lon.Second, lon.Direction);
  PlaceAt(sim, point);
}

bool MoveAlongRhumb(norv::TNorvGPSSimulator& sim, long double metres, long double courseDeg) {
  if (!(metres > 0)) return false;  // no step: the position stays exactly as it is
  const LatLon from = CurrentPosition(sim);
  const double lat = static_cast<double>(from.lat), lon = static_cast<double>(from.lon);
  const double course = static_cast<double>(courseDeg), s = static_cast<double>(metres);
  double lat2 = 0, lon2 = 0;
  // Along a rhumb line the meridian arc covered is s cos(course).
  const double towardsPole = s * std::cos(course * std::numbers::pi / 180);
  // A meridian degree is at least 110.57 km long: a step shorter than the degrees left to the
  // pole times 110 km cannot reach it, and needs no geodesic to tell.
  const double degreesToPole = towardsPole > 0 ? 90 - lat : 90 + lat;
  if (towardsPole != 0 && std::fabs(towardsPole) >= degreesToPole * kShortestMeridianDegreeM) {
    const double pole = towardsPole > 0 ? 90 : -90;
    double meridianToPole = 0;
    Wgs84Geodesic().Inverse(lat, lon, pole, lon, meridianToPole);
    if (std::fabs(towardsPole) >= meridianToPole) {
      Wgs84Geodesic().Direct(lat, lon, towardsPole > 0 ? 0 : 180, s, lat2, lon2);
      SetPosition(sim, {lat2, lon2});
      return true;
    }
  }
  if (std::fabs(lat) >= 90) {  // leaving a pole: every course is along a meridian
    Wgs84Geodesic().Direct(lat, lon, course, s, lat2, lon2);
  } else {
    GeographicLib::Rhumb::WGS84().Direct(lat, lon, course, s, lat2, lon2);
  }
  SetPosition(sim, {lat2, lon2});
  return false;
}

GeodesicLeg GeodesicTo(const norv::TNorvGPSSimulator& sim, const LatLon& to) {
  const LatLon from = CurrentPosition(sim);
  double metres = 0, azimuth = 0, azimuthThere = 0;
  Wgs84Geodesic().Inverse(static_cast<double>(from.lat), static_cast<double>(from.lon),
                          static_cast<double>(to.lat), static_cast<double>(to.lon), metres,
                          azimuth, azimuthThere);
  return {metres, NormalizeDegrees(azimuth), NormalizeDegrees(azimuthThere)};
}

long double MoveAlongGeodesic(norv::TNorvGPSSimulator& sim, long double metres,
                              long double courseDeg) {
  if (!(metres > 0)) return NormalizeDegrees(courseDeg);
  const LatLon from = CurrentPosition(sim);
  double lat2 = 0, lon2 = 0, azimuthThere = 0;
  Wgs84Geodesic().Direct(static_cast<double>(from.lat), static_cast<double>(from.lon),
                         static_cast<double>(courseDeg), static_cast<double>(metres), lat2, lon2,
                         azimuthThere);
  SetPosition(sim, {lat2, lon2});
  return NormalizeDegrees(azimuthThere);
}

long double NormalizeDegrees(long double deg) {
  long double d = std::fmod(deg, 360.0L);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

}  // namespace norv::engine
