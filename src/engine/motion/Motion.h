#pragma once
// How the receiver moves from one epoch to the next.
#include <cstddef>
#include <optional>
#include <string>

#include "motion/MagneticHeading.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "norv/nmea/Nmea4Steering.h"

namespace norv::engine {

enum class MotionMode { Static, Constant, Route };
enum class RouteEnd { Stop, Repeat };

struct MotionSettings {
  MotionMode mode = MotionMode::Constant;
  RouteEnd routeEnd = RouteEnd::Stop;
  long double arrivalRadiusNm = 0.1L;  // around each waypoint, for the 4.11 profile's AAM
  bool magneticHeadingSet = false;     // the scenario sets Magnetic_Heading itself
};

// Parses "static" / "constant" / "route" and "stop" / "repeat" (any letter case); false if unknown.
bool ParseMotionMode(const std::string& text, MotionMode& mode);
bool ParseRouteEnd(const std::string& text, RouteEnd& end);
const char* MotionModeName(MotionMode mode);

// Advances the position by Speed (knots) over a step of simulated time on the WGS84 ellipsoid:
// along the rhumb line of Heading in constant mode, along the geodesic to each waypoint of the
// active route in turn in route mode. Whenever it sets the heading (a route's steering, the
// course turning round over a pole) the magnetic heading follows, also one set by hand: the
// vessel has turned.
class Motion {
 public:
  Motion(norv::TNorvGPSSimulator& sim, MotionSettings settings)
      : FSim(sim), FSettings(settings), FMagnetic(settings.magneticHeadingSet) {}

  void Advance(double seconds);
  const MotionSettings& Settings() const { return FSettings; }
  // Whether the magnetic heading goes with the heading; the timeline's events change it too.
  MagneticFollower& Magnetic() { return FMagnetic; }
  // A new mode from now on (a timeline's follow, goto); a route starts at its first waypoint. A
  // stopped vessel gets its speed back.
  void Change(MotionSettings settings) {
    Resume();
    FSettings = settings;
    FTarget = 0;
    FArrived = FRouteFinished = false;
    FLegStart.reset();
  }
  // A timeline's stop: the vessel stands, and its sentences say speed 0.
  void Stop();
  // While stopped, a speed set since (a set, a ramp's step) is kept for Start and the reported
  // speed goes back to 0.
  void HoldStopped();
  // A route or a goto steers the heading (also while stopped, to go on after a start).
  bool RouteSteers() const;
  // A timeline's start: after a stop, the mode and speed it stopped with (on a route, towards the
  // waypoint it was heading for; a speed set while stopped stands); a static scenario's vessel
  // moves on its heading; one moving already goes on as it is.
  void Start();
  // Route mode: the index in the active route of the waypoint steered to. It stays on a waypoint
  // for the epoch that arrives on it; the step after heads for the next.
  std::size_t TargetIndex() const { return FTarget; }
  bool RouteFinished() const { return FRouteFinished; }
  // What the 4.11 profile's AAM reports, with the arrival radius: in route mode the waypoint
  // steered to and where its leg started (where the motion began heading for it, or the
  // receiver's position until it has). A finished route keeps its last waypoint, arrived on.
  // None in the other modes, or once no entry of the route is left to steer to: no AAM.
  std::optional<norv::TNmea4Steering> Steering() const;

 private:
  void AdvanceConstant(long double metres);
  void AdvanceRoute(long double metres);
  void NextTarget();
  // Sets Heading and Magnetic_Heading with it.
  void Steer(long double trueCourse);
  void EndOfRoute();
  void Resume();
  // The mode that steers: the one a stop interrupted, else the current one.
  MotionMode SteeringMode() const;

  norv::TNorvGPSSimulator& FSim;
  MotionSettings FSettings;
  std::size_t FTarget = 0;
  bool FArrived = false;  // on the target since the last step
  bool FRouteFinished = false;
  std::optional<norv::TGeoPoint> FLegStart;
  MagneticFollower FMagnetic;
  struct Stopped {
    MotionMode mode;
    long double speed;
  };
  std::optional<Stopped> FStopped;  // what a stop interrupted
};

}  // namespace norv::engine
