#include "timeline/EventPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "sky/HandDops.h"
#include "motion/MagneticHeading.h"
#include "motion/Position.h"
#include "scenario/ReceiverKeys.h"
#include "scenario/Refusal.h"
#include "norv/framework/Exception.h"
#include "norv/framework/PropertyText.h"

namespace norv::engine {

namespace {

// The keys whose values are directions, which wrap at 360 degrees.
bool IsCourseKey(std::string_view name) { return name == "Heading" || name == "Magnetic_Heading"; }

double AsNumber(const norv::TPropertyValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* x = std::get_if<norv::Extended>(&v)) return static_cast<double>(*x);
  return 0;
}

}  // namespace

EventPlayer::EventPlayer(Timeline timeline, std::uint64_t seed,
                         const std::vector<FaultRule>& runFaults)
    : FTimeline(std::move(timeline)), FFaults(seed) {
  for (const FaultRule& rule : runFaults) FFaults.Add(ActiveFault{rule, 0, {}, {}});
}

void EventPlayer::Report(double t, const std::string& text) {
  char at[32];
  std::snprintf(at, sizeof at, "t=%.3f s", t);
  FLastEvent = std::string(at) + " " + text;
  FReported.push_back(FLastEvent);
}

std::vector<std::string> EventPlayer::TakeReported() { return std::exchange(FReported, {}); }

void EventPlayer::Play(const TimelineEvent& e, double t, norv::TNorvGPSSimulator& sim,
                       Motion& motion, ProfileSettings& profile) {
  RunState run{sim, motion, profile, FFaults};
  if (e.over || (e.kind == ActionKind::Set && IsDopKey(e.key))) {
    // The end value goes through its setter first, so that a refused one raises here; the ramp
    // then starts from the value before.
    const norv::TPropertyInfo* p = FindReceiverKey(e.key);
    const norv::TPropertyValue before = p->Get(sim);
    ApplyEvent(e, t, run);
    p->Set(sim, before);
    StartRamp(e, t, sim, {e.key});
  } else {
    ApplyEvent(e, t, run);
  }
  FollowHeading(motion.Magnetic(), e.kind == ActionKind::Set && e.key == "Heading",
                e.kind == ActionKind::Set && e.key == "Magnetic_Heading");
  StepRamps(t, sim);
  motion.Magnetic().Update(sim);
  Report(t, e.action);
}

void EventPlayer::Fire(double t, std::int64_t startMs, norv::TNorvGPSSimulator& sim,
                       Motion& motion, ProfileSettings& profile) {
  RunState run{sim, motion, profile, FFaults};
  // The DOPs this instant's events set themselves: no other DOP event carries them along.
  std::vector<std::string> namedDops;
  for (std::size_t k = FNext; k < FTimeline.events.size() && Due(k, t, startMs); ++k)
    if (FTimeline.events[k].kind == ActionKind::Set && IsDopKey(FTimeline.events[k].key))
      namedDops.push_back(FTimeline.events[k].key);
  bool headingSet = false, magneticSet = false;
  for (; FNext < FTimeline.events.size(); ++FNext) {
    const TimelineEvent& e = FTimeline.events[FNext];
    if (!Due(FNext, t, startMs)) break;
    if (e.over || (e.kind == ActionKind::Set && IsDopKey(e.key))) {
      StartRamp(e, t, sim, namedDops);
    } else {
      try {
        ApplyEvent(e, t, run);
      } catch (const ERefusal& refused) {
        Report(t, e.place + e.action + ": refused: " + refused.Message());
        continue;
      }
    }
    headingSet = headingSet || (e.kind == ActionKind::Set && e.key == "Heading");
    magneticSet = magneticSet || (e.kind == ActionKind::Set && e.key == "Magnetic_Heading");
    Report(t, e.place.substr(0, e.place.rfind("[Timeline]")) + e.action);
  }
  FollowHeading(motion.Magnetic(), headingSet, magneticSet);
  StepRamps(t, sim);
  motion.Magnetic().Update(sim);
  if (const std::int64_t jump = FFaults.TakeClockJumpMs(t); jump != 0) {
    FClockOffsetMs += jump;
    Report(t, "receiver clock jumps by " + std::to_string(jump) + " ms");
  }
}

