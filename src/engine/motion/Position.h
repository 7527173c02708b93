#pragma once
// Moving the receiver's position on the WGS84 ellipsoid: rhumb lines for a constant course,
// geodesics towards a waypoint (GeographicLib), written back into the component's DMS fields.
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/model/Geodesy.h"

namespace norv::engine {

// Signed decimal degrees, north and east positive.
struct LatLon {
  long double lat = 0;
  long double lon = 0;
};

LatLon CurrentPosition(const norv::TNorvGPSSimulator& sim);
// The receiver's position as the library's distance routines take it.
norv::TGeoPoint ReceiverPoint(const norv::TNorvGPSSimulator& sim);
// A position in degrees, minutes and seconds as decimal degrees.
LatLon PointOf(const norv::TGeoPoint& point);
// Puts the receiver exactly at a position in degrees, minutes and seconds.
void PlaceAt(norv::TNorvGPSSimulator& sim, const norv::TGeoPoint& point);
// Sets the position from decimal degrees; the longitude is brought into [-180, 180) first. A
// position that is not finite leaves the receiver where it is.
void SetPosition(norv::TNorvGPSSimulator& sim, const LatLon& to);

// Moves `metres` along the rhumb line of a true course. A rhumb line ends at a pole: a step
// that would reach or pass one goes over it along the meridian instead and returns true (the
// course then points the other way).
bool MoveAlongRhumb(norv::TNorvGPSSimulator& sim, long double metres, long double courseDeg);

// The geodesic from the receiver to a point: its length and its azimuths at both ends.
struct GeodesicLeg {
  long double metres = 0;
  long double course = 0;   // at the receiver, [0, 360)
  long double arrival = 0;  // at the point, [0, 360)
};
GeodesicLeg GeodesicTo(const norv::TNorvGPSSimulator& sim, const LatLon& to);
// Moves `metres` along the geodesic that leaves the position on `courseDeg`; returns its
// azimuth at the new position, [0, 360) (the course as it now is).
long double MoveAlongGeodesic(norv::TNorvGPSSimulator& sim, long double metres,
                              long double courseDeg);

// An angle in degrees brought into [0, 360).
long double NormalizeDegrees(long double deg);

}  // namespace norv::engine
