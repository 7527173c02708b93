#pragma once
// A scenario's [Timeline]: scripted changes and faults at given instants of the run, read and
// checked whole before the first epoch, then played epoch by epoch.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "faults/Faults.h"
#include "motion/Motion.h"
#include "norv/core/TNorvGPSSimulator.h"
#include "profile/Profile.h"

namespace norv::engine {

struct TScenarioKey;

enum class ActionKind { Set, Satellite, Output, Motion, Fault };

// One line "T = action" of a timeline.
struct TimelineEvent {
  double at = 0;                          // seconds from the first epoch
  std::optional<std::int64_t> atUnixMs;   // given as an ISO 8601 instant instead
  std::string file;                       // where the line stands
  int line = 0;
  std::string place;                      // "<file>:<line>: [Timeline] "
  std::string action;                     // as written, for messages and the event log
  ActionKind kind = ActionKind::Set;
  std::string key, value;                 // Set / Output / Satellite field; Motion: verb, name
  const TScenarioKey* setting = nullptr;  // Set / Output: the scenario key it changes
  int satellite = 0;                      // Satellite: its number
  std::optional<double> over;             // Set: ramped over these seconds
  ActiveFault fault;                      // Fault: from and until relative to the event
};

struct Timeline {
  std::vector<TimelineEvent> events;  // in file order; fired by instant, ties in this order
  std::optional<std::uint64_t> seed;  // "Seed = N"
};

// An action without its time ("Speed=20 over 30", "fault nofix for 30", "goto BUOY2"): what it
// does. Raises ERefusal (What: the word refused) for an unknown action or key, a key the run
// cannot change, or a malformed value.
TimelineEvent ParseAction(std::string_view Action);

// Reads the lines of a timeline in order into Events, the scenario's lines and those of its
// events files alike.
class TimelineReader {
 public:
  explicit TimelineReader(Timeline& events) : FEvents(events) {}

  // "When = Action" at Line of File. Raises EScenarioError "<file>:<line>: [Timeline] <what>:
  // <why>" for an unknown action or key or a malformed time.
  void Event(const std::string& File, int Line, std::string_view When, std::string_view Action);
  // "Seed = N" at Line of File.
  void Seed(const std::string& File, int Line, std::string_view Text);
  // "File = Name" at Line of Scenario: the events file, relative to the scenario, read through
  // the library's INI reader; it holds lines "T = action" and Seed= (no header, no File=).
  void EventsFile(const std::filesystem::path& Scenario, int Line, std::string_view Name);
  // A line that is no "T = action".
  [[noreturn]] void Malformed(const std::string& File, int Line, std::string_view Text);

 private:
  [[noreturn]] void Fail(const std::string& File, int Line, std::string_view What,
                         const std::string& Why) const;
  void ReadTime(const std::string& File, int Line, std::string_view When, TimelineEvent& e);

  Timeline& FEvents;
};

// Plays every event in order on Sim, a scratch receiver built from the same scenario (Motion:
// the scenario's), so that a value a setter refuses, a route or waypoint that does not exist
// stops the run before any output. SkyOwnsSatellites: the moving sky sets the satellites, DOPs
// and fix quality every epoch, so a timeline may not set them. Raises EScenarioError. Whether
// the position lines leave the receiver on the globe is checked as they fire, where the motion
// has taken it.
void CheckTimeline(const Timeline& timeline, norv::TNorvGPSSimulator& sim,
                   const MotionSettings& motion, bool skyOwnsSatellites = false);

// Refuses an event set by the moving sky's rule above (SkyOwnsSatellites); raises ERefusal.
void CheckSkyOwned(const TimelineEvent& event, bool skyOwnsSatellites);
// Whether a timeline sets what the moving sky owns (satellites, DOPs, fix quality): such a
// timeline keeps the satellites as the scenario sets them.
bool SetsWhatTheSkyOwns(const Timeline& timeline);

// What an event acts on while the run plays it.
struct RunState {
  norv::TNorvGPSSimulator& sim;
  Motion& motion;
  ProfileSettings& profile;
  FaultInjector& faults;
};

// Applies one event now (a ramp: its final value). Raises ERefusal when it is refused.
void ApplyEvent(const TimelineEvent& event, double now, RunState& run);

// The refusal of an event, raised as the scenario's error at the event's line.
[[noreturn]] void RefuseEvent(const TimelineEvent& event, const std::string& why);

}  // namespace norv::engine