bool EventPlayer::Due(std::size_t k, double t, std::int64_t startMs) const {
  const TimelineEvent& e = FTimeline.events[k];
  const double at = e.atUnixMs ? static_cast<double>(*e.atUnixMs - startMs) / 1000 : e.at;
  return at <= t + 1e-9;
}

// A ramp, or a DOP set at once (a ramp over no time, applied with the ramps after this
// instant's events). The other DOPs go along with a DOP (HandDops.h); when two DOPs of one
// instant carry the third, the stricter of its two moves is taken.
void EventPlayer::StartRamp(const TimelineEvent& e, double t, norv::TNorvGPSSimulator& sim,
                            const std::vector<std::string>& namedDops) {
  const norv::TPropertyInfo* p = FindReceiverKey(e.key);
  const auto end = norv::ParsePropertyValue(*p, e.value);
  if (!end) return;  // CheckTimeline refused it before the run
  DopMove move{AsNumber(p->Get(sim)), AsNumber(*end), e.over.value_or(0)};
  // A heading turns the short way: 350 to 10 passes through 0, not 180.
  if (IsCourseKey(p->Name)) move.to = move.from + std::remainder(move.to - move.from, 360.0);
  const double start = IsDopKey(p->Name) ? RampStart(sim, p->Name) : move.from;
  Start({p, start, move.to, t, move.over, false});
  for (const norv::TPropertyInfo* q : CarriedDops(p->Name, namedDops)) {
    DopMove carried = CarriedMove(sim, q->Name, p->Name, move);
    const auto same = std::find_if(FRamps.begin(), FRamps.end(), [&](const Ramp& r) {
      return r.property == q && r.carried && r.start == t;
    });
    if (same != FRamps.end())
      carried = Stricter(q->Name, {same->from, same->to, same->over}, carried);
    Start({q, carried.from, carried.to, t, carried.over, true});
  }
}

// A magnetic heading set in this instant is kept, also with a heading of the same instant; a
// heading alone hands the magnetic heading back to the heading (which then outweighs a
// magnetic ramp still running).
void EventPlayer::FollowHeading(MagneticFollower& magnetic, bool headingSet, bool magneticSet) {
  if (magneticSet)
    magnetic.Keep();
  else if (headingSet)
    magnetic.Follow();
}

void EventPlayer::Start(const Ramp& ramp) {
  std::erase_if(FRamps, [&](const Ramp& r) { return r.property == ramp.property; });
  FRamps.push_back(ramp);
}

void EventPlayer::StepRamps(double t, norv::TNorvGPSSimulator& sim) {
  for (const Ramp& r : FRamps) {
    const double share = r.over > 0 ? std::clamp((t - r.start) / r.over, 0.0, 1.0) : 1.0;
    double v = r.from + (r.to - r.from) * share;
    if (IsCourseKey(r.property->Name)) v = static_cast<double>(NormalizeDegrees(v));
    try {
      if (r.property->Kind == norv::TPropertyKind::Integer)
        r.property->Set(sim, static_cast<std::int64_t>(std::llround(v)));
      else
        r.property->Set(sim, static_cast<norv::Extended>(v));
    } catch (const norv::Exception&) {
      // Between two values the setter accepts; the end value was checked before the run.
    }
  }
  std::erase_if(FRamps, [&](const Ramp& r) { return t >= r.start + r.over; });
}

void EventPlayer::HoldFix(double t, norv::TNorvGPSSimulator& sim, bool restore) {
  const bool lost = FFaults.FixLost(t);
  if (lost) {
    if (!FSavedFix) Report(t, "fix lost");
    if (!FSavedFix) FSavedFix = sim.FixQuality();
    sim.SetFixQuality(0);
  } else if (FSavedFix) {
    if (restore) sim.SetFixQuality(*FSavedFix);
    FSavedFix.reset();
    Report(t, "fix regained");
  }
}

}  // namespace norv::engine
