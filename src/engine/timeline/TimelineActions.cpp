// What each timeline event does to the receiver, its motion, its output profile and the faults,
// and the dry run that checks a whole timeline before the run starts.
#include <cstdlib>

#include "norv/engine/Errors.h"
#include "scenario/ReceiverKeys.h"
#include "scenario/Scenario.h"
#include "timeline/Timeline.h"
#include "norv/framework/Exception.h"
#include "norv/navigation/Route.h"
#include "norv/navigation/Routes.h"
#include "norv/navigation/WayPoints.h"

namespace norv::engine {

namespace {

// Applies one SatN field to the satellite whose pseudo-random code is the event's number, and
// returns a setter's refusal message as the reason. The value must be a whole number: Active takes
// only 0 or 1, and the other fields pass it to their setter as a 32-bit integer.
std::string SetSatellite(const TimelineEvent& e, norv::TNorvGPSSimulator& sim) {
  char* end = nullptr;
  const long v = std::strtol(e.value.c_str(), &end, 10);
  if (e.value.empty() || *end != '\0') return "'" + e.value + "' is not a whole number";
  // Only the first matching satellite is changed; if none matches, the reason names the missing
  // number.
  for (norv::TSatellite* s : sim.GetSatellitesList()) {
    if (s->PseudoRandomCode() != e.satellite) continue;
    try {
      const auto n = static_cast<std::int32_t>(v);
      if (e.key == "ACTIVE") {
        if (v != 0 && v != 1) return "Active is 0 or 1";
        s->SetActive(v == 1);
      } else if (e.key == "SNR") {
        s->SetSignalToNoiseRatio(n);
      } else if (e.key == "ELEVATION") {
        s->SetElevation(n);
      } else {
        s->SetAzimuth(n);
      }
    } catch (const norv::Exception& x) {
      return x.Message();
    }
    return {};
  }
  return "no satellite " + std::to_string(e.satellite) + " in the scenario";
}

std::string SetOutput(const TimelineEvent& e, ProfileSettings& profile) {
  // Only Profile or Talker, in any case, reaches here, so a length of 7 means Profile and any
  // other means Talker.
  if (e.key.size() == 7) {  // Profile
    const auto p = ParseProfile(e.value);
    if (!p) return "Profile must be classic or nmea4";
    profile.profile = *p;
  } else {
    if (!IsTalker(e.value)) return "Talker must be two capital letters";
    profile.talker = e.value;
  }
  return {};
}

std::string ChangeMotion(const TimelineEvent& e, RunState& run) {
  MotionSettings m = run.motion.Settings();
  norv::TRoutes& routes = *run.sim.Routes();
  if (e.key == "STOP") {
    m.mode = MotionMode::Static;
  } else if (e.key == "START") {
    // Start resumes a route only when the run was already in Route mode with an active route;
    // otherwise it uses Constant mode.
    m.mode = routes.ActiveRoute() != nullptr && m.mode == MotionMode::Route ? MotionMode::Route
                                                                             : MotionMode::Constant;
  } else if (e.key == "FOLLOW") {
    norv::TRoute* route = routes.GetByName(e.value);
    if (route == nullptr) return "no route '" + e.value + "' (name one with Route= in [Files])";
    routes.SetActiveRoute(route);
    m.mode = MotionMode::Route;
  } else {  // GOTO: a route of that one waypoint, made once however often the line comes
    // "goto Harbour" makes the route "goto Harbour" the first time and reuses it afterwards; a
    // scenario route of that name with other waypoints is refused, not changed.
    if (run.sim.WayPoints()->GetByName(e.value) == nullptr) return "no waypoint '" + e.value + "'";
    const std::string name = "goto " + e.value;
    norv::TRoute* route = routes.GetByName(name);
    if (route == nullptr) {
      auto made = std::make_unique<norv::TRoute>(name);
      made->WayPoints().push_back(e.value);
      route = made.get();
      routes.Add(made.release());  // no listed route has its name, so the list takes it
    } else if (route->WayPoints() != std::vector<std::string>{e.value}) {
      return "the scenario's route '" + name + "' is not this waypoint alone";
    }
    routes.SetActiveRoute(route);
    m.mode = MotionMode::Route;
    // The one-waypoint route stops at its end.
    m.routeEnd = RouteEnd::Stop;
  }
  // All changes go through one Change call with the edited copy of the settings.
  run.motion.Change(m);
  return {};
}

}  // namespace

std::string ApplyEvent(const TimelineEvent& e, double now, RunState& run) {
  switch (e.kind) {
    case ActionKind::Set:
      // Setting checked that the key exists and stored its own name, so the lookup is not null
      // here.
      return SetReceiverKey(run.sim, *FindReceiverKey(e.key), e.value);
    case ActionKind::Satellite:
      return SetSatellite(e, run.sim);
    case ActionKind::Output:
      return SetOutput(e, run.profile);
    case ActionKind::Motion:
      return ChangeMotion(e, run);
    case ActionKind::Fault: {
      // The event's relative limit becomes absolute: a fault fired at 30 s with "for 5" runs from
      // 30 to 35.
      ActiveFault f = e.fault;
      f.from = now;
      if (f.until) f.until = now + *f.until;
      run.faults.Add(f);
      return {};
    }
  }
  return {};
}

namespace {

// What the moving sky sets every epoch.
bool SkyKey(const TimelineEvent& e) {
  return e.kind == ActionKind::Satellite ||
         (e.kind == ActionKind::Set && (e.key == "HDOP" || e.key == "VDOP" || e.key == "PDOP" ||
                                        e.key == "FixQuality"));
}

}  // namespace

void RefuseEvent(const TimelineEvent& e, const std::string& why) {
  throw EScenarioError::Worded(e.file, e.line, "Timeline", e.action, e.place + e.action + ": " + why);
}

void CheckTimeline(const Timeline& timeline, const std::optional<std::filesystem::path>& scenario,
                   bool skyOwnsSatellites) {
  // An empty timeline needs no scratch receiver and loads nothing.
  if (timeline.events.empty()) return;
  norv::TNorvGPSSimulator sim;
  // The scratch receiver loads the same scenario, so the routes, waypoints and satellites exist as
  // in the run.
  Motion motion(sim, LoadScenario(sim, scenario));
  ProfileSettings profile;
  FaultInjector faults(0);
  RunState run{sim, motion, profile, faults};
  for (const TimelineEvent& e : timeline.events) {
    if (skyOwnsSatellites && SkyKey(e))
      RefuseEvent(e, "the moving sky ([Sky] Model=orbits) sets the satellites, DOPs and fix "
                     "every epoch (use fault nofix)");
    // Events apply in order, each on top of the ones before, with its seconds time as now; the
    // first refusal stops the check.
    const std::string refused = ApplyEvent(e, e.at, run);
    if (!refused.empty()) RefuseEvent(e, refused);
  }
}

}  // namespace norv::engine
