// One run of a scenario, epoch by epoch, in the order a receiver's epoch takes: the events due,
// the clock, the sky, the fix held by a fault, the text and the faults on it; the motion moves
// the receiver between epochs.
#include "norv/engine/Session.h"

#include <optional>

#include "clock/CalendarRange.h"
#include "clock/EpochSchedule.h"
#include "clock/TimeText.h"
#include "motion/Motion.h"
#include "norv/engine/Errors.h"
#include "norv/framework/PropertyText.h"
#include "norv/framework/SysUtils.h"
#include "profile/Profile.h"
#include "values/PositionCheck.h"
#include "values/ReceiverKeys.h"
#include "values/Refusal.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioData.h"
#include "sky/HandDops.h"
#include "sky/MovingSky.h"
#include "timeline/EventPlayer.h"
#include "scenario/Timeline.h"

namespace norv::engine {

namespace {

constexpr int kMaxLikelyKnots = 1000;
// Epochs per second the millisecond clock carries with distinct instants, and the slowest rate
// whose epochs stay well inside the calendar.
constexpr double kMinRateHz = 0.001, kMaxRateHz = 100;

std::vector<FaultRule> Faults(const std::vector<std::string>& texts) {
  std::vector<FaultRule> rules;
  for (const std::string& text : texts) {
    try {
      rules.push_back(ParseFault(text));
    } catch (const ERefusal& refused) {
      throw ESessionError("fault " + norv::Excerpt(text) + ": " + refused.Message());
    }
  }
  return rules;
}

// The options' profile, else the scenario's Profile=, else the 4.11 profile: one fix an epoch,
// as a client such as gpsd expects; classic, the component's own set, is asked for by name.
ProfileSettings Profile(const ProfileSettings& scenario, const TSessionOptions& o) {
  ProfileSettings settings = scenario;
  if (!scenario.named) settings.profile = OutputProfile::Nmea4;
  if (o.Profile) settings.profile = *o.Profile;
  if (o.Talker) {
    if (settings.profile == OutputProfile::Classic)
      throw ESessionError("a talker applies to the nmea4 profile only");
    if (!IsTalker(*o.Talker))
      throw ESessionError("a talker is two capital letters, not '" + norv::Excerpt(*o.Talker) + "'");
    settings.talker = *o.Talker;
  }
  return settings;
}

}  // namespace

struct TSession::Impl {
  Impl(const TScenario& scenario, const TSessionOptions& o)
      : Held(scenario),
        Data(ScenarioData(Held)),
        Schedule(o.StartUnixMs, o.RateHz),
        Warn(o.Diagnostics),
        Output(Profile(Data.Output, o)) {
    if (!(o.RateHz >= kMinRateHz && o.RateHz <= kMaxRateHz))
      throw ESessionError("the epoch rate must be from 0.001 to 100 Hz");
    CheckRunInCalendar(Schedule, std::nullopt);
    std::vector<FaultRule> faults = Faults(o.Faults);
    BuildReceiver(Data, Sim);
    Move.emplace(Sim, Data.Motion);
    CheckSpeed(Sim.Speed());
    for (const TimelineEvent& e : Data.Events.events) CheckSpeedLine(e, e.place);
    if (Data.Sky.orbits) Sky.emplace(Sim, Data.Sky.sky);
    if (!Sky && Sim.GetActiveSatellitesCount() == 0)
      Note(std::string("the scenario has no active satellite: ") +
           (Output.profile == OutputProfile::Classic ? "no sentence is sent"
                                                     : "no fix") +
           " until one is active");
    if (const std::string impossible = ImpossibleDops(Sim); !Sky && !impossible.empty())
      Note("warning: " + impossible);
    if (o.Commands) Sim.SetCommands(*o.Commands);
    Events.emplace(Data.Events, o.Seed.value_or(Data.Events.seed.value_or(1)), faults,
                   1 / o.RateHz);
    Events->CheckClockFaults(Schedule.StartMs());
    Sim.SetUseSystemDateTime(false);  // every sentence of an epoch carries the epoch's instant
  }

  // A speed above any vessel's is likely a typo (a negative one the scenario refuses). Where:
  // the timeline line's place, if any.
  void CheckSpeed(long double knots, const std::string& where = "") const {
    if (knots > kMaxLikelyKnots)
      Note("warning: " + where + "Speed " + norv::FormatReal(knots) + " knots is above " +
           std::to_string(kMaxLikelyKnots) + " knots");
  }

  // A timeline's line or a Set gets the scenario's speed check (its value checked already).
  void CheckSpeedLine(const TimelineEvent& e, const std::string& where) const {
    if (e.kind != ActionKind::Set || e.key != "Speed") return;
    const norv::TPropertyValue v = ReceiverValue(*FindReceiverKey(e.key), e.value);
    if (const auto* knots = std::get_if<norv::Extended>(&v)) CheckSpeed(*knots, where);
  }

  void Note(const std::string& text) const {
    if (Warn) Warn(text);
  }

