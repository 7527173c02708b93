// What each timeline event does to the receiver, its motion, its output profile and the faults,
// and the dry run that checks a whole timeline before the run starts.
#include <algorithm>
#include <cstdint>

#include "faults/Faults.h"
#include "norv/engine/Errors.h"
#include "norv/framework/Exception.h"
#include "norv/framework/SysUtils.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoints.h"
#include "values/Numbers.h"
#include "values/ReceiverKeys.h"
#include "values/Refusal.h"
#include "scenario/NavigationFileCheck.h"
#include "scenario/ScenarioKeys.h"
#include "scenario/Timeline.h"

namespace norv::engine {

namespace {

void SetSatellite(const TimelineEvent& e, norv::TNorvGPSSimulator& sim) {
  // The value is read as a 32-bit whole number for every field first; Active's narrower 0-or-1
  // rule is checked only once the satellite is found.
  const auto v = ReadWhole(e.value, INT32_MIN, INT32_MAX);
  if (!v)
    throw ERefusal("'" + norv::Excerpt(e.value) + "' is not a whole number from -2^31 to 2^31-1");
  for (norv::TSatellite* s : sim.GetSatellitesList()) {
    // Satellites are matched by PseudoRandomCode against the SatN number; the first match is
    // changed and the function returns.
    if (s->PseudoRandomCode() != e.satellite) continue;
    try {
      const auto n = static_cast<std::int32_t>(*v);
      if (e.key == "ACTIVE") {
        if (n != 0 && n != 1) throw ERefusal("Active is 0 or 1");
        s->SetActive(n == 1);
      } else if (e.key == "SNR") {
        s->SetSignalToNoiseRatio(n);
      } else if (e.key == "ELEVATION") {
        s->SetElevation(n);
      } else {
        s->SetAzimuth(n);
      }
    } catch (const ERefusal&) {
      throw;
    } catch (const norv::Exception& x) {
      throw ERefusal(x.Message());
    }
    return;
  }
  throw ERefusal("no satellite " + std::to_string(e.satellite) + " in the scenario");
}

void ChangeMotion(const TimelineEvent& e, RunState& run) {
  // A copy of the current motion settings; STOP and START return before it is used, while FOLLOW
  // and GOTO change it and hand it back through Change.
  MotionSettings m = run.motion.Settings();
  norv::TRoutes& routes = *run.sim.Routes();
  if (e.key == "STOP") {
    run.motion.Stop();
    return;
  }
  if (e.key == "START") {
    run.motion.Start();
    return;
  }
  if (e.key == "FOLLOW") {
    norv::TRoute* route = routes.GetByName(e.value);
    if (route == nullptr)
      throw ERefusal("no route '" + norv::Excerpt(e.value) + "' (name one with Route= in [Files])");
    // A route that exists is still refused if RouteProblem reports anything about it against the
    // receiver's waypoints.
    if (const std::string problem = RouteProblem(*route, *run.sim.WayPoints()); !problem.empty())
      throw ERefusal(problem);
    routes.SetActiveRoute(route);
    m.mode = MotionMode::Route;
  } else {  // GOTO: a route of that one waypoint, made once however often the line comes
    if (run.sim.WayPoints()->GetByName(e.value) == nullptr)
      throw ERefusal("no waypoint '" + norv::Excerpt(e.value) + "'");
    // 'goto BUOY2' uses the route named 'goto BUOY2'; a second 'goto BUOY2' finds that route and
    // reuses it.
    const std::string name = "goto " + e.value;
    norv::TRoute* route = routes.GetByName(name);
    if (route == nullptr) {
      auto made = std::make_unique<norv::TRoute>(name);
      made->WayPoints().push_back(e.value);
      route = made.get();
      routes.Add(made.release());  // no listed route has its name, so the list takes it
    } else if (route->WayPoints() != std::vector<std::string>{e.value}) {
      throw ERefusal("the scenario's route '" + norv::Excerpt(name) +
                     "' is not this waypoint alone");
    }
    routes.SetActiveRoute(route);
    m.mode = MotionMode::Route;
    // A goto ends with the motion stopped at the waypoint, whatever route end the settings had.
    m.routeEnd = RouteEnd::Stop;
  }
  run.motion.Change(m);
}

// What the moving sky sets every epoch.
bool SkyKey(const TimelineEvent& e) {
  return e.kind == ActionKind::Satellite ||
         (e.kind == ActionKind::Set && (e.key == "HDOP" || e.key == "VDOP" || e.key == "PDOP" ||
                                        e.key == "FixQuality"));
}

}  // namespace

void ApplyEvent(const TimelineEvent& e, double now, RunState& run) {
  switch (e.kind) {
    case ActionKind::Set:
    case ActionKind::Output: {
      // Set and Output both go through the scenario key's own Change, given the receiver and the
      // profile; SetAction fills setting for both kinds.
      TLiveState live{run.sim, run.profile};
      e.setting->Change(live, e.key, e.value);
      return;
    }
    case ActionKind::Satellite:
      return SetSatellite(e, run.sim);
    case ActionKind::Motion:
      return ChangeMotion(e, run);
    case ActionKind::Fault: {
      // The event's fault times are relative and are made absolute here: 'fault nofix for 30'
      // fired at now 100 runs from 100 until 130. A count limit is copied unchanged.
      ActiveFault f = e.fault;
      f.from = now;
      if (f.until) f.until = now + *f.until;
      run.faults.Add(f);
      return;
    }
  }
}

void RefuseEvent(const TimelineEvent& e, const std::string& why) {
  throw EScenarioError::Worded(e.file, e.line, "Timeline", e.action,
                               e.place + norv::Excerpt(e.action) + ": " + why);
}

void CheckSkyOwned(const TimelineEvent& e, bool skyOwnsSatellites) {
  if (skyOwnsSatellites && SkyKey(e))
    throw ERefusal("the moving sky ([Sky] Model=orbits) sets the satellites, DOPs and fix "
                   "every epoch (use fault nofix)");
}

bool SetsWhatTheSkyOwns(const Timeline& timeline) {
  // True if any event is a satellite field, or a Set of HDOP, VDOP, PDOP or FixQuality.
  return std::ranges::any_of(timeline.events, SkyKey);
}

void CheckTimeline(const Timeline& timeline, norv::TNorvGPSSimulator& sim,
                   const MotionSettings& settings, bool skyOwnsSatellites) {
  if (timeline.events.empty()) return;
  // The dry run plays the events in file order on the given receiver, at each event's own at, with
  // its own motion, a default profile and a fault injector given 0; the first refused event is
  // reported at its line.
  Motion motion(sim, settings);
  ProfileSettings profile;
  FaultInjector faults(0);
  RunState run{sim, motion, profile, faults};
  const std::vector<TimelineEvent>& events = timeline.events;
  for (std::size_t k = 0; k < events.size(); ++k) {
    try {
      CheckSkyOwned(events[k], skyOwnsSatellites);
      ApplyEvent(events[k], events[k].at, run);
    } catch (const ERefusal& refused) {
      RefuseEvent(events[k], refused.Message());
    }
  }
}

}  // namespace norv::engine
