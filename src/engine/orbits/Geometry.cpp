// Satellite positions, geodetic to Earth-fixed coordinates and look angles.
#include "orbits/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orbits/EarthRotation.h"

namespace norv::engine::orbits {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kWgs84AKm = 6378.137;
constexpr double kWgs84F = 1.0 / 298.257223563;
// The first eccentricity squared, f (2 - f), about 0.0066944.
constexpr double kWgs84E2 = kWgs84F * (2.0 - kWgs84F);

}  // namespace

TSinCos SinCosOfTurns(double Turns) {
  // Within half a turn either way: the library's sine and cosine take their quickest path
  // for the smallest arguments.
  const double angle = 2.0 * std::numbers::pi * (Turns - std::round(Turns));
  return {std::sin(angle), std::cos(angle)};
}

TOrbitFrame FrameOf(const TOrbit& Orbit) {
  const double node = Orbit.NodeDeg * kDegree, i = Orbit.InclinationDeg * kDegree;
  const double r = Orbit.RadiusKm;
  // P lies in the equator towards the node; Q is tilted out of it by the inclination, so at i = 0
  // it is P turned 90 degrees within the equator.
  return {{r * std::cos(node), r * std::sin(node), 0.0},
          {-r * std::sin(node) * std::cos(i), r * std::cos(node) * std::cos(i), r * std::sin(i)},
          SinCosOfTurns(Orbit.ArgumentOfLatitudeDeg / 360.0),
          Orbit.PeriodSeconds};
}

TVector3 SatellitePosition(const TOrbit& Orbit, double Seconds) {
  // A GPS orbit after one sidereal day has advanced two whole turns, so the advance comes out as
  // 0.
  const TVector3 inertial =
      InertialPosition(FrameOf(Orbit), SinCosOfTurns(Seconds / Orbit.PeriodSeconds));
  return InertialToEarthFixed(inertial, SinCosOfTurns(EarthRotationAngleDeg(Seconds) / 360.0));
}

TVector3 GeodeticToEarthFixed(const TGeodetic& Place) {
  const double lat = Place.LatitudeDeg * kDegree, lon = Place.LongitudeDeg * kDegree;
  const double h = Place.HeightM / 1000.0;
  // n is the prime-vertical radius of curvature: at the equator it equals the semi-major axis,
  // 6378.137 km. The z term uses n (1 - e^2), not n, so that a point of height 0 lies on the
  // ellipsoid rather than on a sphere.
  const double n = kWgs84AKm / std::sqrt(1.0 - kWgs84E2 * std::sin(lat) * std::sin(lat));
  return {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
          (n * (1.0 - kWgs84E2) + h) * std::sin(lat)};
}

TLocalFrame LocalFrame(const TGeodetic& Place) {
  const double lat = Place.LatitudeDeg * kDegree, lon = Place.LongitudeDeg * kDegree;
  const double sinLat = std::sin(lat), cosLat = std::cos(lat);
  const double sinLon = std::sin(lon), cosLon = std::cos(lon);
  // Up is the ellipsoid normal at the geodetic latitude, which is not the direction from the
  // Earth's centre.
  return {{-sinLon, cosLon, 0.0},
          {-sinLat * cosLon, -sinLat * sinLon, cosLat},
          {cosLat * cosLon, cosLat * sinLon, sinLat}};
}

TLookAngle LookAngle(const TGeodetic& Place, const TVector3& Observer, const TVector3& Target) {
  const TLocalFrame local = LocalFrame(Place);
  const TVector3 d{Target.X - Observer.X, Target.Y - Observer.Y, Target.Z - Observer.Z};
  // Only the direction of d matters, because LookAngleOf accepts components of any length.
  return LookAngleOf(Dot(d, local.East), Dot(d, local.North), Dot(d, local.Up));
}

}  // namespace norv::engine::orbits