  // Seconds from the first epoch to epoch K.
  double SecondsAt(std::uint64_t k) const {
    return static_cast<double>(Schedule.InstantMs(k) - Schedule.StartMs()) / 1000;
  }

  TEpoch Next() {
    const std::int64_t instant = Schedule.InstantMs(Count);
    if (!InCalendar(instant)) throw ESessionError("the clock has reached the end of the calendar");
    AdvanceToNext();
    const double t = SecondsAt(Count);
    Events->Fire(t, Schedule.StartMs(), Sim, *Move, Output);
    Sim.SetUTCDateTime(UnixMsToDateTime(instant + Events->ClockOffsetMs()));
    // A clock fault is a wrong time in the sentences: the sky stays at the true instant.
    if (Sky) Sky->Apply(UnixMsToDateTime(instant), Output.profile);
    Events->HoldFix(t, Sim, !Sky);
    TEpoch epoch{instant, Events->Faults().Apply(EpochText(Sim, Output, Move->Steering()), t),
                 Events->TakeReported()};
    NoteFaults();
    ++Count;
    return epoch;
  }

  void NoteFaults() {
    for (const std::string& note : Events->Faults().TakeNotes()) Note(note);
  }

  // What a refusal of Set or Fire names as its file.
  std::string Origin() const { return Data.Builtin ? "builtin" : Data.Origin; }

  // Moves the receiver from the epoch last built to the next one, once: an action played
  // between two epochs then acts as a timeline line of the next epoch's instant does.
  void AdvanceToNext() {
    if (Count == Advanced) return;
    Move->Advance(Schedule.StepSeconds(Count - 1));
    Advanced = Count;
  }

  // A timeline action at the instant of the next epoch.
  void Play(const std::string& action, const std::string& key) {
    try {
      TimelineEvent e = ParseAction(action);
      CheckSkyOwned(e, Sky.has_value());
      AdvanceToNext();
      CheckOnGlobe(e);
      Events->Play(e, SecondsAt(Count), Sim, *Move, Output);
      CheckSpeedLine(e, "");
    } catch (const ERefusal& refused) {
      throw EScenarioError(Origin(), 0, "Timeline",
                           !key.empty() ? key : !refused.What().empty() ? refused.What() : action,
                           refused.Message());
    }
  }

  // A position field set alone must leave the position on the globe, as a scenario's must.
  void CheckOnGlobe(const TimelineEvent& e) const {
    if (e.kind != ActionKind::Set) return;
    const norv::TPropertyInfo& property = *FindReceiverKey(e.key);
    if (!IsPositionKey(property)) return;
    const norv::TPropertyValue value = ReceiverValue(property, e.value);
    if (const auto off = ReceiverOffGlobe(Sim, &property, &value)) throw ERefusal(off->Why);
  }

  TScenario Held;  // keeps its data alive for the session
  const TScenarioData& Data;
  EpochSchedule Schedule;
  TDiagnostics Warn;
  norv::TNorvGPSSimulator Sim;
  ProfileSettings Output;
  std::optional<Motion> Move;
  std::optional<MovingSky> Sky;
  std::optional<EventPlayer> Events;
  std::uint64_t Count = 0;     // epochs built
  std::uint64_t Advanced = 0;  // the epoch the motion has reached
};

TSession::TSession(const TScenario& Scenario, const TSessionOptions& Options)
    : FImpl(std::make_unique<Impl>(Scenario, Options)) {}

TSession::~TSession() = default;

TEpoch TSession::Epoch() { return FImpl->Next(); }

std::int64_t TSession::NextUnixMs() const { return FImpl->Schedule.InstantMs(FImpl->Count); }

void TSession::StartAt(std::int64_t UnixMs) {
  if (FImpl->Count > 0) throw ESessionError("the first epoch's instant is set before the first epoch");
  const EpochSchedule schedule(UnixMs, FImpl->Schedule.Rate());
  CheckRunInCalendar(schedule, std::nullopt);
  FImpl->Events->CheckClockFaults(UnixMs);
  FImpl->Schedule = schedule;
}

std::string TSession::TakeBacklog() {
  std::string held = FImpl->Events->Faults().TakeBacklog();
  FImpl->NoteFaults();
  return held;
}

std::uint64_t TSession::StallBytesDropped() const { return FImpl->Events->Faults().DroppedBytes(); }

void TSession::Set(const std::string& Key, const std::string& Value) {
  // One word: a key with a blank or '=' in it would be read as another action ("fault nofix").
  const std::string key(norv::Trim(Key));
  if (key.empty() || key.find_first_of("= \t\r\n") != std::string::npos)
    throw EScenarioError(FImpl->Origin(), 0, "Timeline", Key, "not a scenario key");
  FImpl->Play(key + "=" + Value, key);
}

void TSession::Fire(const std::string& Action) { FImpl->Play(Action, ""); }

const norv::TNorvGPSSimulator& TSession::Simulator() const { return FImpl->Sim; }

norv::TNorvGPSSimulator& TSession::Simulator() { return FImpl->Sim; }

}  // namespace norv::engine
