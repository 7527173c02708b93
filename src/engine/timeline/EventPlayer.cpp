#include "timeline/EventPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

#include "clock/CalendarRange.h"
#include "norv/engine/Errors.h"
#include "sky/HandDops.h"
#include "motion/MagneticHeading.h"
#include "motion/Position.h"
#include "values/PositionCheck.h"
#include "values/ReceiverKeys.h"
#include "values/Refusal.h"
#include "norv/framework/Exception.h"
#include "norv/framework/PropertyText.h"
#include "norv/framework/SysUtils.h"

namespace norv::engine {

namespace {

// The keys whose values are directions, which wrap at 360 degrees.
bool IsCourseKey(std::string_view name) { return name == "Heading" || name == "Magnetic_Heading"; }

// The second of the run an event is due at.
double DueAt(const TimelineEvent& e, std::int64_t startMs) {
  return e.atUnixMs ? static_cast<double>(*e.atUnixMs - startMs) / 1000 : e.at;
}

std::string SignedText(double seconds) {
  std::ostringstream text;
  text << std::showpos << seconds;
  return text.str();
}

// A heading ramp would turn the sentences' course away from the one a route or goto sails.
void CheckSteered(const TimelineEvent& e, const Motion& motion) {
  if (e.over && e.kind == ActionKind::Set && IsCourseKey(e.key) && motion.RouteSteers())
    throw ERefusal("a route or goto steers the heading until it ends");
}

bool SetsPositionOf(const TimelineEvent& e, const std::string& axis) {
  return e.kind == ActionKind::Set && e.key.rfind(axis, 0) == 0 &&
         IsPositionKey(*FindReceiverKey(e.key));
}

std::int64_t JumpMs(const FaultRule& rule) { return std::llround(rule.seconds * 1000); }

double AsNumber(const norv::TPropertyValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* x = std::get_if<norv::Extended>(&v)) return static_cast<double>(*x);
  return 0;
}

}  // namespace

EventPlayer::EventPlayer(Timeline timeline, std::uint64_t seed,
                         const std::vector<FaultRule>& runFaults, double epochSeconds)
    : FTimeline(std::move(timeline)), FEpochSeconds(epochSeconds), FFaults(seed) {
  for (const FaultRule& rule : runFaults) {
    FFaults.Add(ActiveFault{rule, 0, {}, {}});
    if (rule.kind == FaultKind::ClockJump) FRunClockFaults.push_back(rule);
  }
}

void EventPlayer::CheckClockFaults(std::int64_t startMs) const {
  std::int64_t runJumpMs = 0;
  for (const FaultRule& rule : FRunClockFaults) {
    runJumpMs += JumpMs(rule);
    if (!InCalendar(startMs + runJumpMs))
      throw ESessionError("fault clock:" + SignedText(rule.seconds) +
                          " takes the receiver's clock out of the calendar" + CalendarRangeText());
  }
  for (const TimelineEvent& e : FTimeline.events) {
    if (e.kind != ActionKind::Fault || e.fault.rule.kind != FaultKind::ClockJump) continue;
    const std::int64_t due =
        startMs + std::max<std::int64_t>(0, std::llround(DueAt(e, startMs) * 1000));
    // A line past the calendar's end never fires: the run ends before it.
    if (InCalendar(due) && !InCalendar(due + runJumpMs + JumpMs(e.fault.rule)))
      RefuseEvent(e, "takes the receiver's clock out of the calendar" + CalendarRangeText());
  }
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
  CheckSteered(e, motion);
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
    EndRampOf(e);
  }
  FFixSet = FFixSet || (e.kind == ActionKind::Set && e.key == "FixQuality");
  FollowHeading(motion.Magnetic(), e.kind == ActionKind::Set && e.key == "Heading",
                e.kind == ActionKind::Set && e.key == "Magnetic_Heading");
  StepRamps(t, sim);
  motion.HoldStopped();
  motion.Magnetic().Update(sim);
  Report(t, e.action);
}

void EventPlayer::Fire(double t, std::int64_t startMs, norv::TNorvGPSSimulator& sim,
                       Motion& motion, ProfileSettings& profile) {
  Order(startMs);
  RunState run{sim, motion, profile, FFaults};
  // The DOPs this instant's events set themselves: no other DOP event carries them along.
  std::vector<std::string> namedDops;
  for (std::size_t k = FNext; k < FTimeline.events.size() && Due(k, t, startMs); ++k)
    if (FTimeline.events[k].kind == ActionKind::Set && IsDopKey(FTimeline.events[k].key))
      namedDops.push_back(FTimeline.events[k].key);
  bool headingSet = false, magneticSet = false;
  const TPositionFields position = SavedPosition(sim);
  std::vector<Fired> fired;
  for (; FNext < FTimeline.events.size(); ++FNext) {
    const TimelineEvent& e = FTimeline.events[FNext];
    if (!Due(FNext, t, startMs)) break;
    try {
      CheckSteered(e, motion);
      if (e.over || (e.kind == ActionKind::Set && IsDopKey(e.key))) {
        StartRamp(e, t, sim, namedDops);
      } else {
        ApplyEvent(e, t, run);
        EndRampOf(e);
      }
    } catch (const ERefusal& refused) {
      fired.push_back(
          {nullptr, e.place + norv::Excerpt(e.action) + ": refused: " + refused.Message()});
      continue;
    }
    FFixSet = FFixSet || (e.kind == ActionKind::Set && e.key == "FixQuality");
    headingSet = headingSet || (e.kind == ActionKind::Set && e.key == "Heading");
    magneticSet = magneticSet || (e.kind == ActionKind::Set && e.key == "Magnetic_Heading");
    fired.push_back({&e, e.place.substr(0, e.place.rfind("[Timeline]")) + e.action});
  }
  RefuseOffGlobe(sim, position, fired);
  for (const Fired& f : fired) Report(t, f.text);
  FollowHeading(motion.Magnetic(), headingSet, magneticSet);
  StepRamps(t, sim);
  motion.HoldStopped();
  motion.Magnetic().Update(sim);
  MoveClock(t, startMs);
}

