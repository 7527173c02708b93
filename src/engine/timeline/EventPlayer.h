#pragma once
// Plays a timeline and the command line's faults during a run: fires each event at its epoch,
// steps ramps, takes the fix away and back, jumps the clock, and reports each event.
#include <cstdint>
#include <string>
#include <vector>

#include "faults/Faults.h"
#include "scenario/Timeline.h"
#include "values/PositionCheck.h"
#include "norv/framework/ComponentClass.h"

namespace norv::engine {

class EventPlayer {
 public:
  // RunFaults act from the first epoch to the last. A ramp shorter than EpochSeconds is a set.
  EventPlayer(Timeline timeline, std::uint64_t seed, const std::vector<FaultRule>& runFaults,
              double epochSeconds = 0);

  // Raises ESessionError (a command line's fault) or EScenarioError (a timeline's line, with its
  // place) for a clock fault that takes the receiver's clock out of the calendar where it
  // starts, in a run whose first epoch is at StartMs.
  void CheckClockFaults(std::int64_t startMs) const;

  // Everything due at simulated second T (the run's first epoch being at StartMs), in the order
  // of their instants (of equal ones, in the file's order).
  void Fire(double t, std::int64_t startMs, norv::TNorvGPSSimulator& sim, Motion& motion,
            ProfileSettings& profile);
  // After the moving sky (if any) has set the fix: a nofix fault holds it at none, and its end
  // gives it back (Restore: the quality the fault took, or the one an event set during it; the
  // sky sets its own).
  void HoldFix(double t, norv::TNorvGPSSimulator& sim, bool restore);
  FaultInjector& Faults() { return FFaults; }
  const FaultInjector& Faults() const { return FFaults; }
  std::int64_t ClockOffsetMs() const { return FClockOffsetMs; }
  // An event of no timeline now, at simulated second T: a refused one raises ERefusal and
  // changes nothing.
  void Play(const TimelineEvent& e, double t, norv::TNorvGPSSimulator& sim, Motion& motion,
            ProfileSettings& profile);
  // The last event fired, for the status line; empty before the first.
  const std::string& LastEvent() const { return FLastEvent; }
  // The events fired since the last call, "t=5.000 s <what>", in order.
  std::vector<std::string> TakeReported();

 private:
  struct Ramp {
    const norv::TPropertyInfo* property;
    double from, to, start, over;
    bool carried;  // a DOP going along with another
  };
  // A line fired at this epoch and its report (Event: none once refused).
  struct Fired {
    const TimelineEvent* event;
    std::string text;
  };
  void RefuseOffGlobe(norv::TNorvGPSSimulator& sim, const TPositionFields& before,
                      std::vector<Fired>& fired);
  void Report(double t, const std::string& text);
  bool Due(std::size_t k, double t, std::int64_t startMs) const;
  void Order(std::int64_t startMs);
  void MoveClock(double t, std::int64_t startMs);
  void StartRamp(const TimelineEvent& e, double t, norv::TNorvGPSSimulator& sim,
                 const std::vector<std::string>& namedDops);
  void FollowHeading(MagneticFollower& magnetic, bool headingSet, bool magneticSet);
  void EndRampOf(const TimelineEvent& e);
  void Start(const Ramp& ramp);
  void StepRamps(double t, norv::TNorvGPSSimulator& sim);

  Timeline FTimeline;
  std::size_t FNext = 0;
  bool FOrdered = false;
  double FEpochSeconds;
  FaultInjector FFaults;
  std::vector<FaultRule> FRunClockFaults;  // the command line's, for CheckClockFaults

  std::vector<Ramp> FRamps;
  std::optional<std::int32_t> FSavedFix;  // the fix quality a nofix fault took away
  bool FFixSet = false;                   // an event set the fix quality since the last epoch
  std::int64_t FClockOffsetMs = 0;
  std::string FLastEvent;
  std::vector<std::string> FReported;
};

}  // namespace norv::engine
