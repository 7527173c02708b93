#include "motion/Motion.h"

#include "motion/Position.h"
#include "norv/framework/SysUtils.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoint.h"
#include "norv/navigation/WayPoints.h"

namespace norv::engine {

namespace {

constexpr long double kMetresPerNauticalMile = 1852;

}  // namespace

bool ParseMotionMode(const std::string& text, MotionMode& mode) {
  const std::string t = norv::UpperCase(text);
  if (t == "STATIC") mode = MotionMode::Static;
  else if (t == "CONSTANT") mode = MotionMode::Constant;
  else if (t == "ROUTE") mode = MotionMode::Route;
  else return false;
  return true;
}

bool ParseRouteEnd(const std::string& text, RouteEnd& end) {
  const std::string t = norv::UpperCase(text);
  if (t == "STOP") end = RouteEnd::Stop;
  else if (t == "REPEAT") end = RouteEnd::Repeat;
  else return false;
  return true;
}

const char* MotionModeName(MotionMode mode) {
  switch (mode) {
    case MotionMode::Static: return "static";
    case MotionMode::Constant: return "constant";
    case MotionMode::Route: return "route";
  }
  return "?";
}

void Motion::Advance(double seconds) {
  const long double metres = FSim.Speed() * kMetresPerNauticalMile / 3600 * seconds;
  switch (FSettings.mode) {
    case MotionMode::Static: break;
    case MotionMode::Constant: AdvanceConstant(metres); break;
    case MotionMode::Route: AdvanceRoute(metres); break;
  }
}

void Motion::AdvanceConstant(long double metres) {
  if (MoveAlongRhumb(FSim, metres, FSim.Heading()))
    Steer(NormalizeDegrees(FSim.Heading() + 180));  // over the pole the course turns round
}

// Heads for the current waypoint along the geodesic; a step that would reach it ends on it, so
// the epoch after the arrival reports the position at the waypoint (and the arrival alarm
// fires) with that waypoint still the target, and the next step heads for the next waypoint.
void Motion::AdvanceRoute(long double metres) {
  norv::TRoute* route = FSim.Routes()->ActiveRoute();
  if (route == nullptr || FRouteFinished) return;
  if (FArrived) NextTarget();
  const auto& names = route->WayPoints();
  // Entries the waypoint list does not hold cannot be steered to; pass over them.
  while (FTarget < names.size() && FSim.WayPoints()->GetByName(names[FTarget]) == nullptr)
    ++FTarget;
  if (FTarget >= names.size()) {
    EndOfRoute();
    return;
  }
  if (!FLegStart) FLegStart = ReceiverPoint(FSim);
  const norv::TWayPoint& wp = *FSim.WayPoints()->GetByName(names[FTarget]);
  const GeodesicLeg leg = GeodesicTo(FSim, PointOf(norv::GeoPointOf(wp)));
  // The course reported is the direction of travel where the step ends: a geodesic's azimuth
  // changes along it (and turns round past a pole).
  if (leg.metres > metres) {
    Steer(MoveAlongGeodesic(FSim, metres, leg.course));
    return;
  }
  if (metres > 0 && leg.metres > 0) Steer(leg.arrival);
  PlaceAt(FSim, norv::GeoPointOf(wp));  // exactly on it, in its own fields
  FArrived = true;
  if (FTarget + 1 >= names.size() && FSettings.routeEnd == RouteEnd::Stop) EndOfRoute();
}

// From the waypoint arrived on: the leg to the next entry starts here.
void Motion::NextTarget() {
  FArrived = false;
  FLegStart = ReceiverPoint(FSim);
  ++FTarget;
  const norv::TRoute* route = FSim.Routes()->ActiveRoute();
  if (FTarget >= route->WayPoints().size() && FSettings.routeEnd == RouteEnd::Repeat) FTarget = 0;
}

void Motion::EndOfRoute() {
  if (FSettings.routeEnd == RouteEnd::Repeat) {
    FTarget = 0;
    return;
  }
  FRouteFinished = true;
  FSim.SetSpeed(0);
}

void Motion::Stop() {
  if (!FStopped) FStopped = Stopped{FSettings.mode, FSim.Speed()};
  FSettings.mode = MotionMode::Static;
  FSim.SetSpeed(0);
}

void Motion::HoldStopped() {
  if (!FStopped || FSim.Speed() == 0) return;
  FStopped->speed = FSim.Speed();
  FSim.SetSpeed(0);
}

MotionMode Motion::SteeringMode() const { return FStopped ? FStopped->mode : FSettings.mode; }

bool Motion::RouteSteers() const {
  return SteeringMode() == MotionMode::Route && !FRouteFinished;
}

void Motion::Start() {
  if (FStopped) FSettings.mode = FStopped->mode;
  if (FSettings.mode == MotionMode::Static) FSettings.mode = MotionMode::Constant;
  Resume();
}

// The speed the stop took, or the one set while stopped (HoldStopped keeps it).
void Motion::Resume() {
  HoldStopped();
  if (FStopped) FSim.SetSpeed(FStopped->speed);
  FStopped.reset();
}

void Motion::Steer(long double trueCourse) {
  FSim.SetHeading(trueCourse);
  FMagnetic.Follow();
  FMagnetic.Update(FSim);
}

std::optional<norv::TNmea4Steering> Motion::Steering() const {
  // A stopped vessel keeps the route it stands on.
  if (SteeringMode() != MotionMode::Route) return std::nullopt;
  const norv::TRoute* route = FSim.Routes()->ActiveRoute();
  if (route == nullptr || FTarget >= route->WayPoints().size()) return std::nullopt;
  norv::TNmea4Steering steering;
  steering.ArrivalRadiusNm = FSettings.arrivalRadiusNm;
  steering.Entry = FTarget;
  steering.LegStart = FLegStart ? *FLegStart : ReceiverPoint(FSim);
  return steering;
}

}  // namespace norv::engine
