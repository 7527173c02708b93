/*
 * Plays a scenario timeline against the simulator as run time advances. Fire works through events
 * in stored order from FNext and stops at the first one not yet due, so each event is handled
 * once. Events with a duration become ramps that StepRamps moves on every call, and
 * TrueAndMagnetic keeps the magnetic heading in line with what the timeline changed. Faults supply
 * clock jumps, and HoldFix uses them to zero the fix quality and later restore it. Report keeps
 * the latest message for display.
 */
#include "EventPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "MagneticHeading.h"
#include "ReceiverKeys.h"
#include "norv/framework/Exception.h"
#include "norv/framework/PropertyText.h"

namespace norvgpssim {

namespace {

// Integers and Extended values become doubles; any other kind of value reads as 0.
double AsNumber(const norv::TPropertyValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* x = std::get_if<norv::Extended>(&v)) return static_cast<double>(*x);
  return 0;
}

// The magnetic heading follows a heading or variation the timeline changed, unless the
// timeline set the magnetic heading itself in the same epoch.
class TrueAndMagnetic {
 public:
  explicit TrueAndMagnetic(const norv::TNorvGPSSimulator& sim)
      : FHeading(sim.Heading()), FMagnetic(sim.Magnetic_Heading()),
        FVariation(MagneticHeadingOf(sim, 0)) {}
  void FollowHeading(norv::TNorvGPSSimulator& sim) const {
    // MagneticHeadingOf at a true heading of 0 gives the variation's offset alone, so comparing it
    // detects a changed variation.
    const bool turned = sim.Heading() != FHeading || MagneticHeadingOf(sim, 0) != FVariation;
    // For example, if the heading goes from 90 to 100 and the magnetic heading is untouched, it is
    // derived again; a magnetic heading the timeline set itself is kept.
    if (turned && sim.Magnetic_Heading() == FMagnetic) DeriveMagneticHeading(sim);
  }

 private:
  norv::Extended FHeading, FMagnetic, FVariation;
};

}  // namespace

EventPlayer::EventPlayer(Timeline timeline, std::uint64_t seed,
                         const std::vector<FaultRule>& cliFaults, bool log)
    : FTimeline(std::move(timeline)), FFaults(seed), FLog(log) {
  for (const FaultRule& rule : cliFaults) FFaults.Add(ActiveFault{rule, 0, {}, {}});
}

void EventPlayer::Report(double t, const std::string& text) {
  char at[32];
  // For example, t = 12.5 gives "t=12.500 s".
  std::snprintf(at, sizeof at, "t=%.3f s", t);
  FLastEvent = std::string(at) + " " + text;
  if (FLog) std::cerr << "norvgpssim: event " << FLastEvent << '\n';
}

void EventPlayer::Fire(double t, std::int64_t startMs, norv::TNorvGPSSimulator& sim,
                       Motion& motion, ProfileSettings& profile) {
  RunState run{sim, motion, profile, FFaults};
  const TrueAndMagnetic before(sim);
  for (; FNext < FTimeline.events.size(); ++FNext) {
    const TimelineEvent& e = FTimeline.events[FNext];
    // An absolute time becomes seconds since the start: startMs + 2500 gives 2.5.
    const double at = e.atUnixMs ? static_cast<double>(*e.atUnixMs - startMs) / 1000 : e.at;
    // The small tolerance keeps an event due exactly now from waiting an epoch because of
    // rounding.
    if (at > t + 1e-9) break;
    if (e.over) {
      StartRamp(e, t, sim);
    } else if (const std::string refused = ApplyEvent(e, t, run); !refused.empty()) {
      Report(t, e.place + e.action + ": refused: " + refused);
      continue;
    }
    Report(t, e.place.substr(0, e.place.rfind("[Timeline]")) + e.action);
  }
  // Ramps are stepped after the events, so a ramp started now sets its start value at once (share
  // 0).
  StepRamps(t, sim);
  // This runs after the ramps too, so a ramped heading also brings the magnetic heading with it.
  before.FollowHeading(sim);
  if (const std::int64_t jump = FFaults.TakeClockJumpMs(t); jump != 0) {
    FClockOffsetMs += jump;
    Report(t, "receiver clock jumps by " + std::to_string(jump) + " ms");
  }
}

void EventPlayer::StartRamp(const TimelineEvent& e, double t, norv::TNorvGPSSimulator& sim) {
  const norv::TPropertyInfo* p = FindReceiverKey(e.key);
  const auto to = norv::ParsePropertyValue(*p, e.value);
  if (!to) return;  // CheckTimeline refused it before the run
  // A new ramp on a property replaces any older ramp on the same property.
  std::erase_if(FRamps, [&](const Ramp& r) { return r.property == p; });
  // The ramp starts from the property's current value.
  FRamps.push_back({p, AsNumber(p->Get(sim)), AsNumber(*to), t, *e.over});
}

void EventPlayer::StepRamps(double t, norv::TNorvGPSSimulator& sim) {
  for (const Ramp& r : FRamps) {
    // For example, start 10, over 4 and t 12 give a share of 0.5, so a ramp from 0 to 8 sets 4.
    const double share = std::clamp((t - r.start) / r.over, 0.0, 1.0);
    const double v = r.from + (r.to - r.from) * share;
    try {
      if (r.property->Kind == norv::TPropertyKind::Integer)
        r.property->Set(sim, static_cast<std::int64_t>(std::llround(v)));
      else
        r.property->Set(sim, static_cast<norv::Extended>(v));
    } catch (const norv::Exception&) {
      // Between two values the setter accepts; the end value was checked before the run.
    }
  }
  // A finished ramp has just been set to its end value (share clamped to 1), so it can be dropped.
  std::erase_if(FRamps, [&](const Ramp& r) { return t >= r.start + r.over; });
}

void EventPlayer::HoldFix(double t, norv::TNorvGPSSimulator& sim, bool restore) {
  const bool lost = FFaults.FixLost(t);
  if (lost) {
    if (!FSavedFix) Report(t, "fix lost");
    // The quality is saved only at the start of an outage, so later epochs of the same outage keep
    // the first value.
    if (!FSavedFix) FSavedFix = sim.FixQuality();
    sim.SetFixQuality(0);
  } else if (FSavedFix) {
    // When restore is false the saved quality is dropped without being written back.
    if (restore) sim.SetFixQuality(*FSavedFix);
    FSavedFix.reset();
    Report(t, "fix regained");
  }
}

}  // namespace norvgpssim
