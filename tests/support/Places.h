#pragma once
// Places given in degrees, minutes, seconds and sides: the receiver put there, a waypoint made
// there, each through the component's eight setters of a position.
#include <string>

#include "norv/core/TNorvGPSSimulator.h"
#include "norv/model/Geodesy.h"
#include "norv/navigation/WayPoint.h"

namespace norv::test {

inline TGeoPoint DmsPoint(int LatDeg, int LatMin, long double LatSec, TCardinalPoint LatDir,
                          int LonDeg, int LonMin, long double LonSec, TCardinalPoint LonDir) {
  return {{LatDeg, LatMin, LatSec, LatDir}, {LonDeg, LonMin, LonSec, LonDir}};
}

inline void SetPosition(TNorvGPSSimulator& Sim, const TGeoPoint& P) {
  Sim.SetLatDeg(P.Latitude.Degree);
  Sim.SetLatMin(P.Latitude.Minute);
  Sim.SetLatSec(P.Latitude.Second);
  Sim.SetLatDir(P.Latitude.Direction);
  Sim.SetLongDeg(P.Longitude.Degree);
  Sim.SetLongMin(P.Longitude.Minute);
  Sim.SetLongSec(P.Longitude.Second);
  Sim.SetLongDir(P.Longitude.Direction);
}

// A new waypoint Name at P, for a TWayPoints to own.
inline TWayPoint* NewWayPoint(const std::string& Name, const TGeoPoint& P) {
  auto* w = new TWayPoint(Name);
  w->SetLatDeg(P.Latitude.Degree);
  w->SetLatMin(P.Latitude.Minute);
  w->SetLatSec(P.Latitude.Second);
  w->SetLatDir(P.Latitude.Direction);
  w->SetLongDeg(P.Longitude.Degree);
  w->SetLongMin(P.Longitude.Minute);
  w->SetLongSec(P.Longitude.Second);
  w->SetLongDir(P.Longitude.Direction);
  return w;
}

}  // namespace norv::test