// The position these lines set together, with where the motion has taken the receiver, must lie
// on the globe: else the lines that set the axis off it are refused and the axis goes back.
void EventPlayer::RefuseOffGlobe(norv::TNorvGPSSimulator& sim, const TPositionFields& before,
                                 std::vector<Fired>& fired) {
  for (std::size_t tries = 0; tries < std::size(kAxes); ++tries) {
    const auto off = ReceiverOffGlobe(sim);
    if (!off) return;
    RestoreAxis(sim, before, off->Axis);
    for (Fired& f : fired)
      if (f.event != nullptr && SetsPositionOf(*f.event, off->Axis)) {
        f.text = f.event->place + norv::Excerpt(f.event->action) + ": refused: " + off->Why;
        f.event = nullptr;
      }
  }
}

// The receiver clock's offset at T; a jump that would take it out of the calendar ends the
// clock faults (FaultInjector notes why).
void EventPlayer::MoveClock(double t, std::int64_t startMs) {
  const std::int64_t offset = FFaults.ClockOffsetMs(t, startMs + std::llround(t * 1000));
  if (offset == FClockOffsetMs) return;
  Report(t, "receiver clock jumps by " + std::to_string(offset - FClockOffsetMs) + " ms");
  FClockOffsetMs = offset;
}

bool EventPlayer::Due(std::size_t k, double t, std::int64_t startMs) const {
  return DueAt(FTimeline.events[k], startMs) <= t + 1e-9;
}

// Once the first epoch's instant is known: seconds and ISO 8601 instants in one order.
void EventPlayer::Order(std::int64_t startMs) {
  if (FOrdered) return;
  FOrdered = true;
  std::stable_sort(FTimeline.events.begin() + static_cast<std::ptrdiff_t>(FNext),
                   FTimeline.events.end(), [&](const TimelineEvent& a, const TimelineEvent& b) {
                     return DueAt(a, startMs) < DueAt(b, startMs);
                   });
}

// A ramp, or a DOP set at once (a ramp over no time, applied with the ramps after this
// instant's events). The other DOPs go along with a DOP (HandDops.h); when two DOPs of one
// instant carry the third, the stricter of its two moves is taken.
void EventPlayer::StartRamp(const TimelineEvent& e, double t, norv::TNorvGPSSimulator& sim,
                            const std::vector<std::string>& namedDops) {
  const norv::TPropertyInfo* p = FindReceiverKey(e.key);
  const auto end = norv::ParsePropertyValue(*p, e.value);
  if (!end) return;  // CheckTimeline refused it before the run
  // A ramp shorter than an epoch would end before the next one: it is a set.
  const double over = e.over.value_or(0) < FEpochSeconds ? 0 : e.over.value_or(0);
  DopMove move{AsNumber(p->Get(sim)), AsNumber(*end), over};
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

// A value set outright replaces a ramp of its key still running, which would carry it off; a
// stop ends a ramp of the speed; a route or goto, which steers, ends a ramp of the heading.
void EventPlayer::EndRampOf(const TimelineEvent& e) {
  if (e.kind == ActionKind::Motion && (e.key == "FOLLOW" || e.key == "GOTO")) {
    std::erase_if(FRamps, [](const Ramp& r) { return IsCourseKey(r.property->Name); });
    return;
  }
  const bool stop = e.kind == ActionKind::Motion && e.key == "STOP";
  if (e.kind != ActionKind::Set && !stop) return;
  const std::string_view key = stop ? "Speed" : std::string_view(e.key);
  std::erase_if(FRamps, [&](const Ramp& r) { return r.property->Name == key; });
}

void EventPlayer::Start(const Ramp& ramp) {
  std::erase_if(FRamps, [&](const Ramp& r) { return r.property == ramp.property; });
  FRamps.push_back(ramp);
}

void EventPlayer::StepRamps(double t, norv::TNorvGPSSimulator& sim) {
  for (const Ramp& r : FRamps) {
    // At its end (also of one too short for the clock to see) a ramp reaches its value.
    const bool ended = r.over <= 0 || t >= r.start + r.over;
    const double share = ended ? 1.0 : std::clamp((t - r.start) / r.over, 0.0, 1.0);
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
    // The fault gives back what the user last set: the quality before it, or one set during it.
    if (!FSavedFix || FFixSet) FSavedFix = sim.FixQuality();
    sim.SetFixQuality(0);
  } else if (FSavedFix) {
    if (restore) sim.SetFixQuality(*FSavedFix);
    FSavedFix.reset();
    Report(t, "fix regained");
  }
  FFixSet = false;
}

}  // namespace norv::engine
